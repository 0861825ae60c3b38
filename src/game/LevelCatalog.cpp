#include "game/LevelCatalog.h"

#include <array>

#include "engine/core/Format.h"
#include "game/mainmenu.h"

namespace {

// Level 1 is short so that a new player wins soon; from level 2 the targets follow the
// next-level table, and the late levels keep the last step of it. The landscapes come
// in blocks of six so that each is seen for a while before the next.
constexpr std::array<LevelChoice, 19> kChoices = {{
    {1, 10, 0},
    {2, 13, 0},
    {3, 15, 0},
    {4, 15, 0},
    {5, 17, 0},
    {6, 20, 0},
    {7, 20, 1},
    {8, 22, 1},
    {9, 22, 1},
    {10, 25, 1},
    {11, 25, 1},
    {12, 25, 1},
    {13, 25, 2},
    {14, 25, 2},
    {15, 25, 2},
    {16, 25, 2},
    {17, 25, 2},
    {18, 25, 2},
    // The challenge hunt: fewer, tougher kills on a surprise landscape.
    {kChallengeFirstStage, 5, 2},
}};

// Kept means "the finished level's own target"; the rows are levels 1 to 10.
constexpr int kKept = -1;
constexpr std::array<int, 10> kNextTargets = {13, 15, kKept, 17, 20, 20, 22, 22, 25, 25};

}  // namespace

std::span<const LevelChoice> levelChoices() { return kChoices; }

const LevelChoice* findLevelChoice(int level) {
    for (const LevelChoice& c : kChoices)
        if (c.level == level) return &c;
    return nullptr;
}

std::string noSuchLevel(int level) {
    return "no level " + engine::formatInt(level) + ": the levels are 1 to " +
           engine::formatInt(kLastLevel) + " and " + engine::formatInt(kChallengeFirstStage) +
           " for the challenge hunt";
}

std::optional<std::string> applyLevelChoice(int level) {
    const LevelChoice* c = findLevelChoice(level);
    if (!c) return noSuchLevel(level);
    mainmenu::currentlevel = c->level;
    mainmenu::totalEnemy_ = c->killTarget;
    mainmenu::environmentNumber = c->environment;
    return std::nullopt;
}

int animalGroupForLevel(int level) {
    if (level < 1 || level > 10) return -1;
    // Levels 9 and 10 hunt the same herd.
    return level == 10 ? 8 : level - 1;
}

int nextLevelTarget(int finished, int currentTarget) {
    if (finished < 1 || finished > static_cast<int>(kNextTargets.size())) return currentTarget;
    const int next = kNextTargets[static_cast<std::size_t>(finished - 1)];
    return next == kKept ? currentTarget : next;
}
