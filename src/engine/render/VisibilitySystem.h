#pragma once
// Once a frame, after lateUpdate(), works out which renderers some enabled camera
// sees (in its view and on a layer it draws) and tells their objects when that changes
// (onBecameVisible / onBecameInvisible on the components that override them). Game code uses it to
// wake animals near the player's view and to let hidden ones idle cheaply.

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"

namespace engine {

class MeshRenderer;

class VisibilitySystem : public RuntimeService {
public:
    // Only enabled renderers on active objects are tested. One that was visible and
    // then is disabled or deactivated turns invisible (and says so), as nothing
    // draws it any more; one destroyed just goes.
    void afterLateUpdate(Runtime& runtime) override;

private:
    std::vector<Ref<MeshRenderer>> visible_;  // as of the last pass
};

}  // namespace engine
