#include "app/DesktopFrontEnd.h"

#include <iostream>

#include "app/FramePacer.h"
#include "backend/DesktopBackend.h"

namespace app {

namespace {

class DesktopFrontEnd final : public FrontEnd {
public:
    DesktopFrontEnd(std::unique_ptr<backend::DesktopBackend> window, const FrontEndOptions& options)
        : window_(std::move(window)),
          options_(options),
          pacer_(options.frameRateCap, FramePacer::systemClock()) {}

    // A player at the window gets real web pages; a screenshot run only notes them.
    bool livePlatform() const override { return !screenshotRun(); }
    void attach(engine::Runtime& runtime) override { window_->attach(runtime); }
    void detach(engine::Runtime& runtime) override { window_->detach(runtime); }

    bool runFrame(engine::Runtime& runtime, long long frame) override {
        if (!window_->pumpEvents(runtime)) return false;
        const double realSeconds = window_->frameSeconds();
        if (screenshotRun() && options_.frames && frame + 1 == *options_.frames)
            window_->requestScreenshot(options_.screenshot);
        // Screenshots use the fixed frame time, so the same command gives the same picture.
        runtime.tick(screenshotRun() ? options_.dtSeconds : realSeconds);
        pacer_.endFrame();
        return true;
    }

    std::optional<std::string> finish(engine::Runtime& runtime) override {
        std::optional<std::string> failed;
        if (screenshotRun()) {
            // The scene may have ended the run before the last frame: picture what is there now.
            if (!window_->screenshotWritten()) {
                window_->requestScreenshot(options_.screenshot);
                window_->renderFrame(runtime);
            }
            if (!window_->screenshotWritten())
                failed = "--screenshot: " + window_->screenshotError();
        }
        window_->detach(runtime);
        return failed;
    }

private:
    bool screenshotRun() const { return !options_.screenshot.empty(); }

    std::unique_ptr<backend::DesktopBackend> window_;
    FrontEndOptions options_;
    FramePacer pacer_;
};

}  // namespace

std::unique_ptr<FrontEnd> desktopFrontEnd(const FrontEndOptions& options, std::string& whyNot) {
    const bool screenshot = !options.screenshot.empty();
    backend::BackendOptions bo;
    bo.width = static_cast<int>(options.screenSize.x);
    bo.height = static_cast<int>(options.screenSize.y);
    // A screenshot run renders as fast as it can, quietly, and leaves the mouse alone.
    bo.vsync = options.frameRateCap > 0;
    bo.sound = !screenshot;
    bo.capturePointer = !screenshot;
    std::unique_ptr<backend::DesktopBackend> window = backend::DesktopBackend::open(bo, whyNot);
    if (!window) return nullptr;
    for (const std::string& line : window->notices()) std::cout << line << std::endl;
    return std::make_unique<DesktopFrontEnd>(std::move(window), options);
}

}  // namespace app
