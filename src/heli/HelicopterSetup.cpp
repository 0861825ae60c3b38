/*
 * Lists the fields of the flight model's parameter records under the names that scene files use.
 * Each record describes itself, so a component that holds one needs to name only the record.
 */
#include "heli/HelicopterSetup.h"

#include "engine/scene/Transform.h"
#include "heli/HeliCodec.h"

namespace Kestrel {

using Setup = HelicopterSetup;

void Setup::GroundEffectParameters::reflect(engine::RecordReflector<GroundEffectParameters>& r) {
    r.field("a", &GroundEffectParameters::a).field("b", &GroundEffectParameters::b);
}

void Setup::VortexRingStatePerameters::reflect(
    engine::RecordReflector<VortexRingStatePerameters>& r) {
    r.field("verticalSpeed", &VortexRingStatePerameters::verticalSpeed)
        .field("horizontalSpeed", &VortexRingStatePerameters::horizontalSpeed)
        .field("E2", &VortexRingStatePerameters::E2)
        .field("E4", &VortexRingStatePerameters::E4);
}

void Setup::dragInfo::reflect(engine::RecordReflector<dragInfo>& r) {
    r.field("dragCoefficient", &dragInfo::dragCoefficient)
        .field("sectionArea", &dragInfo::sectionArea);
}

// The position is required because the centre-of-mass sum skips a tank without one while the total
// weight still counts its fuel, which would draw the centre towards the object's origin.
void Setup::fuelTank::reflect(engine::RecordReflector<fuelTank>& r) {
    r.field("fuelQuantity", &fuelTank::fuelQuantity)
        .field("fuelCapacity", &fuelTank::fuelCapacity)
        // Its weight has to act somewhere: the centre of mass visits every tank.
        .field("fuelTankPosition", &fuelTank::fuelTankPosition)
        .required("fuelTankPosition");
}

}  // namespace Kestrel
