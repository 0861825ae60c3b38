#include "autoplay/FlightAutoplay.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Format.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Units.h"
#include "engine/input/InputState.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "heli/CrashDetector.h"
#include "heli/EngineController.h"
#include "heli/FlightControlsPhysicsController.h"
#include "heli/FlightControlsPositionController.h"
#include "heli/FuelController.h"
#include "heli/HelicopterSetup.h"
#include "heli/RigidBodyController.h"
#include "heli/RotorRotator.h"
#include "heli/StabilityAssist.h"

namespace sim = Kestrel::HelicopterSimulation;
using engine::formatFixed;
using engine::formatGeneral;
using engine::formatInt;
using engine::Vec3;

namespace {

namespace units = engine::units;

// How the pilot flies between the judged goals (control-law shaping, not tolerances).
constexpr float kPadGain = 0.4f;               // m/s of approach per metre off the pad
constexpr float kPadApproachSpeed = 3;         // m/s, at most, while holding over the pad
constexpr float kLiftoffClimb = 1.5f;          // m/s
constexpr float kCruiseVerticalSpeed = 3;      // m/s up or down, away from the pad
constexpr float kTrackGain = 0.05f;            // m/s sideways per metre off the pad's meridian
constexpr float kTrackSpeed = 5;               // m/s sideways, at most
constexpr float kArrivalDeceleration = 0.7f;   // m/s^2 on the way back
constexpr float kTurnToPadHeadingWithin = 60;  // m: closer, the nose turns to the pad's heading
constexpr float kGlideStart = 100;          // m from the pad where the glide reaches hover height
constexpr float kGlideSlope = 0.15f;        // m of height per metre out
constexpr float kFlareHeight = 3;           // m: below it the descent slows
constexpr float kDescentSpeed = 1;          // m/s
constexpr float kFinalDescentSpeed = 0.4f;  // m/s
constexpr float kContactHeight = 0.15f;     // m of radio altitude that counts as on the skids
// When a phase's goal counts as reached and steady.
constexpr float kSettledHeight = 0.4f;  // m off the aimed height
constexpr float kSettledClimb = 0.3f;   // m/s
constexpr float kSettledDrift = 1;      // m off the pad
constexpr float kSettledSpeed = 0.5f;   // m/s
constexpr float kLevelOffHeight = 3;    // m off the cruise height
constexpr float kLevelOffClimb = 0.5f;  // m/s
constexpr float kOverPadDrift = 1.5f;   // m
constexpr float kOverPadHeight = 1;     // m off hover height
// Dead zones and the collective lever's rate as assets/input.json gives the gamepad.
constexpr float kCyclicDeadZone = 0.1f;
constexpr float kPedalDeadZone = 0.15f;
constexpr float kCollectiveDeadZone = 0.15f;
constexpr float kCollectiveRate = 0.6f;  // lever travel per second at full stick

// How hard the pilot flies. A gamepad's sticks are where they are pushed at once; keys
// move an axis only at the rate the input set-up gives it, so through them the pilot asks
// for less, leads the lift less and gathers less, or it would chase its own lag.
struct Handling {
    float heightGain;         // m/s of climb per metre off the aimed height
    float climbGain;          // m/s^2 per m/s off the aimed climb
    float climbIntegral;      // m/s^2 per metre of climb rate error, gathered
    float liftLead;           // the demand goes this many times the gap past the lift
    float speedGain;          // m/s^2 per m/s off the aimed velocity
    float speedIntegral;      // m/s^2 per metre of velocity error, gathered
    float attitudeFrequency;  // rad/s of the pitch and roll response asked for
    float headingFrequency;   // rad/s of the heading response asked for
};
constexpr Handling kGamepadHandling{0.4f, 0.8f, 0.2f, 2.0f, 0.8f, 0.2f, 2.0f, 1.5f};
constexpr Handling kKeyHandling{0.3f, 0.5f, 0.1f, 1.0f, 0.5f, 0.05f, 2.0f, 1.5f};

using engine::math::clamp;

float headingOf(Vec3 v) { return engine::math::headingOf(v.x, v.z); }

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
float length(Vec3 v) { return std::sqrt(Vec3::dot(v, v)); }
Vec3 limit(Vec3 v, float most) {
    const float l = length(v);
    return l > most && l > 0 ? v * (most / l) : v;
}

// The stick position that reads as `value` once the axis takes its dead zone off.
float stickFor(float value, float deadZone) {
    const float v = clamp(value, -1.0f, 1.0f);
    if (v == 0) return 0;
    return std::copysign(std::min(1.0f, deadZone + std::fabs(v) * (1 - deadZone) + 1e-5f), v);
}

std::string signedFixed(float v, int decimals) {
    return (v >= 0 ? "+" : "") + formatFixed(v, decimals);
}

}  // namespace

