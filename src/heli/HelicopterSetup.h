#pragma once
// The mark on the helicopter's root object. The cockpit displays find the aircraft by
// this type and take every other flight-model component from the same object. The
// parameter records and the rotor-axis enumeration live here because every part of
// the flight model uses them as field types.

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class R>
class RecordReflector;
class Transform;
}  // namespace engine

namespace Kestrel {

class HelicopterSetup : public engine::Component {
public:
    // Coefficients of the curve that raises rotor thrust close to the ground.
    struct GroundEffectParameters {
        float a = 0;
        float b = 0;

        GroundEffectParameters() = default;
        GroundEffectParameters(float iA, float iB) : a(iA), b(iB) {}
        static void reflect(engine::RecordReflector<GroundEffectParameters>& r);
    };

    // One point of the rotor's loss of efficiency in its own downwash.
    struct VortexRingStatePerameters {
        float verticalSpeed = 0;    // ft/min, negative is a descent
        float horizontalSpeed = 0;  // knots
        float E2 = 0;               // efficiency at twice verticalSpeed
        float E4 = 0;               // efficiency at four times verticalSpeed

        VortexRingStatePerameters() = default;
        VortexRingStatePerameters(float iVspeed, float iHSpeed, float iE2, float iE4)
            : verticalSpeed(iVspeed), horizontalSpeed(iHSpeed), E2(iE2), E4(iE4) {}
        static void reflect(engine::RecordReflector<VortexRingStatePerameters>& r);
    };

    struct dragInfo {
        float dragCoefficient = 0;  // dimensionless
        float sectionArea = 0;      // m^2

        dragInfo() = default;
        dragInfo(float coef, float area) : dragCoefficient(coef), sectionArea(area) {}
        static void reflect(engine::RecordReflector<dragInfo>& r);
    };

    // A new tank is empty and has nowhere for its weight to act until the scene says.
    struct fuelTank {
        float fuelQuantity = 0;  // lb
        float fuelCapacity = 0;  // lb
        engine::Ref<engine::Transform> fuelTankPosition;

        static void reflect(engine::RecordReflector<fuelTank>& r);
    };

    // The local axis a rotor spins about.
    enum class axes : std::int32_t { X = 0, Y = 1, Z = 2 };
};

}  // namespace Kestrel
