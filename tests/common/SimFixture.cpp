/*
 * Backs the test fixture: the constructor registers the engine's types, builds a runtime and
 * attaches a log capture to it, and step and run then tick it by hand. Scenes go through one
 * loader, made on first use and handed to the runtime, which also serves as the scene manager's
 * source.
 */
#include "common/SimFixture.h"

#include <cmath>

#include "engine/io/Assets.h"

namespace testing_support {

SimFixture::SimFixture() {
    engine::registerEngineTypes();
    engine::RuntimeOptions o;
    o.echoLog = false;
    runtime_ = std::make_unique<engine::Runtime>(o);
    engine::installEngineServices(*runtime_);
    log_ = std::make_unique<engine::LogCapture>(runtime_->log());
}

SimFixture::~SimFixture() {
    // The capture was built on the runtime's log, so it goes first, while that log still exists.
    log_.reset();
    runtime_.reset();
}

void SimFixture::step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) runtime_->tick(dt);
}

void SimFixture::run(double seconds, double dt) {
    // Part frames round up: 0.11 s at 0.05 is 2.2, so 3 frames. The 1e-9 keeps a quotient a hair
    // above a whole number from costing an extra one.
    const int frames = static_cast<int>(std::ceil(seconds / dt - 1e-9));
    step(frames, dt);
}

engine::SceneLoader& SimFixture::useAssets() { return useAssets(engine::Assets::findRoot()); }

engine::SceneLoader& SimFixture::useAssets(const std::filesystem::path& root) {
    // The first call fixes the root; a later call with another root gets the loader already made.
    if (!loader_) {
        loader_ =
            &runtime_->addService(std::make_unique<engine::SceneLoader>(engine::Assets(root)));
        engine::SceneLoader::setCurrent(loader_);
        runtime_->scenes().setSource(loader_);
    }
    return *loader_;
}

engine::DataResult SimFixture::loadSceneText(const std::string& json, const std::string& label) {
    engine::SceneLoader& loader = useAssets();
    engine::DataError error;
    auto prepared = loader.prepareText(json, label, error);
    if (!prepared) return error;
    // Through a code-built scene so that the scene manager does the swap as usual.
    std::shared_ptr<engine::PreparedScene> shared(std::move(prepared));
    engine::BuildEntry e;
    e.index = 99;
    e.name = "test";
    // The lambda shares ownership of the prepared scene, which therefore outlives this call for as
    // long as a copy of the lambda does.
    e.build = [shared](engine::World& w) { shared->create(w); };
    rt().scenes().addScene(e);
    return rt().scenes().loadNow(99);
}

}  // namespace testing_support
