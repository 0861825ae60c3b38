/*
 * Runs a game on the desktop: SDL events go into the runtime's input feed, and each frame's scene,
 * canvases and GUI commands are drawn with OpenGL and ImGui, then shown. All state sits in one
 * Impl, which open builds step by step and attach ties to a runtime. renderFrame uses the time
 * last measured by frameSeconds, so that is meant to be called once per frame. Cameras with a
 * texture are drawn before the screen, and their statistics gather in a running sum that
 * renderFrame takes and empties.
 */
#include "backend/DesktopBackend.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <deque>
#include <numeric>
#include <utility>

#include "backend/AudioOutput.h"
#include "backend/InputRouter.h"
#include "backend/RenderTargets.h"
#include "backend/SceneRenderer.h"
#include "backend/Screenshot.h"
#include "backend/UiDrawer.h"
#include "backend/Window.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Gui.h"

namespace backend {

namespace {
constexpr std::size_t kStatsFrames = 60;  // the frame-rate figure averages a second or so
}

// Members are destroyed in reverse order after the destructor's body, so the window, declared
// before scene, ui and targets, outlives them. Keep it ahead of whatever needs its OpenGL context.
struct DesktopBackend::Impl {
    BackendOptions options;
    std::unique_ptr<Window> window;
    std::unique_ptr<AudioOutput> audio;
    SceneRenderer scene;
    UiDrawer ui;
    RenderTargets targets;
    InputRouter input;
    ImGuiContext* imgui = nullptr;
    bool imguiGl = false;
    std::vector<std::string> notices;
    engine::Runtime* runtime = nullptr;

    std::uint64_t lastCounter = 0;
    double lastFrameSeconds = 1.0 / 60.0;
    std::deque<double> frameTimes;
    bool showStats = false;
    PassStats screenPass, displayPasses, displaysSoFar;

    std::filesystem::path screenshotFile;
    bool screenshotPending = false;
    bool screenshotDone = false;
    std::string screenshotError;

    // Also runs when open gives up half way, hence the two guards. ImGui's OpenGL renderer keeps
    // its state in the ImGui context, so it shuts down before that context is destroyed.
    ~Impl() {
        input.release();
        if (imguiGl) ImGui_ImplOpenGL3_Shutdown();
        if (imgui) ImGui::DestroyContext(imgui);
    }

    void drawIntoTexture(engine::Camera& camera, double time);
    void drawStats();
};

DesktopBackend::DesktopBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The runtime was given a plain pointer to this object, so a runtime still attached here must
// still be alive.
DesktopBackend::~DesktopBackend() {
    if (impl_->runtime) detach(*impl_->runtime);
}

std::unique_ptr<DesktopBackend> DesktopBackend::open(const BackendOptions& options,
                                                     std::string& whyNot) {
    // The window comes first because scene.init and ImGui's renderer need its OpenGL context. Each
    // early return destroys s, and ~Impl undoes just the steps that were reached.
    auto s = std::make_unique<Impl>();
    s->options = options;
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.vsync = options.vsync;
    s->window = Window::open(wo, whyNot);
    if (!s->window) return nullptr;
    std::string error;
    if (!s->scene.init(error)) {
        whyNot = "no usable OpenGL 3.3 (" + error + ")";
        return nullptr;
    }
    s->imgui = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of ImGui's own is saved: the game's settings live in its prefs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (std::string note = s->ui.loadFonts(); !note.empty()) s->notices.push_back(note);
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        whyNot = "no usable OpenGL 3.3 (the UI renderer did not start)";
        return nullptr;
    }
    s->imguiGl = true;
    // One empty frame makes the font texture and ImGui's draw data, so cameras can draw
    // their canvases before the first real frame.
    io.DisplaySize =
        ImVec2(static_cast<float>(s->window->width()), static_cast<float>(s->window->height()));
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImGui::EndFrame();

    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        s->notices.push_back(std::string("wildshot: no gamepad support (") + SDL_GetError() + ")");
    if (options.sound) {
        std::string why;
        s->audio = AudioOutput::open(why);
        if (!s->audio) s->notices.push_back("wildshot: " + why + "; playing silently");
    }
    return std::unique_ptr<DesktopBackend>(new DesktopBackend(std::move(s)));
}

