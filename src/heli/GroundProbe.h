#pragma once
// How near the ground is, for the parts of the helicopter that look for it point by point
// (the skids, the crash rule). The flight model already looks straight down from the hub
// every step for its ground effect, so they take its look first and then send a ray only
// from points the ground may be near: flight away from the ground costs them no ray.

#include "engine/core/Vec3.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Transform;
}

namespace Kestrel::HelicopterSimulation {

class FlightControlsPhysicsController;

// The ground straight below groundProbeOrigin, taken as a plane of the slope found there
// (at most 45 degrees, so that ground rising towards a point off to the side is allowed for).
struct GroundBelow {
    bool found = false;  // within the range asked for
    float distance = 0;  // m below the origin
    float rise = 0;      // tangent of the slope

    // Whether a point `below` metres under the origin and `aside` metres off its vertical
    // may be within `margin` of that ground.
    bool mayReach(float below, float aside, float margin) const {
        return found && distance <= below + aside * rise + margin;
    }
};

// Where the look down starts: the model's hub, or the helicopter's origin without one.
engine::Vec3 groundProbeOrigin(const FlightControlsPhysicsController* model,
                               const engine::Transform& helicopter);

// The ground within `range` metres below groundProbeOrigin: the model's last look when it
// reached as far and saw every layer of `ground` (one step old at most, which callers'
// margins must cover), else a ray of its own.
GroundBelow groundBelow(const FlightControlsPhysicsController* model,
                        const engine::Transform& helicopter, float range, engine::LayerMask ground);

}  // namespace Kestrel::HelicopterSimulation
