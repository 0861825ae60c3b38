// The frame-rate cap on a clock that moves only when a frame works or the pacer sleeps:
// what is left of each 1/cap s is waited out, a slow frame is not made up for in a burst,
// and a late wake-up does not slow the average.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/FramePacer.h"

namespace {

class FakeClock final : public app::FramePacer::Clock {
public:
    double nowSeconds() override { return now; }
    void sleepUntil(double seconds) override {
        ++sleeps;
        now = std::max(now, seconds) + oversleep;
    }

    double now = 100;  // any point: the pacer must not take it for a start
    double oversleep = 0;
    int sleeps = 0;
};

// Runs frames of the given work times through the pacer; returns when each frame began
// (the first at the clock's start).
std::vector<double> frameStarts(app::FramePacer& pacer, FakeClock& clock,
                                const std::vector<double>& workSeconds) {
    std::vector<double> starts;
    for (double work : workSeconds) {
        starts.push_back(clock.now);
        clock.now += work;
        pacer.endFrame();
    }
    starts.push_back(clock.now);
    return starts;
}

std::vector<double> gaps(const std::vector<double>& starts) {
    std::vector<double> out;
    for (std::size_t i = 1; i < starts.size(); ++i) out.push_back(starts[i] - starts[i - 1]);
    return out;
}

TEST(FramePacerTest, AQuickFrameIsHeldToItsShareOfTheSecond) {
    for (int cap : {30, 60, 144}) {
        SCOPED_TRACE("cap " + std::to_string(cap));
        FakeClock clock;
        app::FramePacer pacer(cap, clock);
        // The first frame only starts the schedule; each after it takes 4 ms of work.
        const std::vector<double> g = gaps(frameStarts(pacer, clock, std::vector(10, 0.004)));
        for (std::size_t i = 1; i < g.size(); ++i) EXPECT_NEAR(g[i], 1.0 / cap, 1e-9) << i;
        EXPECT_EQ(clock.sleeps, 9);
    }
}

TEST(FramePacerTest, FramesSlowerThanTheCapAreNotWaitedFor) {
    struct Case {
        const char* what;
        double workSeconds;
    };
    const Case cases[] = {
        {"slower than 1/60 s", 0.025},
        // Vsync on a 60.05 Hz display: a wait would drift until a vblank was missed.
        {"a display's vsync a hair faster than the cap", 1 / 60.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeClock clock;
        app::FramePacer pacer(60, clock);
        const std::vector<double> g =
            gaps(frameStarts(pacer, clock, std::vector(10, c.workSeconds)));
        for (double gap : g) EXPECT_NEAR(gap, c.workSeconds, 1e-9);
        EXPECT_EQ(clock.sleeps, 0);
    }
}

TEST(FramePacerTest, ASlowFrameIsNotMadeUpForInABurst) {
    FakeClock clock;
    app::FramePacer pacer(60, clock);
    const std::vector<double> g =
        gaps(frameStarts(pacer, clock, {0.004, 0.004, 0.1, 0.004, 0.004}));
    EXPECT_NEAR(g[2], 0.1, 1e-9) << "the slow frame";
    EXPECT_NEAR(g[3], 1.0 / 60, 1e-9) << "the one after it gets a whole frame";
    EXPECT_NEAR(g[4], 1.0 / 60, 1e-9);
}

TEST(FramePacerTest, ALateWakeUpDoesNotSlowTheAverage) {
    FakeClock clock;
    clock.oversleep = 0.001;  // the system's sleep always wakes a millisecond late
    app::FramePacer pacer(60, clock);
    const std::vector<double> starts = frameStarts(pacer, clock, std::vector(61, 0.004));
    // 60 frames after the first: one second, plus the last wake-up's lateness.
    EXPECT_NEAR(starts.back() - starts[1], 1.0 + clock.oversleep, 1e-9);
}

TEST(FramePacerTest, NoCapNeverWaits) {
    FakeClock clock;
    app::FramePacer pacer(0, clock);
    const std::vector<double> g = gaps(frameStarts(pacer, clock, std::vector(5, 0.001)));
    for (double gap : g) EXPECT_NEAR(gap, 0.001, 1e-9);
    EXPECT_EQ(clock.sleeps, 0);
    EXPECT_EQ(pacer.frameSeconds(), 0);
}

}  // namespace
