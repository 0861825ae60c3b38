#include "autoplay/Autoplay.h"

#include <memory>

#include "autoplay/HuntAutoplay.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"

namespace autoplay {

std::optional<std::string> checkAutoplay(std::string_view which) {
    if (which == "hunt") return std::nullopt;
    if (which == "flight") return "--autoplay flight: not available yet";
    return "--autoplay " + std::string(which) + ": no such built-in player (there is: hunt)";
}

void attachAutoplay(engine::Runtime& rt, std::string_view which) {
    if (auto problem = checkAutoplay(which)) {
        engine::Log::write("wildshot: " + *problem);
        return;
    }
    rt.addService(std::make_unique<HuntAutoplay>());
}

}  // namespace autoplay
