#pragma once
// A built-in pilot for the flight scene, for checking the flight model end to end. It
// flies only through the four flight-control axes a person uses, reading what a pilot
// reads: attitude, speeds, radio altitude, engine, rotor and torque gauges. From the pad
// it waits for rotor speed, lifts off into a 10 m hover for 20 s, climbs to 100 m, flies
// 1 km north at 60 knots, turns back and lands on the pad. It logs a line a second and a
// line per phase, and quits with 0 only when every phase met its tolerance (a crash ends
// it at once, with 1).
//
// Two ways of flying: with a gamepad's sticks and the stability assist switched off, or
// as a person at the keyboard, pressing and letting go of the flight keys (as the input
// set-up shapes them) with the assist on. It switches the assist with its key, as a
// person would.

#include <chrono>
#include <string>

#include "engine/core/Vec3.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"

namespace engine {
class RigidBody;
class Transform;
}  // namespace engine
namespace Kestrel::HelicopterSimulation {
class CrashDetector;
class EngineController;
class FlightControlsPhysicsController;
class FlightControlsPositionController;
class FuelController;
class RigidBodyController;
class RotorRotator;
class StabilityAssist;
}  // namespace Kestrel::HelicopterSimulation

class FlightAutoplay : public engine::RuntimeService {
public:
    enum class Phase { Spool, Liftoff, Hover, Climb, Cruise, Turn, Return, Landing, Landed, Done };
    enum class Controls {
        Gamepad,  // sticks, assist off
        Keyboard  // the flight keys only, assist on
    };

    // Set before the first frame.
    Controls controls = Controls::Gamepad;

    // What the flight aims at and is judged by; each is used by its check and its message.
    float rotorReadyPercent = 97;       // engine and rotor speed before lifting off
    float hoverHeight = 10;             // m above the pad
    float hoverHeightTolerance = 1.5f;  // m
    float hoverDriftTolerance = 3;      // m from the pad's centre
    float hoverSeconds = 20;
    float cruiseHeight = 100;          // m above the ground
    float cruiseHeightTolerance = 20;  // m, over the judged half of the cruise
    float cruiseDistance = 1000;       // m north of the pad
    float cruiseKnots = 60;
    float cruiseKnotsTolerance = 10;
    float turnDegreesPerSecond = 5;     // the turn back, a rate-one-and-a-half turn
    float touchdownSpeedLimit = 1;      // m/s downwards
    float touchdownDistanceLimit = 10;  // m from the pad's centre
    float landedSeconds = 3;            // on the skids before the touchdown is judged
    float timeLimit = 900;              // s of game time for the whole flight

    void beforeUpdate(engine::Runtime& rt) override;

    Phase phase() const { return phase_; }
    static const char* phaseName(Phase p);
    bool allMet() const { return failures_ == 0 && phase_ == Phase::Done; }

private:
    struct Sensors {
        engine::Vec3 position, velocity;
        float height = 0;                                // radio altitude of the skids, m
        float heading = 0;                               // degrees clockwise from north
        float pitchDown = 0;                             // rad, nose down positive
        float bankRight = 0;                             // rad
        float pitchRate = 0, rollRate = 0, yawRate = 0;  // rad/s, same senses
        float forwardSpeed = 0;                          // m/s along the nose, level
    };
    struct Command {
        float height = 0;                 // m
        float maxClimb = 2, maxSink = 1;  // m/s
        float verticalSpeed = 0;          // used when holdVertical is false
        bool holdVertical = true;
        engine::Vec3 velocity;  // horizontal, world
        float heading = 0;
        bool onGround = false;
    };

    // What every phase starts from: the pad's position and heading at hover height.
    struct Situation {
        engine::Vec3 toPad;  // horizontal, world
        float drift = 0;     // m from the pad's centre
        float speed = 0;     // m/s, horizontal
        float cruise = 0;    // m/s, the cruise speed
    };
    using PhasePlan = void (FlightAutoplay::*)(const Sensors&, const Situation&, float, Command&);

