#include "engine/scene/Runtime.h"

#include "engine/scene/LaunchDefaults.h"

namespace engine {

namespace {
Runtime* gRuntime = nullptr;
}

Runtime::Runtime(RuntimeOptions options)
    : previous_(gRuntime),
      log_(options.echoLog),
      platform_(options.livePlatform),
      world_(time_),
      scenes_(world_) {
    // A new launch of the game, unless one is running already (see LaunchDefaults.h).
    if (!previous_) restoreLaunchDefaults();
    // The logger first, so that opening the store can report a damaged file.
    Logger::setCurrent(&log_);
    prefs_ = options.prefsFile.empty() ? PrefsStore::inMemory()
                                       : PrefsStore::open(options.prefsFile, &log_);
    platform_.setScreenSize(options.screenSize);
    makeCurrent();
}

Runtime::~Runtime() {
    services_.clear();
    gRuntime = previous_;
    if (previous_) {
        previous_->makeCurrent();
    } else {
        Logger::setCurrent(nullptr);
        TimeState::setCurrent(nullptr);
        InputState::setCurrent(nullptr);
        Platform::setCurrent(nullptr);
        PrefsStore::setCurrent(nullptr);
        World::setCurrent(nullptr);
        SceneManager::setCurrent(nullptr);
    }
}

Runtime* Runtime::current() { return gRuntime; }

void Runtime::makeCurrent() {
    gRuntime = this;
    Logger::setCurrent(&log_);
    TimeState::setCurrent(&time_);
    InputState::setCurrent(&input_);
    Platform::setCurrent(&platform_);
    PrefsStore::setCurrent(prefs_.get());
    World::setCurrent(&world_);
    SceneManager::setCurrent(&scenes_);
}

// The frame, phase by phase. Each phase sees everything the earlier ones did.
void Runtime::tick(double realSeconds) {
    makeCurrent();  // the facades serve the runtime being ticked
    time_.inFrame = true;
    if (suspended_) return suspendedFrame(realSeconds);
    loadScene();
    advanceTime(realSeconds);
    startComponents();
    fixedSteps();
    update();
    runDue();
    lateUpdate();
    render();
    endFrame();
}

// The frame of a suspended game: the real clock, the services (the ad's own buttons),
// the picture, and the end of the frame, where the overlay a service closed goes away.
void Runtime::suspendedFrame(double realSeconds) {
    time_.advanceRealOnly(realSeconds);
    input_.beginFrame(time_.unscaledDeltaTime);
    for (auto& s : services_) s.service->beforeUpdate(*this);
    render();
    endFrame();
}

// 1. A load asked for during the last frame replaces the scene now.
void Runtime::loadScene() { scenes_.runPendingLoad(); }

// 2. Frame time (capped), then the axes that read it.
void Runtime::advanceTime(double realSeconds) {
    time_.advance(realSeconds);
    input_.beginFrame(time_.unscaledDeltaTime);
}

// 3. start() for every component that has not started.
void Runtime::startComponents() { world_.runStarts(); }

// 4. As many fixed steps as the scaled time holds: fixedUpdate(), then the services
//    (the physics step and its trigger callbacks).
void Runtime::fixedSteps() {
    const int steps = time_.takeFixedSteps();
    for (int i = 0; i < steps; ++i) oneFixedStep();
}

void Runtime::oneFixedStep() {
    time_.inFixedStep = true;
    time_.fixedTime += time_.fixedDeltaTime;
    world_.runFixedUpdates();
    for (auto& s : services_) s.service->fixedStep(*this, time_.fixedDeltaTime);
    time_.inFixedStep = false;
}

void Runtime::fixedStepOnly() {
    makeCurrent();
    oneFixedStep();
}

// 5. update(), after the services that feed it (UI events).
void Runtime::update() {
    for (auto& s : services_) s.service->beforeUpdate(*this);
    world_.runUpdates();
}

// 6. Delayed calls and waiting routines that are due.
void Runtime::runDue() {
    world_.scheduler().runDue();
    for (auto& s : services_) s.service->afterUpdate(*this);
}

// 7. lateUpdate(), then visibility and the like.
void Runtime::lateUpdate() {
    world_.runLateUpdates();
    for (auto& s : services_) s.service->afterLateUpdate(*this);
}

// 8. Drawing and the immediate-mode GUI pass. A renderer runs the GUI pass inside
//    its own frame (it draws what the pass asks for); headless, it runs here.
void Runtime::render() {
    if (renderer_) {
        renderer_->renderFrame(*this);
    } else {
        world_.runOnGUI();
    }
}

// 9. Due destructions, per-frame input edges cleared, next frame number.
void Runtime::endFrame() {
    for (auto& s : services_) s.service->endFrame(*this);
    world_.flushDestroys();
    input_.endFrame();
    ++time_.frameCount;
    time_.inFrame = false;
}

}  // namespace engine
