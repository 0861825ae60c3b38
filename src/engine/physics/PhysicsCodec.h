#pragma once
// Scene-file names of the physics enums and flags. Included only by reflect()
// implementations, so that game headers stay free of the JSON machinery.

#include <span>

#include "engine/io/Codec.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody.h"

namespace engine {

inline std::span<const EnumName<RigidBodyInterpolation>> enumNames(RigidBodyInterpolation) {
    static const EnumName<RigidBodyInterpolation> names[] = {
        {"None", RigidBodyInterpolation::None},
        {"Interpolate", RigidBodyInterpolation::Interpolate},
        {"Extrapolate", RigidBodyInterpolation::Extrapolate}};
    return names;
}

inline std::span<const EnumName<CollisionDetectionMode>> enumNames(CollisionDetectionMode) {
    static const EnumName<CollisionDetectionMode> names[] = {
        {"Discrete", CollisionDetectionMode::Discrete},
        {"Continuous", CollisionDetectionMode::Continuous},
        {"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic},
        {"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative}};
    return names;
}

// Constraints are a list of flag names: ["FreezePositionY", "FreezeRotation"].
bool decodeConstraints(const Json& j, RigidBodyConstraints& v, FieldDecoder& d);

template <>
struct Codec<RigidBodyConstraints> {
    static std::string kind() { return "list of constraint names"; }
    static bool decode(const Json& j, RigidBodyConstraints& v, FieldDecoder& d) {
        return decodeConstraints(j, v, d);
    }
};

// A layer mask as its bits (1 << n is layer n) or as a list of layer numbers 0 to 31.
bool decodeLayerMask(const Json& j, LayerMask& v, FieldDecoder& d);

template <>
struct Codec<LayerMask> {
    static std::string kind() { return "layer bits or list of layers"; }
    static bool decode(const Json& j, LayerMask& v, FieldDecoder& d) {
        return decodeLayerMask(j, v, d);
    }
};

}  // namespace engine
