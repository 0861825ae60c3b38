#pragma once
// Every key of the player's saved progress, spelled once. The stored files of players
// who already have the game use these exact strings, so they must never change.

#include <array>
#include <string_view>

namespace prefkeys {

// Number of the level most recently completed; unlocks the level buttons up to it.
inline constexpr std::string_view kLionsLevelOpen = "lionslevelopen";
// 1: the next menu start opens on level selection instead of the title.
inline constexpr std::string_view kLevelsMenu = "levelsmenu";
// Tutorial-done flag; picks the panel the selection path opens on.
inline constexpr std::string_view kLevelOneTut = "levelOneTut";

// 1: that animal is the one hunted.
inline constexpr std::string_view kLion = "lion";
inline constexpr std::string_view kRhinoceros = "rhinoceros";
inline constexpr std::string_view kBear = "bear";
inline constexpr std::string_view kBoar = "boar";
inline constexpr std::string_view kWolf = "wolf";
inline constexpr std::string_view kElephant = "elephant";
inline constexpr std::string_view kStag = "stag";
inline constexpr std::string_view kGazelle = "gazelle";
// By the index the menu's animal buttons pass.
inline constexpr std::array<std::string_view, 8> kAnimalKeys = {
    kLion, kRhinoceros, kBear, kBoar, kWolf, kElephant, kStag, kGazelle};

// The player's points.
inline constexpr std::string_view kTotalPoints = "totalpoints";

// 1: the player owns that gun.
inline constexpr std::string_view kOwnsSniper = "sniper";
inline constexpr std::string_view kOwnsShotgun = "shotgun";
inline constexpr std::string_view kOwnsAk47 = "ak47";
inline constexpr std::string_view kOwnsM4 = "m4";

// 1: that gun goes with the player into the next level.
inline constexpr std::string_view kCarryShotgun = "Gun2";
inline constexpr std::string_view kCarryAk47 = "Gun3";
inline constexpr std::string_view kCarryM4 = "Gun4";
inline constexpr std::string_view kCarrySniper = "Gun5";
// Written 1 at every level start.
inline constexpr std::string_view kCarryStarterGun = "Gun0";

}  // namespace prefkeys
