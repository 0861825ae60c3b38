#pragma once
// The hunting levels as the game lays them out: what each level button of the menu
// starts, which animal group a level wakes, and the kill target the next level gets.
// The menu and the command line both start levels from here, so that a level started
// directly plays like the same level reached by playing through.

#include <optional>
#include <span>
#include <string>

// What one level button hands to the hunting scene.
struct LevelChoice {
    int level;        // becomes mainmenu::currentlevel
    int killTarget;   // becomes mainmenu::totalEnemy_
    int environment;  // becomes mainmenu::environmentNumber
};

// The ordinary chain goes on to the next level while the level is at most this.
inline constexpr int kLastChainedLevel = 17;
// So the chain ends with this level.
inline constexpr int kLastLevel = kLastChainedLevel + 1;
// The two stages of the challenge hunt.
inline constexpr int kChallengeFirstStage = -1;
inline constexpr int kChallengeSecondStage = -2;

// The menu's level buttons in button order: button i is levelChoices()[i]. Button i
// unlocks once level i is completed, so the challenge hunt opens after the last level.
std::span<const LevelChoice> levelChoices();

// The button that starts this level, or null when no button does.
const LevelChoice* findLevelChoice(int level);

// What is wrong with a level number no button starts: names it and the ones there are.
std::string noSuchLevel(int level);

// Sets the menu's statics as that level's button would. Empty when done; otherwise a
// message naming the level and the ones there are, and nothing is changed.
[[nodiscard]] std::optional<std::string> applyLevelChoice(int level);

// The animal group (index into the level controller's enemies and Loins) a level
// wakes; -1 when the level wakes none.
int animalGroupForLevel(int level);

// The kill target nextlevel gives the level after `finished`; some levels keep the
// target they started with, `currentTarget`.
int nextLevelTarget(int finished, int currentTarget);
