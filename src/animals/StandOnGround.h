#pragma once
// Keeps an animal on the ground of the landscape on show, after its behaviour has moved
// it each frame: above the ground it falls (from rest, under gravity), at or below it
// stands on it. This is what a dynamic body resting on the terrain did; the animal's own
// body is kinematic instead, so it costs no contacts with the ground every step (the
// ground is what makes a body's step dear: a box against each triangle under it).

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
class Terrain;
}  // namespace engine

class StandOnGround : public engine::Component {
public:
    // Metres per second it is falling at now; 0 while it stands.
    float fallSpeed() const { return fallSpeed_; }

    void lateUpdate() override;
    static void reflect(engine::Reflector<StandOnGround>& r);

private:
    // The active terrain, looked for again only when it is gone or hidden (another
    // landscape put on show).
    engine::Terrain* ground();

    engine::Ref<engine::Terrain> ground_;
    float fallSpeed_ = 0;
};
