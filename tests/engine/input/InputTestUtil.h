#pragma once
// A fresh input state per test with the log captured, stepped frame by frame.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputState.h"
#include "engine/platform/Log.h"

namespace inputtest {

class InputTest : public ::testing::Test {
protected:
    InputTest() { engine::Logger::setCurrent(&logger_); }
    ~InputTest() override {
        engine::Logger::setCurrent(nullptr);
        engine::InputState::setCurrent(nullptr);
    }

    void load(const std::string& json) {
        engine::DataResult e = state.loadAxes(json, "test.json");
        ASSERT_TRUE(e.ok()) << e.text();
    }
    // One whole frame; the axes keep the values it computed.
    void frame(float dt) {
        state.beginFrame(dt);
        state.endFrame();
    }
    const std::vector<std::string>& logLines() const { return log_.lines(); }

    engine::InputState state;
    engine::InputFeed feed{state};

private:
    engine::Logger logger_{false};
    engine::LogCapture log_{logger_};
};

// An axes document with one axis "A" of the given sources (JSON text, comma separated).
inline std::string oneAxis(const std::string& sources) {
    return R"({"axes": [{"name": "A", "sources": [)" + sources + "]}]}";
}

}  // namespace inputtest
