#pragma once
// The desktop front end as the app sees it: a window with OpenGL drawing of the 3D
// scene and the UI, keyboard, mouse, gamepad and touch input, and sound. It is the
// runtime's frame renderer; game code never calls it.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/PassStats.h"
#include "engine/scene/Runtime.h"

namespace backend {

struct BackendOptions {
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool sound = true;
    // Off for screenshot runs, which must not grab the pointer of whoever runs them.
    bool capturePointer = true;
};

class DesktopBackend : public engine::FrameRenderer {
public:
    // Null, with one line for the player naming what is missing, when there is no display
    // or no OpenGL 3.3. A missing sound device is only reported (see notices()).
    static std::unique_ptr<DesktopBackend> open(const BackendOptions& options, std::string& whyNot);
    ~DesktopBackend() override;

    // Becomes the runtime's frame renderer, screen size and clipboard. The runtime must
    // not outlive the backend unless detach() is called first.
    void attach(engine::Runtime& runtime);
    void detach(engine::Runtime& runtime);

    // The window's events into the runtime's input; false once the player closed the
    // window (Escape reaches the game as its back key). Lets the pointer go first when
    // the last frame did not ask for the pointer lock or a modal canvas is shown, and
    // takes it back when the game asks again after that (InputRouter::followGame).
    bool pumpEvents(engine::Runtime& runtime);
    // Phase 8 of the frame: 3D passes, the GUI pass, the UI, then the picture shown.
    void renderFrame(engine::Runtime& runtime) override;
    // A camera with a texture drawn into it now; screen cameras are drawn with the frame.
    void renderCamera(engine::Runtime& runtime, engine::Camera& camera) override;
    // Real seconds since the previous call (1/60 on the first), for the real-time loop.
    double frameSeconds();

    // The next renderFrame writes its picture to file (PNG) before showing it.
    void requestScreenshot(std::filesystem::path file);
    bool screenshotWritten() const;
    // Why the last requested screenshot was not written; empty when it was.
    const std::string& screenshotError() const;

    // Console lines from opening (no sound device, a missing font), to print once.
    const std::vector<std::string>& notices() const;
    // What the screen's 3D pass of the last frame drew, and the display passes (cameras
    // drawing into textures) of that frame together.
    const PassStats& screenPass() const;
    const PassStats& displayPasses() const;
    // The OpenGL driver's name, for the frame-rate figure and bug reports.
    std::string rendererName() const;

private:
    struct Impl;
    explicit DesktopBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace backend