    // Where each control should be this frame, in the controls' own units.
    struct ControlPositions {
        float collective = -1, cyclicX = 0, cyclicY = 0, pedals = 0;
    };
    // One flight axis as the keyboard moves it, as the input set-up shapes it.
    struct KeyAxis {
        std::string name;
        engine::KeyCode increase = engine::KeyCode::None, decrease = engine::KeyCode::None;
        float sensitivity = 0, gravity = 0;  // per second
        bool centring = true;
        int held = 0;  // +1 the increasing key is down, -1 the decreasing one, 0 neither
    };

    bool bind(engine::Runtime& rt);
    bool bindKeys(engine::Runtime& rt);
    // Presses or lets go of the assist's key until it is on in keyboard flight, off else.
    void setAssist(engine::Runtime& rt);
    Sensors sense() const;
    void plan(const Sensors& s, float dt, Command& c);
    // One per phase: the command for this frame, and the step to the next phase when its
    // goal is reached (judging it where the phase is judged).
    void planSpool(const Sensors& s, const Situation& at, float dt, Command& c);
    void planLiftoff(const Sensors& s, const Situation& at, float dt, Command& c);
    void planHover(const Sensors& s, const Situation& at, float dt, Command& c);
    void planClimb(const Sensors& s, const Situation& at, float dt, Command& c);
    void planCruise(const Sensors& s, const Situation& at, float dt, Command& c);
    void planTurn(const Sensors& s, const Situation& at, float dt, Command& c);
    void planReturn(const Sensors& s, const Situation& at, float dt, Command& c);
    void planLanding(const Sensors& s, const Situation& at, float dt, Command& c);
    void planLanded(const Sensors& s, const Situation& at, float dt, Command& c);
    void planDone(const Sensors& s, const Situation& at, float dt, Command& c);
    void fly(engine::Runtime& rt, const Sensors& s, const Command& c, float dt);
    ControlPositions controlsFor(const Sensors& s, const Command& c, float dt);
    void useGamepad(engine::Runtime& rt, const ControlPositions& want, float dt);
    void useKeys(engine::Runtime& rt, const ControlPositions& want, float dt);
    // The key, if any, that brings the axis nearest `wanted` by the next frame.
    void pressTowards(engine::InputFeed& feed, KeyAxis& k, float wanted, float dt);
    void enter(Phase p, const std::string& what);
    void judge(bool met, const std::string& what);
    void report(const Sensors& s);
    void finish(engine::Runtime& rt);

    engine::Ref<engine::RigidBody> body_;
    engine::Ref<engine::Transform> heli_;
    engine::Ref<Kestrel::HelicopterSimulation::EngineController> engine_;
    engine::Ref<Kestrel::HelicopterSimulation::FlightControlsPhysicsController> model_;
    engine::Ref<Kestrel::HelicopterSimulation::FuelController> fuel_;
    engine::Ref<Kestrel::HelicopterSimulation::RotorRotator> rotor_;
    engine::Ref<Kestrel::HelicopterSimulation::RigidBodyController> bodyController_;
    engine::Ref<Kestrel::HelicopterSimulation::FlightControlsPositionController> controls_;
    engine::Ref<Kestrel::HelicopterSimulation::StabilityAssist> assist_;
    engine::Ref<Kestrel::HelicopterSimulation::CrashDetector> crash_;
    KeyAxis keyCollective_, keyCyclicX_, keyCyclicY_, keyPedals_;
    engine::KeyCode assistKeyHeld_ = engine::KeyCode::None;  // pressed last frame
    bool bound_ = false;
    float restHeight_ = 0;  // radio altitude of the origin standing on the pad
    engine::Vec3 pad_;
    float padHeading_ = 0;

    Phase phase_ = Phase::Spool;
    float time_ = 0, phaseTime_ = 0, nextReport_ = 0;
    int failures_ = 0;
    // Hover and cruise records.
    float settled_ = 0, worstHeight_ = 0, worstDrift_ = 0;
    float cruiseStartZ_ = 0, cruiseStartTime_ = 0, worstCruiseHeight_ = 0;
    float turnStart_ = 0, turnedHeading_ = 0;
    float sinkAtContact_ = 0;
    engine::Vec3 velocityIntegral_;
    engine::Vec3 lastVelocityCommand_;
    float verticalIntegral_ = 0;
    bool finished_ = false;
    int framesWithoutHelicopter_ = 0;
    std::chrono::steady_clock::time_point wallStart_;
};