const char* FlightAutoplay::phaseName(Phase p) {
    switch (p) {
        case FlightAutoplay::Phase::Spool:
            return "spool-up";
        case FlightAutoplay::Phase::Liftoff:
            return "lift-off";
        case FlightAutoplay::Phase::Hover:
            return "hover";
        case FlightAutoplay::Phase::Climb:
            return "climb";
        case FlightAutoplay::Phase::Cruise:
            return "cruise";
        case FlightAutoplay::Phase::Turn:
            return "turn";
        case FlightAutoplay::Phase::Return:
            return "return";
        case FlightAutoplay::Phase::Landing:
            return "landing";
        case FlightAutoplay::Phase::Landed:
            return "landed";
        case FlightAutoplay::Phase::Done:
            return "done";
    }
    return "?";
}

bool FlightAutoplay::bind(engine::Runtime& rt) {
    auto* setup = rt.world().findObjectOfType<Kestrel::HelicopterSetup>();
    if (!setup) return false;
    engine::SceneObject& o = setup->sceneObject();
    body_ = o.getComponent<engine::RigidBody>();
    engine_ = o.getComponent<sim::EngineController>();
    model_ = o.getComponent<sim::FlightControlsPhysicsController>();
    fuel_ = o.getComponent<sim::FuelController>();
    rotor_ = o.getComponent<sim::RotorRotator>();
    bodyController_ = o.getComponent<sim::RigidBodyController>();
    controls_ = o.getComponent<sim::FlightControlsPositionController>();
    assist_ = o.getComponent<sim::StabilityAssist>();
    crash_ = o.getComponent<sim::CrashDetector>();
    if (!body_ || !engine_ || !model_ || !rotor_ || !controls_) {
        engine::Log::write(
            "Autopilot: the helicopter lacks a rigid body, engine, controls, flight model or "
            "rotor; nothing to fly");
        rt.platform().quit(1);
        return false;
    }
    if (controls == Controls::Keyboard && !bindKeys(rt)) return false;
    heli_ = &o.transform();
    pad_ = heli_->position();
    padHeading_ = headingOf(heli_->forward());
    engine::RaycastHit hit;
    restHeight_ = engine::Physics::raycast(pad_, {0, -1, 0}, hit, 50, model_->terrainLayers)
                      ? hit.distance
                      : 0;
    wallStart_ = std::chrono::steady_clock::now();
    bound_ = true;
    engine::Log::write("Autopilot: on the pad at " + formatFixed(pad_.y, 1) + " m, flying " +
                       (controls == Controls::Keyboard ? "with the keys and the assist"
                                                       : "with the gamepad, assist off") +
                       ", waiting for rotor speed");
    return true;
}

