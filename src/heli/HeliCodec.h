#pragma once
// Scene-file names of the flight model's enumerations. Only reflect() implementations
// include this, so that game headers stay free of the codec machinery.

#include <span>

#include "engine/io/Codec.h"
#include "heli/HelicopterSetup.h"

namespace Kestrel {

// Scenes may write an axis by name ("X") or by its integer (0, 1, 2).
inline std::span<const engine::EnumName<HelicopterSetup::axes>> enumNames(HelicopterSetup::axes) {
    static const engine::EnumName<HelicopterSetup::axes> names[] = {
        {"X", HelicopterSetup::axes::X},
        {"Y", HelicopterSetup::axes::Y},
        {"Z", HelicopterSetup::axes::Z},
    };
    return names;
}

}  // namespace Kestrel
