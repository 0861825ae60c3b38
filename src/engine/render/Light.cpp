/*
 * Lists Light's fields for reflection and pairs each light type with its name.
 */
#include "engine/render/Light.h"

#include "engine/io/Reflect.h"

namespace engine {

// The unnamed argument only picks the overload; the table is static so that the returned span
// stays valid.
static std::span<const EnumName<LightType>> enumNames(LightType) {
    static const EnumName<LightType> names[] = {
        {"Directional", LightType::Directional},
        {"Point", LightType::Point},
        {"Spot", LightType::Spot},
    };
    return names;
}

void Light::reflect(Reflector<Light>& r) {
    r.field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle);
}

}  // namespace engine
