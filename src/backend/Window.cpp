#include "backend/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace backend {

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& whyNot) {
    // The game handles Ctrl-C itself (it ends the run cleanly), so SDL must not take it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    const bool chosen = driver && *driver;
    auto set = [](const char* name) {
        const char* v = SDL_getenv(name);
        return v && *v;
    };
    // Asking SDL anyway would wake the Wayland and console back ends, which print their
    // own complaints, only to end up on an invisible window.
    if (!chosen && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        whyNot = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    // SDL falls back to drawing nowhere when it finds no screen; a player would see
    // nothing, so only someone who asks for that driver by name gets it.
    const std::string current = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!chosen && (current == "offscreen" || current == "dummy")) {
        whyNot = "no display (SDL found only its " + current + " video driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    std::unique_ptr<Window> w(new Window());
    w->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!w->window_) {
        whyNot = std::string("no window (") + SDL_GetError() + ")";
        return nullptr;  // the destructor lets go of the video subsystem
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        whyNot = std::string("no OpenGL 3.3 (") + SDL_GetError() + ")";
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    if (epoxy_gl_version() < 33) {
        whyNot = "no OpenGL 3.3 (the driver gives " + std::to_string(epoxy_gl_version() / 10) +
                 "." + std::to_string(epoxy_gl_version() % 10) + ")";
        return nullptr;
    }
    w->setVsync(options.vsync);
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::toggleFullscreen() {
    // Desktop fullscreen keeps the screen's own mode: no flicker, no mode change.
    const bool on = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
}

bool Window::setVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

void Window::swap() { SDL_GL_SwapWindow(window_); }

std::string Window::renderer() const {
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return r ? r : "";
}

}  // namespace backend
