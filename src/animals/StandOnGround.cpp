#include "animals/StandOnGround.h"

#include "engine/io/Reflect.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Terrain.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

engine::Terrain* StandOnGround::ground() {
    engine::Terrain* t = ground_.get();
    if (t && t->isActiveAndEnabled()) return t;
    t = world().findObjectOfType<engine::Terrain>();
    ground_ = t;
    return t;
}

void StandOnGround::lateUpdate() {
    const float dt = engine::Time::deltaTime();
    if (!(dt > 0)) return;
    const engine::Terrain* t = ground();
    if (!t) return;  // no landscape: it stays where its behaviour put it
    engine::Transform& self = transform();
    engine::Vec3 at = self.position();
    const float floor = t->sampleHeight(at);
    if (at.y > floor) {
        // The same fall a body under gravity makes, over this frame.
        const float g = -engine::Physics::gravity().y;
        const float drop = (fallSpeed_ + 0.5f * g * dt) * dt;
        fallSpeed_ += g * dt;
        at.y = at.y - drop > floor ? at.y - drop : floor;
        if (at.y == floor) fallSpeed_ = 0;
    } else if (at.y < floor) {
        fallSpeed_ = 0;
        at.y = floor;
    } else {
        fallSpeed_ = 0;
        return;  // standing already: no move for the physics world to take in
    }
    self.setPosition(at);
}

void StandOnGround::reflect(engine::Reflector<StandOnGround>&) {}
