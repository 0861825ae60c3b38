// Running with no window: every frame takes the same fixed time, so a run is the same each time.

#include "app/FrontEnd.h"
#include "engine/scene/Runtime.h"

namespace app {

namespace {

class HeadlessFrontEnd final : public FrontEnd {
public:
    explicit HeadlessFrontEnd(double dtSeconds) : dtSeconds_(dtSeconds) {}

    // Pages are only noted; nobody is at a browser.
    bool livePlatform() const override { return false; }
    void attach(engine::Runtime&) override {}
    void detach(engine::Runtime&) override {}
    bool runFrame(engine::Runtime& runtime, long long) override {
        runtime.tick(dtSeconds_);
        return true;
    }
    std::optional<std::string> finish(engine::Runtime&) override { return std::nullopt; }

private:
    double dtSeconds_;
};

}  // namespace

std::unique_ptr<FrontEnd> headlessFrontEnd(const FrontEndOptions& options) {
    return std::make_unique<HeadlessFrontEnd>(options.dtSeconds);
}

}  // namespace app
