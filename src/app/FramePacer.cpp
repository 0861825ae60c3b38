#include "app/FramePacer.h"

#include <chrono>
#include <thread>

namespace app {

namespace {

// A frame that ends this close to its due time (a share of the frame) is taken as on
// time, not waited for. Vsync on a display a hair faster than the cap (60.05 Hz) ends
// every frame just short of 1/60 s; waiting out the difference would drift, frame by
// frame, until a whole vblank is missed. Above the cap by at most this share is no harm
// to the rules.
constexpr double kOnTimeShare = 0.02;

class SteadyClock final : public FramePacer::Clock {
public:
    double nowSeconds() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void sleepUntil(double seconds) override {
        const auto due = std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(seconds)));
        std::this_thread::sleep_until(due);
    }
};

}  // namespace

FramePacer::Clock& FramePacer::systemClock() {
    static SteadyClock clock;
    return clock;
}

FramePacer::FramePacer(int capFps, Clock& clock)
    : capFps_(capFps > 0 ? capFps : 0),
      frameSeconds_(capFps > 0 ? 1.0 / capFps : 0),
      clock_(clock) {}

void FramePacer::endFrame() {
    if (capFps_ == 0) return;
    const double now = clock_.nowSeconds();
    if (frameBegan_ < 0) {
        // The first frame had no due time: the schedule starts here.
        frameBegan_ = now;
        return;
    }
    const double due = frameBegan_ + frameSeconds_;
    if (now < due - frameSeconds_ * kOnTimeShare) {
        clock_.sleepUntil(due);
        // The next frame is due a whole frame after this one was, however late the sleep
        // woke: the average stays at the cap.
        frameBegan_ = due;
    } else {
        // Late (a slow frame, a scene load): start afresh rather than hurry the next ones.
        frameBegan_ = now;
    }
}

}  // namespace app
