#pragma once
// A camera that flies behind a target: it keeps `distance` behind and `height` above
// it along the target's level heading, eases towards that spot, and looks at a point
// a little above the target. Runs after the frame's updates, once the target moved.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
class Transform;
}  // namespace engine

class ChaseCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float distance = 16;     // m behind
    float height = 5;        // m above
    float lookAbove = 1.5f;  // m above the target's origin
    float followRate = 3;    // per second; 0 snaps

    void start() override;
    void lateUpdate() override;

    static void reflect(engine::Reflector<ChaseCamera>& r);

private:
    void follow(float factor);
};
