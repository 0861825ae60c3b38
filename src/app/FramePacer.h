#pragma once
// Holds the window's real-time loop to a frame-rate cap. The hunt's rules count per
// frame (a stag's bite takes its hit points every frame), so a machine drawing 200 frames
// a second would make a level three times harder than the phones it was made on. Each
// frame gets 1/cap s: what its work leaves of that is waited out, on a schedule that
// keeps the average at the cap without catching up in bursts after a slow frame. Where
// the display's vsync already holds the frames to the cap, the pacer finds nothing left
// to wait and stays out of its way.

namespace app {

class FramePacer {
public:
    // The time the pacer reads and waits on; tests give one that only moves when told.
    class Clock {
    public:
        virtual ~Clock() = default;
        // Seconds from any fixed point, never going back.
        virtual double nowSeconds() = 0;
        // Returns at `seconds` on this clock or a little after, never before.
        virtual void sleepUntil(double seconds) = 0;
    };

    // The process's steady clock and the thread's sleep.
    static Clock& systemClock();

    // capFps 0: no cap, endFrame() never waits.
    FramePacer(int capFps, Clock& clock);

    // Called once a frame, after the picture is shown: waits out the rest of the frame's
    // 1/cap s, counted from where the previous frame was due to begin (or from when it did
    // begin, when it began late).
    void endFrame();

    int capFps() const { return capFps_; }
    // 1/cap seconds; 0 without a cap.
    double frameSeconds() const { return frameSeconds_; }

private:
    int capFps_;
    double frameSeconds_;
    Clock& clock_;
    // When the frame now running was due to begin; negative before the first endFrame().
    double frameBegan_ = -1;
};

}  // namespace app