bool FlightAutoplay::bindKeys(engine::Runtime& rt) {
    const engine::InputState& in = rt.input();
    const auto find = [&](const std::string& name, KeyAxis& k) {
        k = KeyAxis{};
        k.name = name;
        for (const engine::AxisDef& a : in.axes()) {
            if (a.name != name) continue;
            for (const engine::AxisSource& src : a.sources) {
                if (src.kind != engine::AxisSourceKind::Keys || src.positive.empty() ||
                    src.negative.empty())
                    continue;
                k.increase = src.positive.front();
                k.decrease = src.negative.front();
                k.sensitivity = src.sensitivity;
                k.gravity = src.gravity;
                k.centring = src.centring;
                return true;
            }
        }
        return false;
    };
    const sim::FlightControlsPositionController& c = *controls_.get();
    for (auto [name, axis] :
         {std::pair{&c.collectiveAxis, &keyCollective_}, std::pair{&c.cyclicXAxis, &keyCyclicX_},
          std::pair{&c.cyclicYAxis, &keyCyclicY_}, std::pair{&c.pedalsAxis, &keyPedals_}}) {
        if (find(*name, *axis)) continue;
        engine::Log::write("Autopilot: the input axis '" + *name +
                           "' has no keys both ways; nothing to fly with");
        rt.platform().quit(1);
        finished_ = true;
        return false;
    }
    return true;
}

void FlightAutoplay::setAssist(engine::Runtime& rt) {
    engine::InputFeed feed = rt.inputFeed();
    // A press lasts one frame: the assist takes it in this frame's update.
    if (assistKeyHeld_ != engine::KeyCode::None) {
        feed.keyUp(assistKeyHeld_, engine::InputSource::Autoplay);
        assistKeyHeld_ = engine::KeyCode::None;
        return;
    }
    const sim::StabilityAssist* assist = assist_.get();
    if (!assist || assist->isOn() == (controls == Controls::Keyboard)) return;
    assistKeyHeld_ = assist->toggleKey;
    feed.keyDown(assistKeyHeld_, engine::InputSource::Autoplay);
}

FlightAutoplay::Sensors FlightAutoplay::sense() const {
    Sensors s;
    const engine::Transform& t = *heli_.get();
    const engine::RigidBody& b = *body_.get();
    s.position = t.position();
    s.velocity = b.velocity();
    engine::RaycastHit hit;
    s.height = engine::Physics::raycast(s.position, {0, -1, 0}, hit, 5000, model_->terrainLayers)
                   ? hit.distance - restHeight_
                   : s.position.y - pad_.y;
    const Vec3 f = t.forward(), r = t.right();
    s.heading = headingOf(f);
    s.pitchDown = std::asin(clamp(-f.y, -1.0f, 1.0f));
    s.bankRight = std::asin(clamp(-r.y, -1.0f, 1.0f));
    const Vec3 w = b.angularVelocity();
    const Vec3 local = t.inverseTransformDirection(w);
    s.pitchRate = local.x;
    s.rollRate = -local.z;
    s.yawRate = w.y;
    const Vec3 nose = flat(f);
    const float l = length(nose);
    s.forwardSpeed = l > 0 ? Vec3::dot(flat(s.velocity), nose / l) : 0;
    return s;
}

void FlightAutoplay::enter(Phase p, const std::string& what) {
    phase_ = p;
    phaseTime_ = 0;
    engine::Log::write("Phase " + std::string(phaseName(p)) + ": " + what);
}

void FlightAutoplay::judge(bool met, const std::string& what) {
    if (!met) ++failures_;
    engine::Log::write(std::string(met ? "Met: " : "Missed: ") + what);
}

void FlightAutoplay::report(const Sensors& s) {
    const auto& e = *engine_.get();
    engine::Log::write(formatInt(static_cast<int>(std::lround(time_))) + " s: height " +
                       formatFixed(s.height, 1) + " m, climb " + signedFixed(s.velocity.y, 1) +
                       " m/s, speed " +
                       formatInt(std::lround(units::knotsFromMetresPerSecond(s.forwardSpeed))) +
                       " kt, heading " + formatInt(std::lround(s.heading) % 360) + ", engine " +
                       formatInt(std::lround(e.getEngineSpeed())) + " %, rotor " +
                       formatInt(std::lround(rotor_->getRotorSpeed())) + " %, fuel " +
                       formatInt(std::lround(fuel_ ? fuel_->totalFuelRemaining() : 0)) + " lb");
}

