#pragma once
// A fresh runtime per test (prefs in memory, log captured, no window), stepped
// frame by frame with a chosen frame time.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/io/SceneLoader.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"

namespace testing_support {

// Options of a runtime that logs only to its sinks, for tests that make their own.
inline engine::RuntimeOptions quietRuntime() {
    engine::RuntimeOptions o;
    o.echoLog = false;
    return o;
}

class SimFixture : public ::testing::Test {
protected:
    SimFixture();
    ~SimFixture() override;

    engine::Runtime& rt() { return *runtime_; }
    engine::World& world() { return runtime_->world(); }
    engine::InputFeed input() { return runtime_->inputFeed(); }
    const engine::LogCapture& log() const { return *log_; }

    // Frames of dt seconds each.
    void step(int frames = 1, double dt = 1.0 / 60.0);
    // Frames until `seconds` of real time have passed.
    void run(double seconds, double dt = 1.0 / 60.0);

    // A scene reader on the real assets folder (or another root).
    engine::SceneLoader& useAssets();
    engine::SceneLoader& useAssets(const std::filesystem::path& root);
    // Loads a scene document given as text, as a scene of this build index and name.
    engine::DataResult loadSceneText(const std::string& json,
                                     const std::string& label = "test.json");

private:
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::LogCapture> log_;
    engine::SceneLoader* loader_ = nullptr;
};

}  // namespace testing_support