void DesktopBackend::attach(engine::Runtime& runtime) {
    impl_->runtime = &runtime;
    runtime.setFrameRenderer(this);
    runtime.platform().setScreenSize(
        {static_cast<float>(impl_->window->width()), static_cast<float>(impl_->window->height())});
    runtime.platform().setClipboardWriter(
        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
}

// Forgets the stored runtime only if it is the one given, so detaching another leaves that link
// alone.
void DesktopBackend::detach(engine::Runtime& runtime) {
    runtime.setFrameRenderer(nullptr);
    runtime.platform().setClipboardWriter({});
    if (impl_->runtime == &runtime) impl_->runtime = nullptr;
}

bool DesktopBackend::pumpEvents(engine::Runtime& runtime) {
    Impl& s = *impl_;
    SDL_Window* w = s.window->sdl();
    const engine::ui::EventSystem* es = runtime.service<engine::ui::EventSystem>();
    // The game asks every frame it wants the mouse turning the view; a frame without the
    // request (a panel froze time) or a modal canvas over the game gives it back, and the
    // request coming back after that (play resumed) takes it again.
    const bool mayCapture = s.options.capturePointer && runtime.input().pointerLockRequested() &&
                            !(es && es->modalShown());
    s.input.followGame(mayCapture, runtime.inputFeed(), w);
    auto mayCaptureAt = [&](engine::Vec2 at) {
        // A click on a button is for the button, not for taking the mouse.
        return mayCapture && !(es && es->raycast(at).graphic);
    };
    bool keepGoing = true;
    SDL_Event e;
    // Drains the whole queue even after a quit request, so keepGoing can only go from true to
    // false. The mouse permission was worked out before the loop and holds for all of these
    // events.
    while (SDL_PollEvent(&e)) {
        WindowRequests r;
        s.input.handle(e, runtime.inputFeed(), w, mayCaptureAt, r);
        if (r.quit) keepGoing = false;
        if (r.toggleFullscreen) s.window->toggleFullscreen();
        if (r.toggleStats) s.showStats = !s.showStats;
    }
    runtime.platform().setScreenSize(
        {static_cast<float>(s.window->width()), static_cast<float>(s.window->height())});
    if (!keepGoing) s.input.release();
    return keepGoing;
}

// lastCounter is 0 until the first call, which returns the preset 1/60. Later calls divide ticks
// by the counter's frequency: 200,000 ticks at 10,000,000 a second give 0.02 s. The value is
// stored for renderFrame and drawStats, so an extra call within a frame would leave them a far too
// short time.
double DesktopBackend::frameSeconds() {
    Impl& s = *impl_;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (s.lastCounter != 0)
        s.lastFrameSeconds = static_cast<double>(now - s.lastCounter) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
    s.lastCounter = now;
    return s.lastFrameSeconds;
}

// Draws the 3D scene, then the matching canvases, into the camera's texture, which must not be
// null; both callers check that.
void DesktopBackend::Impl::drawIntoTexture(engine::Camera& camera, double time) {
    if (!runtime) return;
    const std::shared_ptr<engine::RenderTexture> target = camera.targetTexture;
    targets.bind(target);
    scene.draw(runtime->world(), viewOf(camera), time);
    const PassStats& p = scene.lastPass();
    // Added up, as several cameras may draw in one frame: passes of 40 and 25 draws are reported
    // as 65.
    displaysSoFar.scene = displaysSoFar.scene || p.scene;
    displaysSoFar.draws += p.draws;
    displaysSoFar.terrainChunks += p.terrainChunks;
    displaysSoFar.terrainTriangles += p.terrainTriangles;
    // The cockpit displays: canvases that name this camera's object draw over its picture.
    const std::string& name = camera.sceneObject().name();
    for (const engine::ui::Canvas* c : engine::ui::canvasesInDrawOrder(runtime->world())) {
        if (c->renderMode != engine::ui::RenderMode::CameraTexture || c->cameraName != name ||
            !camera.drawsLayer(c->sceneObject().layer()))
            continue;
        const engine::Vec2 size = c->pixelSize();
        // Also keeps the divisions for FramebufferScale below away from zero.
        if (size.x <= 0 || size.y <= 0) continue;
        // A list of its own, because renderCamera may come outside an ImGui frame, when the
        // context's lists are not open. It starts with no texture or clip rectangle, so both are
        // pushed before anything is drawn.
        ImDrawList list(ImGui::GetDrawListSharedData());
        list._ResetForNewFrame();
        list.PushTextureID(ImGui::GetIO().Fonts->TexID);
        list.PushClipRect(ImVec2(0, 0), ImVec2(size.x, size.y));
        ui.drawCanvas(*c, &list, size.y);
        ImDrawList* lists[] = {&list};
        ImDrawData data;
        data.Valid = true;
        data.CmdLists = lists;
        data.CmdListsCount = 1;
        data.TotalVtxCount = list.VtxBuffer.Size;
        data.TotalIdxCount = list.IdxBuffer.Size;
        data.DisplayPos = ImVec2(0, 0);
        // A 400 by 300 canvas on an 800 by 600 texture, for example, gets a scale of 2 on both
        // axes.
        data.DisplaySize = ImVec2(size.x, size.y);
        // The canvas lays out on its textureSize; the picture may be another size.
        data.FramebufferScale = ImVec2(static_cast<float>(target->width()) / size.x,
                                       static_cast<float>(target->height()) / size.y);
        ImGui_ImplOpenGL3_RenderDrawData(&data);
    }
    target->markDrawn();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void DesktopBackend::Impl::drawStats() {
    // Recorded even while the figure is hidden, so an average is ready when it is switched on.
    frameTimes.push_back(lastFrameSeconds);
    while (frameTimes.size() > kStatsFrames) frameTimes.pop_front();
    if (!showStats || frameTimes.empty()) return;
    // Durations are averaged and then inverted: 60 frames lasting 1.2 s together give 0.02 s,
    // shown as 50 fps and 20.0 ms.
    const double avg = std::accumulate(frameTimes.begin(), frameTimes.end(), 0.0) /
                       static_cast<double>(frameTimes.size());
    // The top-right corner: no HUD of the game uses it (health and readouts sit top-left).
    ImGui::SetNextWindowPos(ImVec2(ImGui::GetIO().DisplaySize.x - 8, 8), ImGuiCond_Always,
                            ImVec2(1, 0));
    ImGui::SetNextWindowBgAlpha(0.55f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                   ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("##frame-rate", nullptr, flags)) {
        ImGui::Text("%.0f fps  %.1f ms", avg > 0 ? 1.0 / avg : 0.0, avg * 1000.0);
        ImGui::Text("%d draws, %d ground chunks", screenPass.draws, screenPass.terrainChunks);
    }
    // ImGui wants End after each Begin, even one that returned false.
    ImGui::End();
}

// Does nothing for a screen camera. Passes drawn here count toward the displayPasses of the next
// renderFrame.
void DesktopBackend::renderCamera(engine::Runtime& runtime, engine::Camera& camera) {
    if (camera.targetTexture) impl_->drawIntoTexture(camera, runtime.time().time);
}

void DesktopBackend::renderFrame(engine::Runtime& runtime) {
    Impl& s = *impl_;
    // Set before the camera loop, since drawIntoTexture returns without drawing while this is
    // null.
    s.runtime = &runtime;
    engine::World& world = runtime.world();
    const double time = runtime.time().time;
    const int w = s.window->width(), h = s.window->height();

    // Cameras with a texture first: the screen may show what they drew.
    for (engine::Camera* c : engine::Camera::allCameras(world))
        if (c->targetTexture) s.drawIntoTexture(*c, time);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        // No camera tagged MainCamera: the deepest screen camera, as it would draw last.
        for (engine::Camera* c : engine::Camera::allCameras(world))
            if (!c->targetTexture) cam = c;
    }
    // With no camera the default view takes the window's aspect ratio, about 1.78 for 1280 by 720;
    // a height of 0 gives 1 instead of a division by zero.
    s.scene.draw(world,
                 cam ? viewOf(*cam)
                     : defaultView(h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f),
                 time);
    s.screenPass = s.scene.lastPass();
    // Leaves the sum empty for the next frame; a renderCamera call from here on, even during
    // runOnGUI, counts there.
    s.displayPasses = std::exchange(s.displaysSoFar, PassStats{});

    // The GUI pass runs here so that its commands are this frame's.
    world.runOnGUI();

    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
    // ImGui needs a step above zero, and two counter readings can be equal.
    io.DeltaTime = static_cast<float>(std::max(s.lastFrameSeconds, 1e-4));
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);  // ImGui draws only; the engine does the hit-testing
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    // This list lies behind ImGui's windows, so the frame-rate window stays on top. Within the
    // list later calls cover earlier ones: world bars, then overlay canvases, then Gui commands.
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    if (cam) s.ui.drawWorldBars(world, *cam, list, static_cast<float>(w), static_cast<float>(h));
    const auto* es = runtime.service<engine::ui::EventSystem>();
    s.ui.drawOverlays(world, list, static_cast<float>(h), es ? es->selected() : nullptr);
    s.ui.drawGui(engine::ui::Gui::commands(), list);
    s.drawStats();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

    if (s.screenshotPending) {
        // Cleared before writing, so a failed write is not tried again each frame. The picture is
        // read before the swap, after which the back buffer's contents are undefined.
        s.screenshotPending = false;
        s.screenshotError.clear();
        glReadBuffer(GL_BACK);
        s.screenshotDone = writeScreenshot(s.screenshotFile, w, h, s.screenshotError);
    }
    s.window->swap();
    s.scene.endFrame();
    s.targets.prune();
    if (s.audio) s.audio->update(runtime);
}

void DesktopBackend::requestScreenshot(std::filesystem::path file) {
    // A second request before the next frame replaces the first file.
    impl_->screenshotFile = std::move(file);
    impl_->screenshotPending = true;
    impl_->screenshotDone = false;
}

bool DesktopBackend::screenshotWritten() const { return impl_->screenshotDone; }

const std::string& DesktopBackend::screenshotError() const { return impl_->screenshotError; }

const std::vector<std::string>& DesktopBackend::notices() const { return impl_->notices; }

const PassStats& DesktopBackend::screenPass() const { return impl_->screenPass; }

const PassStats& DesktopBackend::displayPasses() const { return impl_->displayPasses; }

std::string DesktopBackend::rendererName() const { return impl_->window->renderer(); }

}  // namespace backend