void FlightAutoplay::plan(const Sensors& s, float dt, Command& c) {
    static constexpr PhasePlan kPlans[] = {
        &FlightAutoplay::planSpool,  &FlightAutoplay::planLiftoff, &FlightAutoplay::planHover,
        &FlightAutoplay::planClimb,  &FlightAutoplay::planCruise,  &FlightAutoplay::planTurn,
        &FlightAutoplay::planReturn, &FlightAutoplay::planLanding, &FlightAutoplay::planLanded,
        &FlightAutoplay::planDone};
    static_assert(std::size(kPlans) == static_cast<std::size_t>(Phase::Done) + 1);
    Situation at;
    at.toPad = flat(pad_ - s.position);
    at.drift = length(at.toPad);
    at.speed = length(flat(s.velocity));
    at.cruise = units::metresPerSecondFromKnots(cruiseKnots);
    // Unless a phase says otherwise: over the pad, facing as on it, at hover height.
    c.velocity = limit(at.toPad * kPadGain, kPadApproachSpeed);
    c.heading = padHeading_;
    c.height = hoverHeight;
    (this->*kPlans[static_cast<std::size_t>(phase_)])(s, at, dt, c);
}

void FlightAutoplay::planSpool(const Sensors&, const Situation&, float, Command& c) {
    c.onGround = true;
    if (engine_->getEngineSpeed() >= rotorReadyPercent &&
        rotor_->getRotorSpeed() >= rotorReadyPercent)
        enter(Phase::Liftoff, "rotor at " + formatInt(std::lround(rotor_->getRotorSpeed())) +
                                  " %, lifting to " + formatGeneral(hoverHeight) + " m");
}

void FlightAutoplay::planLiftoff(const Sensors& s, const Situation& at, float, Command& c) {
    c.maxClimb = kLiftoffClimb;
    if (std::fabs(s.height - hoverHeight) < kSettledHeight &&
        std::fabs(s.velocity.y) < kSettledClimb && at.drift < kSettledDrift &&
        at.speed < kSettledSpeed) {
        worstHeight_ = worstDrift_ = 0;
        enter(Phase::Hover, "holding " + formatGeneral(hoverHeight) + " m for " +
                                formatGeneral(hoverSeconds) + " s");
    }
}

void FlightAutoplay::planHover(const Sensors& s, const Situation& at, float, Command&) {
    worstHeight_ = std::max(worstHeight_, std::fabs(s.height - hoverHeight));
    worstDrift_ = std::max(worstDrift_, at.drift);
    if (phaseTime_ < hoverSeconds) return;
    judge(worstHeight_ <= hoverHeightTolerance && worstDrift_ <= hoverDriftTolerance,
          "hover for " + formatGeneral(hoverSeconds) + " s, height within " +
              formatFixed(worstHeight_, 2) + " m of " + formatGeneral(hoverHeight) + " (limit " +
              formatGeneral(hoverHeightTolerance) + "), drift at most " +
              formatFixed(worstDrift_, 2) + " m (limit " + formatGeneral(hoverDriftTolerance) +
              ")");
    enter(Phase::Climb, "climbing to " + formatGeneral(cruiseHeight) + " m");
}

void FlightAutoplay::planClimb(const Sensors& s, const Situation&, float, Command& c) {
    c.height = cruiseHeight;
    c.maxClimb = kCruiseVerticalSpeed;
    if (std::fabs(s.height - cruiseHeight) < kLevelOffHeight &&
        std::fabs(s.velocity.y) < kLevelOffClimb) {
        cruiseStartZ_ = s.position.z;
        worstCruiseHeight_ = 0;
        cruiseStartTime_ = -1;
        enter(Phase::Cruise, "north for " + formatGeneral(cruiseDistance) + " m at " +
                                 formatGeneral(cruiseKnots) + " kt");
    }
}

