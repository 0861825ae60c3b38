#pragma once
// The game's window and its OpenGL 3.3 core context (SDL2, functions loaded by
// libepoxy). One per process.

#include <memory>
#include <string>

struct SDL_Window;

namespace backend {

struct WindowOptions {
    std::string title = "Wildshot";
    int width = 1280;
    int height = 720;
    bool vsync = true;
};

class Window {
public:
    // Null, with one line saying what is missing ("no display (…)", "no OpenGL 3.3 (…)"),
    // when the machine cannot show one.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& whyNot);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    void* glContext() const { return context_; }
    // Pixels of the drawing surface (the window's inside).
    int width() const;
    int height() const;
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // Some drivers refuse to change it; false then.
    bool setVsync(bool on);
    void swap();
    // The driver's own name for what draws, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string renderer() const;

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
};

}  // namespace backend
