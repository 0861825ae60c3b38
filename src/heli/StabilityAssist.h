#pragma once
// Our stability assist for pilots on the keyboard, on the helicopter object. It only adds
// to the control positions (FlightControlsPositionController's assist terms), never to
// the forces, so the flight model stays what it is:
// - always, while it is on: trim, so that centred controls mean level and no yaw (the
//   lift's moment about a centre of mass that is not under the mast, and the rotor's
//   reaction torque, made up for), and the pitch, roll and yaw rates damped;
// - once the pilot has let a control come back to centre: pitch and bank brought back to
//   level and held there, and the heading held where it was when the pedals came back
//   (in the hover; faster than headingHoldKnots the nose is left to follow the track).
// While a control is off centre the pilot is in charge and the assist only trims and
// damps. The collective is the pilot's alone. One key switches it on and off.

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Vec3.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
class RigidBody;
}  // namespace engine

namespace Kestrel::HelicopterSimulation {

class EngineController;
class FlightControlsPhysicsController;
class FlightControlsPositionController;

class StabilityAssist : public engine::Component {
public:
    bool onAtStart = true;
    engine::KeyCode toggleKey = engine::KeyCode::T;
    float levelGain = 0.015f;     // cyclic per degree of pitch or bank, control centred
    float rateGain = 0.01f;       // cyclic per degree per second of pitch or roll rate
    float headingGain = 0.02f;    // pedal per degree off the held heading
    float yawRateGain = 0.005f;   // pedal per degree per second of yaw rate
    float maximumOffset = 0.5f;   // the most it adds to any one control
    float headingHoldKnots = 30;  // ground speed up to which the heading is held

    bool isOn() const { return on_; }
    // Off takes its terms away at once; on starts from the heading it has then.
    void setOn(bool on);
    void toggle() { setOn(!on_); }
    // Whether it is holding a heading now, and which (degrees clockwise from north).
    bool holdingHeading() const { return holdingHeading_; }
    float heldHeading() const { return heldHeading_; }

    void start() override;
    // The toggle key; it works while time stands still too.
    void update() override;
    // The terms, at the rate the rotor model flies them.
    void fixedUpdate() override;

    static void reflect(engine::Reflector<StabilityAssist>& r);

private:
    // The pilot has let go of this axis: no key held and the value back at centre.
    static bool centred(const std::string& axis);
    void clearTerms();

    engine::Ref<engine::RigidBody> rb_;
    engine::Ref<FlightControlsPositionController> controls_;
    engine::Ref<FlightControlsPhysicsController> model_;
    engine::Ref<EngineController> engine_;
    bool on_ = true;
    bool holdingHeading_ = false;
    float heldHeading_ = 0;
    // The cyclic trim and the centre of mass (local) it was worked out for.
    float trimX_ = 0, trimY_ = 0;
    engine::Vec3 trimCentreOfMass_{std::nanf(""), 0, 0};
    // Which controls the pilot has let come back to centre, and in which frame it looked.
    bool centredX_ = true, centredY_ = true, centredPedals_ = true;
    std::uint64_t inputFrame_ = ~std::uint64_t{0};
};

}  // namespace Kestrel::HelicopterSimulation
