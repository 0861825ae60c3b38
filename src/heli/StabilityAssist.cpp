#include "heli/StabilityAssist.h"

#include "heli/FlightSettings.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Format.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Units.h"
#include "engine/input/InputState.h"
#include "engine/io/KeyCodeCodec.h"
#include "engine/io/Reflect.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "heli/EngineController.h"
#include "heli/FlightControlsPhysicsController.h"
#include "heli/FlightControlsPositionController.h"

namespace Kestrel::HelicopterSimulation {

namespace {

using engine::Vec3;
using engine::math::kRad2Deg;

// Degrees and degrees per second, in the pilot's senses.
struct Attitude {
    float pitchDown = 0, bankRight = 0, heading = 0;
    float pitchDownRate = 0, rollRightRate = 0, yawRightRate = 0;
};

Attitude attitudeOf(const engine::Transform& t, const engine::RigidBody& body) {
    Attitude a;
    const Vec3 f = t.forward(), r = t.right(), u = t.up();
    a.pitchDown = std::asin(engine::math::clamp(-f.y, -1.0f, 1.0f)) * kRad2Deg;
    // atan2 rather than asin, so that a helicopter on its back reads as banked past 90.
    a.bankRight = std::atan2(-r.y, u.y) * kRad2Deg;
    a.heading = engine::math::headingOf(f.x, f.z);
    const Vec3 w = body.angularVelocity();
    const Vec3 local = t.inverseTransformDirection(w);
    a.pitchDownRate = local.x * kRad2Deg;
    a.rollRightRate = -local.z * kRad2Deg;
    a.yawRightRate = w.y * kRad2Deg;
    return a;
}

// The cyclic that cancels the lift's moment about the centre of mass. The lift acts at
// the hub along its axis; a unit of cyclic moves liftCyclicPercentage / 200 of the lift
// from a point a quarter diameter to one side to the other side, so both moments scale
// with the lift and the trim does not depend on it.
struct CyclicTrim {
    float x = 0, y = 0;
};

CyclicTrim cyclicTrim(const FlightControlsPhysicsController& m, const engine::Transform& t,
                      const engine::RigidBody& body) {
    const engine::Transform* hub = m.mainRotorTransform.get();
    if (!hub) return {};  // the lift then acts at the centre of mass: no moment
    const float armPerUnit = m.liftCyclicPercentage / 200.0f * m.mainRotorDiameter / 4.0f;
    if (!(armPerUnit > 0)) return {};
    const Vec3 r = t.inverseTransformDirection(hub->position() - body.worldCenterOfMass());
    const Vec3 up = t.inverseTransformDirection(hub->up());
    const Vec3 moment = Vec3::cross(r, up);  // per newton of lift, local axes
    // Cyclic Y turns about +x (nose down) and cyclic X about -z (right bank).
    return {moment.z / armPerUnit, -moment.x / armPerUnit};
}

// The pedal that cancels the rotor's reaction torque, as the tail rotor gives it now.
float pedalTrim(const FlightControlsPhysicsController& m, const engine::Transform& t,
                const engine::RigidBody& body, float engineSpeed) {
    if (!m.rotorTorqueSimulated) return 0;
    const float span = m.maximumLift - m.minimumLift;
    const float reaction =
        span != 0 ? m.maxRotorTorque * (m.actualLift - m.minimumLift) / span : 0.0f;
    // Without a tail-rotor transform the model turns 10 N m per newton of tail force.
    const float arm =
        m.tailRotorTransform
            ? Vec3::dot(body.worldCenterOfMass() - m.getTailRotorPosition(), t.forward())
            : 10.0f;
    const float perPedal = m.maximumTailRotorForce * engineSpeed / 100.0f * arm;
    // A stopped engine gives the tail rotor nothing to trim with.
    return std::fabs(perPedal) > 1 ? -reaction / perPedal : 0.0f;
}

}  // namespace

void StabilityAssist::start() {
    rb_ = getComponent<engine::RigidBody>();
    controls_ = getComponent<FlightControlsPositionController>();
    model_ = getComponent<FlightControlsPhysicsController>();
    engine_ = getComponent<EngineController>();
    // The player's setting, where the settings file has one, over the scene's.
    const FlightSettings* settings = FlightSettings::current();
    setOn(settings ? settings->assist : onAtStart);
}

void StabilityAssist::setOn(bool on) {
    on_ = on;
    holdingHeading_ = false;
    inputFrame_ = ~std::uint64_t{0};  // look at the keys afresh
    clearTerms();
}

void StabilityAssist::clearTerms() {
    if (FlightControlsPositionController* c = controls_.get())
        c->collectiveAssist = c->cyclicXAssist = c->cyclicYAssist = c->pedalsAssist = 0;
}

bool StabilityAssist::centred(const std::string& axis) {
    return engine::Input::getAxisRaw(axis) == 0 && engine::Input::getAxis(axis) == 0;
}

void StabilityAssist::update() {
    if (toggleKey != engine::KeyCode::None && engine::Input::keyDown(toggleKey)) toggle();
}

void StabilityAssist::fixedUpdate() {
    FlightControlsPositionController* c = controls_.get();
    const engine::RigidBody* body = rb_.get();
    const FlightControlsPhysicsController* m = model_.get();
    if (!on_ || !c || !body || !m) return;
    const engine::Transform& t = transform();
    const Attitude a = attitudeOf(t, *body);
    const float limit = maximumOffset;
    auto bounded = [limit](float v) { return engine::math::clamp(v, -limit, limit); };

    // The trim only changes with the centre of mass, which moves once a second at most.
    if (!(body->centerOfMass == trimCentreOfMass_)) {
        const CyclicTrim trim = cyclicTrim(*m, t, *body);
        trimX_ = trim.x;
        trimY_ = trim.y;
        trimCentreOfMass_ = body->centerOfMass;
    }
    // The keys change once a frame, and a frame may hold several steps.
    if (const std::uint64_t frame = engine::Time::frameCount(); frame != inputFrame_) {
        inputFrame_ = frame;
        centredX_ = centred(c->cyclicXAxis);
        centredY_ = centred(c->cyclicYAxis);
        centredPedals_ = centred(c->pedalsAxis);
    }
    float y = trimY_ - rateGain * a.pitchDownRate;
    float x = trimX_ - rateGain * a.rollRightRate;
    if (centredY_) y -= levelGain * a.pitchDown;
    if (centredX_) x -= levelGain * a.bankRight;

    // The heading is taken when the pedals come back to centre, so that the turn the
    // pilot made is kept; in forward flight a held heading would fight every banked turn.
    const Vec3 v = body->velocity();
    const float knots = engine::units::knotsFromMetresPerSecond(std::sqrt(v.x * v.x + v.z * v.z));
    if (!centredPedals_ || knots > headingHoldKnots) {
        holdingHeading_ = false;
    } else if (!holdingHeading_) {
        holdingHeading_ = true;
        heldHeading_ = a.heading;
    }
    const float engineSpeed = engine_ ? engine_->getEngineSpeed() : 0.0f;
    float p = pedalTrim(*m, t, *body, engineSpeed) - yawRateGain * a.yawRightRate;
    if (holdingHeading_) p += headingGain * engine::math::deltaAngle(a.heading, heldHeading_);

    c->cyclicXAssist = bounded(x);
    c->cyclicYAssist = bounded(y);
    c->pedalsAssist = bounded(p);
}

void StabilityAssist::reflect(engine::Reflector<StabilityAssist>& r) {
    // Beyond these the assist's own corrections outgrow the pilot's keys, or shake the
    // helicopter at the physics step's rate.
    auto within = [](float lo, float hi) {
        return [lo, hi](float v) -> std::string {
            return v >= lo && v <= hi ? ""
                                      : "must be from " + engine::formatGeneral(lo) + " to " +
                                            engine::formatGeneral(hi);
        };
    };
    r.field("onAtStart", &StabilityAssist::onAtStart)
        .field("toggleKey", &StabilityAssist::toggleKey)
        .field("levelGain", &StabilityAssist::levelGain, within(0, 0.1f))
        .field("rateGain", &StabilityAssist::rateGain, within(0, 0.05f))
        .field("headingGain", &StabilityAssist::headingGain, within(0, 0.1f))
        .field("yawRateGain", &StabilityAssist::yawRateGain, within(0, 0.05f))
        .field("maximumOffset", &StabilityAssist::maximumOffset, within(0, 1))
        .field("headingHoldKnots", &StabilityAssist::headingHoldKnots, within(0, 200))
        .needs<engine::RigidBody>()
        .needs<FlightControlsPositionController>()
        .needs<FlightControlsPhysicsController>();
}

}  // namespace Kestrel::HelicopterSimulation