void FlightAutoplay::planCruise(const Sensors& s, const Situation& at, float, Command& c) {
    c.height = cruiseHeight;
    c.maxClimb = c.maxSink = kCruiseVerticalSpeed;
    // North, pulled back onto the pad's meridian.
    c.velocity = {clamp(-kTrackGain * (s.position.x - pad_.x), -kTrackSpeed, kTrackSpeed), 0,
                  at.cruise};
    c.heading = headingOf(c.velocity);
    const float run = s.position.z - pad_.z;
    // Judged over the second half, once up to speed.
    if (run >= cruiseDistance / 2) {
        if (cruiseStartTime_ < 0) {
            cruiseStartTime_ = time_;
            cruiseStartZ_ = s.position.z;
        }
        worstCruiseHeight_ = std::max(worstCruiseHeight_, std::fabs(s.height - cruiseHeight));
    }
    if (run < cruiseDistance) return;
    const float knots = units::knotsFromMetresPerSecond((s.position.z - cruiseStartZ_) /
                                                        std::max(0.1f, time_ - cruiseStartTime_));
    judge(std::fabs(knots - cruiseKnots) <= cruiseKnotsTolerance &&
              worstCruiseHeight_ <= cruiseHeightTolerance,
          "cruise " + formatGeneral(cruiseDistance) + " m north at " + formatFixed(knots, 1) +
              " kt (aim " + formatGeneral(cruiseKnots) + " +- " +
              formatGeneral(cruiseKnotsTolerance) + "), height within " +
              formatFixed(worstCruiseHeight_, 1) + " m of " + formatGeneral(cruiseHeight) +
              " (limit " + formatGeneral(cruiseHeightTolerance) + ")");
    turnStart_ = turnedHeading_ = engine::math::deltaAngle(0, c.heading);
    enter(Phase::Turn, "turning back");
}

void FlightAutoplay::planTurn(const Sensors&, const Situation& at, float dt, Command& c) {
    c.height = cruiseHeight;
    c.maxClimb = c.maxSink = kCruiseVerticalSpeed;
    turnedHeading_ += turnDegreesPerSecond * dt;
    c.heading = turnedHeading_;
    c.velocity = Vec3{std::sin(c.heading * engine::math::kDeg2Rad), 0,
                      std::cos(c.heading * engine::math::kDeg2Rad)} *
                 at.cruise;
    if (turnedHeading_ - turnStart_ >= 180) enter(Phase::Return, "back to the pad");
}

void FlightAutoplay::planReturn(const Sensors& s, const Situation& at, float, Command& c) {
    // Slowing evenly to arrive at rest (v = sqrt(2 a d)), and gently over the last metres.
    const float want =
        std::min({at.cruise, std::sqrt(2 * kArrivalDeceleration * at.drift), kPadGain * at.drift});
    c.velocity = at.drift > 0 ? at.toPad * (want / at.drift) : Vec3{};
    // Nose towards the pad until close, then round to the heading it left with.
    c.heading = at.drift > kTurnToPadHeadingWithin ? headingOf(at.toPad) : padHeading_;
    // Down the glide path: hover height from kGlideStart metres out.
    c.height =
        clamp(hoverHeight + (at.drift - kGlideStart) * kGlideSlope, hoverHeight, cruiseHeight);
    c.maxSink = kCruiseVerticalSpeed;
    if (at.drift < kOverPadDrift && at.speed < kSettledSpeed &&
        std::fabs(s.height - hoverHeight) < kOverPadHeight)
        enter(Phase::Landing, "over the pad, descending");
}

void FlightAutoplay::planLanding(const Sensors& s, const Situation& at, float, Command& c) {
    c.holdVertical = false;
    c.verticalSpeed = s.height > kFlareHeight ? -kDescentSpeed : -kFinalDescentSpeed;
    if (s.height >= kContactHeight) return;
    sinkAtContact_ = -s.velocity.y;
    enter(Phase::Landed, "touched down at " + formatFixed(sinkAtContact_, 2) + " m/s, " +
                             formatFixed(at.drift, 1) + " m from the pad");
}

