#pragma once
// Which house a door leads into; the game manager picks the spawn point in the house
// scene by it.

#include <cstdint>

enum class HouseTypesEnum : std::int32_t { BigHouse = 0, MedHouse = 1, SmallHouse = 2 };
