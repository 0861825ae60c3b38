#pragma once
// The guns the store sells, in page order: what each costs and the saved keys that say it
// is owned and carried. The store, its pages' cards and the built-in player read this.

#include <array>
#include <string_view>

#include "game/PrefKeys.h"

namespace storegun {

struct Entry {
    std::string_view name;
    std::string_view ownedKey;
    int price;
    std::string_view carryKey;
};

inline constexpr std::array<Entry, 4> kGuns{{
    {"Shotgun", prefkeys::kOwnsShotgun, 15000, prefkeys::kCarryShotgun},
    {"AK-47", prefkeys::kOwnsAk47, 10000, prefkeys::kCarryAk47},
    {"M4", prefkeys::kOwnsM4, 7500, prefkeys::kCarryM4},
    {"Sniper rifle", prefkeys::kOwnsSniper, 5000, prefkeys::kCarrySniper},
}};

inline constexpr int kShotgun = 0, kAk47 = 1, kM4 = 2, kSniper = 3;

}  // namespace storegun
