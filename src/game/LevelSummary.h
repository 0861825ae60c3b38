#pragma once
// The level's result in one line for the win and fail panels: the kills, the points they
// earned and the time played, e.g. "Kills 3   Points 750   Time 1:05". It counts the
// hunt's kill events from the level's start, so a kill with any gun counts, and the time
// is game time, so what was spent under the pause panel is left out. It sits on an object
// that stays active through the level (the controller's) and writes into the panels'
// lines, which are hidden until their panel shows.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/HuntEvents.h"

namespace engine {
template <class T>
class Reflector;
}
namespace engine::ui {
class Text;
}

class LevelSummary : public engine::Component {
public:
    // The panels' summary lines.
    std::vector<engine::Ref<engine::ui::Text>> lines;

    void start() override;
    void update() override;

    int kills() const { return kills_; }
    int points() const { return points_; }
    // Game seconds since the level started.
    double seconds() const;
    // The line as the panels show it.
    std::string summary() const;

    static void reflect(engine::Reflector<LevelSummary>& r);

private:
    HuntEventReader events_;
    int kills_ = 0;
    int points_ = 0;
    double startedAt_ = 0;
};
