#pragma once
// What the game runs in: a window with sound and input, or nothing at all (headless). The
// main loop drives either through this one interface, frame by frame.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Vec2.h"

namespace engine {
class Runtime;
}

namespace app {

struct FrontEndOptions {
    bool headless = false;
    engine::Vec2 screenSize{1280, 720};
    // Frame time of a headless or screenshot run; a window's own run takes real time.
    double dtSeconds = 1.0 / 60.0;
    std::optional<long long> frames;
    // A PNG written from the last of `frames` frames; empty for none.
    std::string screenshot;
    bool noVsync = false;
    // Frames a second a window's run is held to; 0 for none (then no vsync either).
    int frameRateCap = 60;
};

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // Whether a web page the game opens (rate us, an ad's page) reaches a real browser.
    virtual bool livePlatform() const = 0;
    // Joins the runtime once its services and assets are in; finish() leaves it again, and the
    // runtime must be gone before the front end is.
    virtual void attach(engine::Runtime& runtime) = 0;
    // Lets go of the runtime at once (again is harmless): on an early way out the runtime goes
    // before the front end, whose own teardown must not reach it then.
    virtual void detach(engine::Runtime& runtime) = 0;
    // Runs frame number `frame` (from 0); false once the player has closed the window.
    virtual bool runFrame(engine::Runtime& runtime, long long frame) = 0;
    // After the last frame: the one line to show when the run could not do what it was asked
    // for (a screenshot not written), else empty.
    virtual std::optional<std::string> finish(engine::Runtime& runtime) = 0;
};

// A headless front end when asked for one; else the window. Null, with `whyNot` set to one
// line for the player, when no window can open (no display, or none in this build).
std::unique_ptr<FrontEnd> openFrontEnd(const FrontEndOptions& options, std::string& whyNot);

// The front end of a run without a window, at the options' fixed frame time.
std::unique_ptr<FrontEnd> headlessFrontEnd(const FrontEndOptions& options);

}  // namespace app
