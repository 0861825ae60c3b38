// The one place that knows whether this build has a window at all.

#include "app/FrontEnd.h"

#ifdef WILDSHOT_HAVE_BACKEND
#include "app/DesktopFrontEnd.h"
#endif

namespace app {

std::unique_ptr<FrontEnd> openFrontEnd(const FrontEndOptions& options, std::string& whyNot) {
    if (options.headless) return headlessFrontEnd(options);
#ifdef WILDSHOT_HAVE_BACKEND
    return desktopFrontEnd(options, whyNot);
#else
    whyNot = "no window in this build";
    return nullptr;
#endif
}

}  // namespace app