void FlightAutoplay::planLanded(const Sensors&, const Situation& at, float, Command& c) {
    c.onGround = true;
    if (phaseTime_ < landedSeconds) return;
    judge(sinkAtContact_ < touchdownSpeedLimit && at.drift <= touchdownDistanceLimit,
          "touchdown at " + formatFixed(sinkAtContact_, 2) + " m/s (limit " +
              formatGeneral(touchdownSpeedLimit) + "), " + formatFixed(at.drift, 1) +
              " m from the pad (limit " + formatGeneral(touchdownDistanceLimit) + ")");
    phase_ = Phase::Done;
}

void FlightAutoplay::planDone(const Sensors&, const Situation&, float, Command& c) {
    c.onGround = true;
}

void FlightAutoplay::fly(engine::Runtime& rt, const Sensors& s, const Command& c, float dt) {
    const ControlPositions want = controlsFor(s, c, dt);
    if (controls == Controls::Keyboard)
        useKeys(rt, want, dt);
    else
        useGamepad(rt, want, dt);
}

FlightAutoplay::ControlPositions FlightAutoplay::controlsFor(const Sensors& s, const Command& c,
                                                             float dt) {
    const engine::RigidBody& b = *body_.get();
    const sim::FlightControlsPhysicsController& m = *model_.get();
    const Handling& h = controls == Controls::Keyboard ? kKeyHandling : kGamepadHandling;
    const float g = -engine::Physics::gravity().y;
    const float mass = b.mass;
    const float E = engine_->getEngineSpeed();
    const float lift = m.actualLift;
    const Vec3 inertia = b.inertiaTensorInUse();
    const float angularDrag = b.angularDrag;
    const engine::Transform& t = *heli_.get();

    // Collective: the lift that gives the wanted climb, reached faster than the rotor would
    // on its own by leading the demand off the torque gauge (three times, on the gamepad).
    float collective = -1;
    const float vzWanted = c.holdVertical
                               ? clamp(h.heightGain * (c.height - s.height), -c.maxSink, c.maxClimb)
                               : c.verticalSpeed;
    if (!c.onGround) {
        const float vzError = vzWanted - s.velocity.y;
        verticalIntegral_ = clamp(verticalIntegral_ + h.climbIntegral * vzError * dt, -1.5f, 1.5f);
        const float az = clamp(h.climbGain * vzError + verticalIntegral_, -2.5f, 2.5f);
        const float tilt = std::max(0.6f, std::cos(s.pitchDown) * std::cos(s.bankRight));
        const float needed = mass * (g + az) / tilt;
        const float demand = lift + h.liftLead * (needed - lift);
        const float scale = E / 100 * m.rotorEfficiency();
        if (scale > 0.05f)
            collective = 2 * (demand / scale - m.minimumLift) / (m.maximumLift - m.minimumLift) - 1;
        collective = clamp(collective, -1.0f, 1.0f);
    } else {
        verticalIntegral_ = 0;
    }

    // Horizontal: the acceleration that brings the wanted velocity, drag made up for, and
    // the tilt that gives it.
    const Vec3 vh = flat(s.velocity);
    const Vec3 vError = c.velocity - vh;
    Vec3 accel;
    if (!c.onGround) {
        velocityIntegral_ = limit(velocityIntegral_ + vError * (h.speedIntegral * dt), 1.0f);
        const Vec3 local = t.inverseTransformDirection(s.velocity);
        // The drag the body controller will apply, made up for in advance.
        Vec3 dragLocal;
        if (const sim::RigidBodyController* rbc = bodyController_.get()) {
            const auto drag = [&](float v, const Kestrel::HelicopterSetup::dragInfo& info) {
                return -std::copysign(sim::RigidBodyController::dragForce(v, info, s.position.y),
                                      v);
            };
            dragLocal = {drag(local.x, rbc->dragInfoSide) + drag(local.x, rbc->dragInfoTail), 0,
                         drag(local.z, rbc->dragInfoFront)};
        }
        const Vec3 dragWorld = flat(t.transformDirection(dragLocal));
        const Vec3 turn = dt > 0 ? (c.velocity - lastVelocityCommand_) / dt : Vec3{};
        accel = limit(vError * h.speedGain + velocityIntegral_ - dragWorld / mass + limit(turn, 3),
                      3.0f);
    } else {
        velocityIntegral_ = {};
    }
    lastVelocityCommand_ = c.velocity;
    Vec3 nose = flat(t.forward());
    nose = length(nose) > 0 ? nose / length(nose) : Vec3{0, 0, 1};
    const Vec3 right{nose.z, 0, -nose.x};
    const float pitchWanted = clamp(std::atan(Vec3::dot(accel, nose) / g), -0.35f, 0.35f);
    const float bankWanted = clamp(std::atan(Vec3::dot(accel, right) / g), -0.35f, 0.35f);

    // Cyclic: second-order attitude hold; the pendulum and the body's angular drag are
    // made up for so that the response is the one asked. With the assist on, its rate
    // damping and trims are its own part of the controls, so the pilot leaves them out:
    // asking for them again, through keys that move at a limited rate, would come late
    // and shake the helicopter instead of steadying it.
    const sim::StabilityAssist* assist = assist_.get();
    const bool assisted = controls == Controls::Keyboard && assist && assist->isOn();
    const float rateShare = assisted ? 0.0f : 1.0f;
    const float authority =
        std::max(lift, 2000.0f) * m.liftCyclicPercentage / 100 * 0.5f * m.mainRotorDiameter / 4;
    const float k = m.pendulumEffectFactor * lift;
    const float wn = h.attitudeFrequency, zeta = 0.9f;
    const float pitchTorque =
        inertia.x * (wn * wn * (pitchWanted - s.pitchDown) -
                     rateShare * (2 * zeta * wn - angularDrag) * s.pitchRate) +
        k * std::sin(s.pitchDown);
    const float rollTorque = inertia.z * (wn * wn * (bankWanted - s.bankRight) -
                                          rateShare * (2 * zeta * wn - angularDrag) * s.rollRate) +
                             k * std::sin(s.bankRight);
    float cyclicY = clamp(pitchTorque / authority, -1.0f, 1.0f);
    float cyclicX = clamp(rollTorque / authority, -1.0f, 1.0f);

    // Pedals: heading hold against the rotor's reaction torque.
    const float yawWn = h.headingFrequency;
    const float headingError =
        engine::math::deltaAngle(s.heading, c.heading) * engine::math::kDeg2Rad;
    const float reaction = m.rotorTorqueSimulated ? m.maxRotorTorque * (lift - m.minimumLift) /
                                                        (m.maximumLift - m.minimumLift)
                                                  : 0;
    float yawTorque = inertia.y * (yawWn * yawWn * headingError -
                                   rateShare * (2 * 0.9f * yawWn - angularDrag) * s.yawRate) -
                      rateShare * reaction;
    const bool tailTransform = static_cast<bool>(m.tailRotorTransform);
    const float arm = tailTransform
                          ? Vec3::dot(b.worldCenterOfMass() - m.getTailRotorPosition(), t.forward())
                          : 10.0f;
    const float perPedal = m.maximumTailRotorForce * E / 100 * arm;
    float pedals = std::fabs(perPedal) > 1 ? clamp(yawTorque / perPedal, -1.0f, 1.0f) : 0;
    if (c.onGround) {
        cyclicX = cyclicY = 0;
        pedals = std::fabs(perPedal) > 1 ? clamp(-rateShare * reaction / perPedal, -1.0f, 1.0f) : 0;
    }
    return {collective, cyclicX, cyclicY, pedals};
}

