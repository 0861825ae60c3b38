#pragma once
// Our crash rule, on the helicopter object. Touching the ground or the water faster than
// maximumSinkRate downwards, or banked more than maximumBank, or a main-rotor blade
// meeting either, ends the flight: time stops, and the cause is logged and kept for the
// crash panel ("Crashed: 3.8 m/s down on touching the ground").
//
// Touching is looked for ahead: a contact point counts as touching once it will reach the
// ground within the coming physics step, so the sink rate judged is the one it arrives
// with, not what the impact leaves of it. Per fixed step: no ray of its own while the
// flight model's look down finds nothing near; near the ground one per contact point, and
// one per blade check once the ground is within the blades' reach; no allocation until
// it crashes.

#include <string>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
class RigidBody;
class Transform;
struct RaycastHit;
}  // namespace engine

namespace Kestrel::HelicopterSimulation {

class FlightControlsPhysicsController;
struct GroundBelow;

class CrashDetector : public engine::Component {
public:
    // Every point that can meet the ground first: the skids' toes and heels, the nose,
    // the tail. The main rotor's tips are taken from the flight model's hub and diameter.
    std::vector<engine::Ref<engine::Transform>> contactPoints;
    engine::LayerMask groundLayers = engine::LayerMask::none();
    // Which of groundLayers are water, for the words of the cause.
    engine::LayerMask waterLayers = engine::LayerMask::none();
    float maximumSinkRate = 3;      // m/s downwards on touching
    float maximumBank = 30;         // degrees either way on touching
    float contactDistance = 0.05f;  // m above the ground that counts as touching
    int bladeChecks = 12;           // points round the main rotor's tip circle

    bool crashed() const { return crashed_; }
    // What ended the flight, as the crash panel shows it; empty before a crash.
    const std::string& cause() const { return cause_; }
    // Ends the flight with this cause, unless it has already ended. Time stops.
    void crash(const std::string& cause);

    void start() override;
    void fixedUpdate() override;

    static void reflect(engine::Reflector<CrashDetector>& r);

private:
    // The cause when a contact point touches too fast or too banked, else empty; points
    // the ground `below` is not within `margin` of are not looked at.
    std::string touchdownCause(const engine::RigidBody& body, const GroundBelow& below,
                               float margin) const;
    std::string bladeStrikeCause(const GroundBelow& below, float margin) const;
    std::string surface(const engine::RaycastHit& hit) const;

    engine::Ref<engine::RigidBody> rb_;
    engine::Ref<FlightControlsPhysicsController> model_;
    float reach_ = 0;  // m from the hub (or the origin) to the farthest contact point
    bool crashed_ = false;
    std::string cause_;
};

}  // namespace Kestrel::HelicopterSimulation
