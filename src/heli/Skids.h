#pragma once
// The landing skids' grip on the ground, on the helicopter object. The physics carries the
// helicopter's weight on the skids' colliders and slows them with its contact friction
// once they slide, but that friction works on velocities only, so a helicopter standing
// with its rotor turning creeps away, a few millimetres a second on the level and more on
// a slope. Here each touching contact point is held where it came to rest by a stiff
// spring, up to what static friction gives on the load it carries; pulled harder, it lets
// go and the physics' friction alone acts until it has stopped again.
//
// The load is the weight less what the air carries: the rotor's lift along its axis and
// the ground effect, as the flight model last applied them. A helicopter light on its
// skids therefore slides easily, as it should; one with the lever down stays put.
//
// Per fixed step: no ray of its own while the flight model's look down finds nothing
// near; one per contact point near the ground; no allocation.

#include <vector>

#include "engine/core/Vec3.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
class RigidBody;
class Transform;
}  // namespace engine

namespace Kestrel::HelicopterSimulation {

class FlightControlsPhysicsController;

class Skids : public engine::Component {
public:
    // The skids' toes and heels, at the bottom of the skids.
    std::vector<engine::Ref<engine::Transform>> contactPoints;
    engine::LayerMask groundLayers = engine::LayerMask::none();
    // The skids' side of the static friction; the ground collider's material gives the
    // other, combined as the physics combines frictions (the geometric mean).
    float staticFriction = 0.8f;
    float contactDistance = 0.05f;  // m above the ground that still counts as touching

    void start() override;
    void fixedUpdate() override;

    // As found in the last fixed step.
    int touchingPoints() const { return touching_; }
    bool onGround() const { return touching_ > 0; }
    float load() const { return load_; }  // N the ground carries
    bool sliding() const { return sliding_; }

    static void reflect(engine::Reflector<Skids>& r);

private:
    struct Contact {
        bool touching = false;
        bool anchored = false;
        engine::Vec3 anchor;  // world point where it holds
        engine::Vec3 normal;
        float friction = 0;  // combined static coefficient
    };
    float groundLoad(const engine::RigidBody& body, engine::Vec3 normal) const;
    void release();

    engine::Ref<engine::RigidBody> rb_;
    engine::Ref<FlightControlsPhysicsController> model_;
    std::vector<Contact> contacts_;  // one per contact point, sized when it starts
    float reach_ = 0;                // m from the hub (or the origin) to the farthest point
    int touching_ = 0;
    float load_ = 0;
    bool sliding_ = false;
};

}  // namespace Kestrel::HelicopterSimulation