void FlightAutoplay::useGamepad(engine::Runtime& rt, const ControlPositions& want, float dt) {
    // Sticks hold a position; the collective lever is moved at its rate towards where it
    // should be.
    engine::InputFeed feed = rt.inputFeed();
    feed.gamepadAxis("leftx", stickFor(want.cyclicX, kCyclicDeadZone));
    feed.gamepadAxis("lefty", stickFor(want.cyclicY, kCyclicDeadZone));
    feed.gamepadAxis("rightx", stickFor(want.pedals, kPedalDeadZone));
    const float lever = engine::Input::getAxis("Collective");
    const float move =
        dt > 0 ? clamp((want.collective - lever) / (kCollectiveRate * dt), -1.0f, 1.0f) : 0;
    feed.gamepadAxis("righty", stickFor(move, kCollectiveDeadZone));
}

void FlightAutoplay::useKeys(engine::Runtime& rt, const ControlPositions& want, float dt) {
    engine::InputFeed feed = rt.inputFeed();
    pressTowards(feed, keyCollective_, want.collective, dt);
    pressTowards(feed, keyCyclicX_, want.cyclicX, dt);
    pressTowards(feed, keyCyclicY_, want.cyclicY, dt);
    pressTowards(feed, keyPedals_, want.pedals, dt);
}

