#pragma once
// Scene-file names of the game's enumerations. Only reflect() implementations include
// this, so that game headers stay free of the codec machinery.

#include <span>

#include "engine/io/Codec.h"
#include "game/HouseTypesEnum.h"

// Scenes may write a house type by name ("MedHouse") or by its number (1).
inline std::span<const engine::EnumName<HouseTypesEnum>> enumNames(HouseTypesEnum) {
    static const engine::EnumName<HouseTypesEnum> names[] = {
        {"BigHouse", HouseTypesEnum::BigHouse},
        {"MedHouse", HouseTypesEnum::MedHouse},
        {"SmallHouse", HouseTypesEnum::SmallHouse},
    };
    return names;
}
