#pragma once
// A built-in player for the hunting levels, for checking the game end to end without
// a person at the keyboard. It plays as a person would: it only reads what is on show
// (the animals, the crosshair, the panels and their labels) and only acts through the
// input feed, as the autoplay source. It turns toward the nearest living animal with
// the mouse, fires when the crosshair is on one, and clicks Next on the win panel
// (Restart on the fail panel). It tells the log about level starts, kills and results.
// Started at the menu it first visits the gun store (StoreVisit), then plays level 1 and
// goes home. In a level where it carries the sniper rifle it switches to it with the Gun
// key and hunts through the scope.

#include <string>
#include <unordered_map>
#include <vector>

#include "autoplay/StoreVisit.h"
#include "autoplay/UiClicker.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"

class gamecontroller;
namespace engine {
class SceneObject;
}

class HuntAutoplay : public engine::RuntimeService {
public:
    // Mouse pixels per degree of error fed each frame: below 1/(pixel-to-degree factor),
    // so the view settles onto a target instead of swinging past it.
    float turnGain = 0.6f;
    // Frames the crosshair may rest on a target and meet something else before that
    // target counts as hidden (behind a rise or a rock) and the next one is tried.
    int hiddenAfterFrames = 30;
    // After winning this level the player goes home instead of on; 0 never.
    int homeAfterLevel = 0;
    // When the level sequence ends back at the menu the run is over: quit, exit code 0.
    bool quitAtMenu = true;
    // Met at the menu before any level, it visits the store and starts level 1 from there.
    bool shopAtMenu = true;

    // The levels won so far, in order.
    const std::vector<int>& levelsWon() const { return won_; }

    // Before the frame's updates, so the gun and the buttons see this frame's presses (a
    // press fed after the frame would lose its edge); the view turns in the next frame.
    void beforeUpdate(engine::Runtime& rt) override;

private:
    void watchLevel(engine::Runtime& rt, gamecontroller& level);
    void hunt(engine::Runtime& rt);
    // Takes the sniper rifle out and looks through its scope, one press a frame; true while
    // that is under way (no shooting meanwhile).
    bool takeScopedSniper(engine::Runtime& rt);
    void tellWeapons();
    // One click per result on the labelled button of `panel`: true once it has landed
    // (or there is no such button, so it is not tried over and over).
    bool clickOnce(engine::Runtime& rt, engine::SceneObject& panel, const std::string& label);
    void setFire(engine::Runtime& rt, bool down);
    float degreesPerPixel(engine::Runtime& rt, const char* axis, float walkerSensitivity) const;

    engine::Ref<gamecontroller> level_;
    int levelNumber_ = 0;
    int kills_ = 0;
    int weaponKills_ = 0;
    bool resultTold_ = false;
    autoplay::UiClicker clicker_;
    autoplay::StoreVisit store_;
    // A key or the zoom button held for one frame, let go in the next.
    int keyHeld_ = 0;
    bool zoomHeld_ = false;
    int gunPresses_ = 0;
    bool scopeTold_ = false;
    // One click per result: a button that leads nowhere is not pressed over and over.
    bool clicked_ = false;
    bool played_ = false;
    std::vector<int> won_;
    bool nextPending_ = false;
    bool fireDown_ = false;
    // Frames a target has had the crosshair on it without a clear line; by object.
    std::unordered_map<const engine::SceneObject*, int> hidden_;
};