void FlightAutoplay::pressTowards(engine::InputFeed& feed, KeyAxis& k, float wanted, float dt) {
    const float now = engine::Input::getAxis(k.name);
    const float target = clamp(wanted, -1.0f, 1.0f);
    // What the axis will read next frame with each choice, as the input set-up moves it.
    const auto next = [&](int press) {
        if (press != 0)
            return clamp(now + static_cast<float>(press) * k.sensitivity * dt, -1.0f, 1.0f);
        return k.centring ? engine::math::moveTowards(now, 0, k.gravity * dt) : now;
    };
    int press = 0;
    for (int option : {1, -1})
        if (std::fabs(next(option) - target) < std::fabs(next(press) - target)) press = option;
    if (press == k.held) return;
    if (k.held > 0) feed.keyUp(k.increase, engine::InputSource::Autoplay);
    if (k.held < 0) feed.keyUp(k.decrease, engine::InputSource::Autoplay);
    if (press > 0) feed.keyDown(k.increase, engine::InputSource::Autoplay);
    if (press < 0) feed.keyDown(k.decrease, engine::InputSource::Autoplay);
    k.held = press;
}

void FlightAutoplay::finish(engine::Runtime& rt) {
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    const bool met = failures_ == 0 && phase_ == Phase::Done;
    engine::Log::write(std::string("Flight ") + (met ? "complete: every phase met" : "failed") +
                       "; " + formatFixed(time_, 1) + " s of flight in " + formatFixed(wall, 3) +
                       " s (" + formatInt(std::lround(wall > 0 ? time_ / wall : 0)) +
                       " times real time)");
    rt.platform().quit(met ? 0 : 1);
    // Nothing stays pressed after the flight: a crash panel's R must work as it would.
    rt.inputFeed().releaseAll(engine::InputSource::Autoplay);
    phase_ = Phase::Done;
    finished_ = true;
}

void FlightAutoplay::beforeUpdate(engine::Runtime& rt) {
    if (finished_) return;
    if (!bound_ || !heli_ || !body_) {
        bound_ = false;
        if (!bind(rt)) {
            // A scene without a helicopter would otherwise keep the run going for ever.
            if (++framesWithoutHelicopter_ == 120) {
                engine::Log::write("Autopilot: no helicopter (HelicopterSetup) in scene '" +
                                   rt.scenes().activeScene().name + "'; nothing to fly");
                rt.platform().quit(1);
                finished_ = true;
            }
            return;
        }
    }
    setAssist(rt);
    if (const sim::CrashDetector* crash = crash_.get(); crash && crash->crashed()) {
        judge(false, "the flight ended in phase " + std::string(phaseName(phase_)) + ": " +
                         crash->cause());
        finish(rt);
        return;
    }
    const float dt = engine::Time::deltaTime();
    time_ += dt;
    phaseTime_ += dt;
    const Sensors s = sense();
    if (time_ >= nextReport_) {
        report(s);
        nextReport_ += 1;
    }
    Command c;
    plan(s, dt, c);
    if (phase_ == Phase::Done) {
        finish(rt);
        return;
    }
    if (time_ > timeLimit) {
        judge(false, "the flight ended in phase " + std::string(phaseName(phase_)) + " after " +
                         formatGeneral(timeLimit) + " s");
        finish(rt);
        return;
    }
    fly(rt, s, c, dt);
}
