#pragma once
// The dust the main rotor's downwash raises near the ground. It reads what the flight
// model worked out in its last fixed step (the ground-effect push and how far below the
// hub the ground is) and moves a particle system to the ground under the hub, its +z
// along the ground's normal, emitting the more the harder the air pushes back off the
// ground: nothing high up, or with the rotor stopped.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
class ParticleSystem;
}  // namespace engine

namespace Kestrel::HelicopterSimulation {
class FlightControlsPhysicsController;
}

class RotorDust : public engine::Component {
public:
    engine::Ref<Kestrel::HelicopterSimulation::FlightControlsPhysicsController> flightControls;
    engine::Ref<engine::ParticleSystem> dust;
    // The ground-effect push, N, at which the dust is at its thickest.
    float fullDustLift = 2500;
    // Particles a second at full strength.
    float maxEmissionRate = 90;
    // Below this share of full strength no dust rises at all (a faint haze at altitude
    // would only cost draws).
    float minStrength = 0.03f;

    // 0 to 1: how thick the dust is as of the flight model's last step.
    float strength() const { return strength_; }

    // After the frame's fixed steps and updates: the flight model has looked at the ground.
    void lateUpdate() override;

    static void reflect(engine::Reflector<RotorDust>& r);

private:
    float strength_ = 0;
};
