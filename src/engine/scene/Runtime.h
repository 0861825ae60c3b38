#pragma once
// One running game: the world of scene objects, the scene manager, time, input,
// saved progress, the log and platform services, and the frame loop that drives
// them. Game code reaches these through the facades (Time::, Input::, Prefs::,
// Scenes::, Log::), which read the current runtime; tests make one per test.

#include <filesystem>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/InputState.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/store/PrefsStore.h"

namespace engine {

class Camera;
class Runtime;

// An engine system that takes part in the frame (physics, animation, audio, UI
// events). Each hook runs at its place in the frame loop.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
    virtual void beforeUpdate(Runtime&) {}  // after starts and fixed steps, before update()
    virtual void fixedStep(Runtime&, float /*dt*/) {}  // after every fixedUpdate() of one step
    virtual void afterUpdate(Runtime&) {}              // after update() and due routines
    virtual void afterLateUpdate(Runtime&) {}          // after lateUpdate(): visibility and such
    virtual void endFrame(Runtime&) {}
};

// Draws a frame (a window backend); none when headless.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void renderFrame(Runtime&) = 0;
    // One camera drawn now, between frames (Camera::render: a scope's snapshot into its
    // texture). A renderer that draws every camera with its frame may do nothing here.
    virtual void renderCamera(Runtime&, Camera&) {}
};

struct RuntimeOptions {
    bool echoLog = true;
    // Saved progress on disk; empty keeps it in memory (tests).
    std::filesystem::path prefsFile;
    // Really open web pages (the desktop game); otherwise only record them.
    bool livePlatform = false;
    Vec2 screenSize{1280, 720};
};

class Runtime {
public:
    // Built while no other runtime is alive, it is a fresh launch: the game's statics go
    // back to their launch defaults first (LaunchDefaults.h).
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime the facades use: the most recently made one still alive.
    static Runtime* current();

    // One frame of realSeconds; see the phases in Runtime.cpp.
    void tick(double realSeconds);
    // Suspended, the game is behind something that owns the screen (a full-screen ad), as a
    // phone puts an app in the background: a frame only moves the real clock, lets the
    // services see it and draws. No scene load, start, fixed step, update, routine or
    // scaled timer runs, so nothing of the game moves on and no input reaches it.
    void setSuspended(bool suspended) { suspended_ = suspended; }
    bool suspended() const { return suspended_; }
    // One fixed step on its own, as a frame runs it (fixedUpdate(), then the physics
    // step), with no frame around it: for benchmarks of the fixed-step work.
    void fixedStepOnly();

    World& world() { return world_; }
    SceneManager& scenes() { return scenes_; }
    TimeState& time() { return time_; }
    InputState& input() { return input_; }
    InputFeed inputFeed() { return input_.feed(); }
    PrefsStore& prefs() { return *prefs_; }
    Logger& log() { return log_; }
    Platform& platform() { return platform_; }

    // Services run in the order they were added.
    template <class T>
    T& addService(std::unique_ptr<T> service) {
        T& ref = *service;
        services_.push_back({typeid(T), std::move(service)});
        return ref;
    }
    template <class T>
    T* service() const {
        for (const auto& s : services_)
            if (s.type == typeid(T)) return static_cast<T*>(s.service.get());
        return nullptr;
    }
    // Removes the service of type T and hands it back (null when there is none), so that a
    // module above can wrap it and add the wrapper in its place.
    template <class T>
    std::unique_ptr<T> takeService() {
        for (auto it = services_.begin(); it != services_.end(); ++it)
            if (it->type == typeid(T)) {
                std::unique_ptr<T> out(static_cast<T*>(it->service.release()));
                services_.erase(it);
                return out;
            }
        return nullptr;
    }
    void setFrameRenderer(FrameRenderer* r) { renderer_ = r; }
    FrameRenderer* frameRenderer() const { return renderer_; }

    bool quitRequested() const { return platform_.quitRequested(); }

private:
    struct ServiceSlot {
        std::type_index type;
        std::unique_ptr<RuntimeService> service;
    };

    void loadScene();
    void advanceTime(double realSeconds);
    void startComponents();
    void fixedSteps();
    void oneFixedStep();
    void suspendedFrame(double realSeconds);
    void update();
    void runDue();
    void lateUpdate();
    void render();
    void endFrame();

    void makeCurrent();

    Runtime* previous_;
    Logger log_;
    TimeState time_;
    InputState input_;
    Platform platform_;
    std::unique_ptr<PrefsStore> prefs_;
    World world_;
    SceneManager scenes_;
    std::vector<ServiceSlot> services_;
    FrameRenderer* renderer_ = nullptr;
    bool suspended_ = false;
};

}  // namespace engine
