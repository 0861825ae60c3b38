#pragma once
// Game time. The runtime advances it once per frame; game code reads it through Time::.

#include <cstdint>

namespace engine {

struct TimeState {
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real seconds since start (each frame capped)
    double fixedTime = 0;     // scaled time of the last fixed step
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = kDefaultFixedDeltaTime;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
    bool inFrame = false;  // a tick is running
    double fixedAccumulator = 0;

    // The frame's time step: real seconds capped at kMaximumDeltaTime, then scaled.
    void advance(double realSeconds);
    // A frame in which game time stands still whatever the scale: only the real clock moves.
    void advanceRealOnly(double realSeconds);
    // How many fixed steps the accumulated scaled time holds now; takes them out.
    int takeFixedSteps();

    static TimeState* current();
    static void setCurrent(TimeState* t);
};

// Facade for game code. Inside fixedUpdate(), deltaTime() is the fixed step.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float timeScale();
    // Negative scales are refused (logged); 0 freezes game time, fixed steps and timed waits.
    static void setTimeScale(float scale);
    static std::uint64_t frameCount();
    static bool inFixedStep();
};

}  // namespace engine
