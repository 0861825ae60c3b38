/*
 * Turns the flight model's ground-effect lift into a dust strength from 0 to 1, which sets the
 * emission rate and decides whether the emitter runs at all. Above the threshold, the particle
 * system is moved straight down from the hub to the ground and turned to face along the ground
 * normal.
 */
#include "heli/RotorDust.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Quat.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "heli/FlightControlsPhysicsController.h"

void RotorDust::lateUpdate() {
    engine::ParticleSystem* ps = dust.get();
    if (!ps) return;
    const Kestrel::HelicopterSimulation::FlightControlsPhysicsController* fc = flightControls.get();
    strength_ = 0;
    // An infinite or NaN ground distance leaves the strength at 0, since it would otherwise end up
    // in the emitter's position. With the default 2500 N, a push of 1250 N gives 0.5, so 45 of the
    // default 90 particles a second.
    if (fc && std::isfinite(fc->groundDistance) && fullDustLift > 0)
        strength_ = engine::math::clamp01(fc->groundEffectLift / fullDustLift);
    if (strength_ < minStrength) {
        // What is already in the air settles on its own.
        ps->emitting = false;
        return;
    }
    // The flight model's ray starts at the hub, or at the centre of mass without one.
    engine::Vec3 start = fc->transform().position();
    if (const engine::Transform* hub = fc->mainRotorTransform.get()) {
        start = hub->position();
    } else if (const engine::RigidBody* body = fc->rb.get()) {
        start = body->worldCenterOfMass();
    }
    const engine::Vec3 normal = fc->groundNormal;
    // Any hint will do that is not along the normal itself.
    const engine::Vec3 hint =
        std::fabs(normal.z) < 0.9f ? engine::Vec3::forward() : engine::Vec3::up();
    // The distance is taken off along world y, so it must start from the same point the flight
    // model measured from.
    ps->transform().setPosition(start - engine::Vec3{0, fc->groundDistance, 0});
    ps->transform().setRotation(engine::Quat::lookRotation(normal, hint));
    ps->emissionRate = maxEmissionRate * strength_;
    ps->emitting = true;
}

void RotorDust::reflect(engine::Reflector<RotorDust>& r) {
    r.field("flightControls", &RotorDust::flightControls)
        .field("dust", &RotorDust::dust)
        .field("fullDustLift", &RotorDust::fullDustLift, engine::valid::positive)
        .field("maxEmissionRate", &RotorDust::maxEmissionRate, engine::valid::notNegative)
        .field("minStrength", &RotorDust::minStrength, [](float v) -> std::string {
            // NaN fails both comparisons, so it gets the message too.
            return v >= 0 && v <= 1 ? "" : "must be from 0 to 1";
        });
}
