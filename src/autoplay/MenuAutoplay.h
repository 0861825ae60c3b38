#pragma once
// A built-in player for the way from launch to a level and back, by clicks alone: it
// waits out the splash, chooses the first animal and level 1 in the menu, wins level 1
// (the hunter plays it), takes the next level, wins level 2, goes home, and checks that
// the level 3 button now takes a press. It tells the log each step and quits with exit
// code 0 only when every step happened, 1 when one did not in its time.

#include <string>

#include "autoplay/HuntAutoplay.h"
#include "autoplay/UiClicker.h"
#include "engine/scene/Runtime.h"

class MenuAutoplay : public engine::RuntimeService {
public:
    enum class Phase {
        Splash,
        Menu,
        ChooseHunt,
        ChooseAnimal,
        ChooseLevel,
        Hunting,
        BackHome,
        ReopenHunt,
        ReopenAnimal,
        CheckLevel3,
        Done,
    };

    // Real seconds a menu step may take before the run is judged failed; the hunting
    // levels get huntSeconds together.
    float stepSeconds = 60;
    float huntSeconds = 1200;
    // Real seconds a screen is looked at before its button is clicked, as a person reads it.
    float lookSeconds = 2;

    MenuAutoplay();

    void beforeUpdate(engine::Runtime& rt) override;

    Phase phase() const { return phase_; }
    static const char* phaseName(Phase p);

private:
    void play(engine::Runtime& rt);
    // Clicks the labelled button; true once the click has landed.
    bool click(engine::Runtime& rt, const char* label);
    // One numbered line of the run's account.
    void say(const std::string& line);
    void next(engine::Runtime& rt, Phase p, const std::string& line);
    void fail(engine::Runtime& rt, const std::string& why);

    Phase phase_ = Phase::Splash;
    int step_ = 0;
    double phaseStarted_ = 0;
    double splashSeen_ = -1;
    // When the button now wanted was first on show; -1 while it is not.
    double buttonSeen_ = -1;
    HuntAutoplay hunter_;
    autoplay::UiClicker clicker_;
};
