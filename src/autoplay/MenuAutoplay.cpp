/*
 * Drives one scripted run through the menu and two hunting levels as a state machine that gets a
 * turn before each frame's updates. A turn first checks the time limit, then deals with an open
 * ad, and only then acts for the current phase. Menu phases move on when a labelled button shows
 * up or a click on it lands; the hunting phase hands the frame to the hunter and watches its list
 * of won levels grow. A phase change restarts the clock behind the time limit. Success and failure
 * both end in Done and differ in the exit code.
 */
#include "autoplay/MenuAutoplay.h"

#include "engine/core/Format.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "game/GameScenes.h"

namespace {

// The menu's words for the choices this run makes.
constexpr const char* kHuntButton = "Hunt";
constexpr const char* kFirstAnimal = "Lion";
// Labels are compared with a button's whole text, so "1" does not match a button that reads "10".
constexpr const char* kFirstLevel = "1";
constexpr const char* kThirdLevel = "3";
// Level 1 goes on to level 2 by its Next button; level 2 goes home.
constexpr int kLastLevelPlayed = 2;

}  // namespace

MenuAutoplay::MenuAutoplay() {
    hunter_.homeAfterLevel = kLastLevelPlayed;
    // Steps remain after the hunter gets home, so it must not end the run there; the later checks
    // decide the exit code.
    hunter_.quitAtMenu = false;
    // This run makes its own way through the menu.
    hunter_.shopAtMenu = false;
}

const char* MenuAutoplay::phaseName(Phase p) {
    switch (p) {
        case Phase::Splash:
            return "splash";
        case Phase::Menu:
            return "menu";
        case Phase::ChooseHunt:
            return "choose hunt";
        case Phase::ChooseAnimal:
            return "choose animal";
        case Phase::ChooseLevel:
            return "choose level";
        case Phase::Hunting:
            return "hunting";
        case Phase::BackHome:
            return "back home";
        case Phase::ReopenHunt:
            return "reopen hunt";
        case Phase::ReopenAnimal:
            return "reopen animal";
        case Phase::CheckLevel3:
            return "check level 3";
        case Phase::Done:
            return "done";
    }
    // Reached only by a value outside the enum. Without a default case, a compiler that warns
    // about unhandled values can point out a new phase that has no name.
    return "?";
}

void MenuAutoplay::beforeUpdate(engine::Runtime& rt) {
    if (phase_ == Phase::Done || rt.quitRequested()) return;
    const double now = rt.time().unscaledTime;
    // The hunting phase covers both levels and the way home, so it has its own limit. Time spent
    // behind an ad counts too, because the limit is checked before the ad is handled.
    const double limit = phase_ == Phase::Hunting ? huntSeconds : stepSeconds;
    if (now - phaseStarted_ > limit)
        return fail(rt, std::string("nothing happened for ") + engine::formatGeneral(limit) + " s");
    // An ad is in the way of every click; it is closed as a player closes it.
    if (autoplay::closeOpenAd(rt, clicker_)) return;
    play(rt);
}

void MenuAutoplay::play(engine::Runtime& rt) {
    const int scene = rt.scenes().activeScene().index;
    switch (phase_) {
        case Phase::Splash:
            if (scene == kStartupSceneIndex) {
                splashSeen_ = rt.time().unscaledTime;
                next(rt, Phase::Menu, "the splash is up");
            }
            break;
        case Phase::Menu:
            // Waits for the button as well as the scene, so the time logged runs until the menu
            // can be used, not just until its scene is active.
            if (scene == kMenuSceneIndex && autoplay::findButton(rt, kHuntButton))
                next(rt, Phase::ChooseHunt,
                     "the menu is up " +
                         engine::formatFixed(rt.time().unscaledTime - splashSeen_, 1) +
                         " s after the splash");
            break;
        case Phase::ChooseHunt:
            if (click(rt, kHuntButton)) next(rt, Phase::ChooseAnimal, "clicked Hunt");
            break;
        case Phase::ChooseAnimal:
            if (click(rt, kFirstAnimal)) next(rt, Phase::ChooseLevel, "chose the lion");
            break;
        case Phase::ChooseLevel:
            if (click(rt, kFirstLevel)) next(rt, Phase::Hunting, "chose level 1");
            break;
        case Phase::Hunting: {
            // Taken before the hunter's turn, so that a win added during the turn shows as growth
            // and is told once.
            const std::size_t wonBefore = hunter_.levelsWon().size();
            hunter_.beforeUpdate(rt);
            const auto& won = hunter_.levelsWon();
            if (won.size() > wonBefore)
                say("level " + engine::formatInt(won.back()) + " won" +
                    (won.back() < kLastLevelPlayed ? ", taking the next level" : ", going home"));
            // The way home leads through the startup scene. `scene` was read before the hunter's
            // turn, so a change made in that turn is noticed in the next one at the earliest.
            if (won.size() >= 2 && scene == kStartupSceneIndex) {
                // The size test above makes both indexes valid. The order counts: winning level 1
                // twice fails here, although two levels were won.
                if (won[0] != 1 || won[1] != kLastLevelPlayed)
                    return fail(rt, "won levels " + engine::formatInt(won[0]) + " and " +
                                        engine::formatInt(won[1]) + " instead of 1 and 2");
                next(rt, Phase::BackHome, "home: the splash is up again");
            }
            break;
        }
        case Phase::BackHome:
            if (scene == kMenuSceneIndex && autoplay::findButton(rt, kHuntButton))
                next(rt, Phase::ReopenHunt, "back at the menu");
            break;
        case Phase::ReopenHunt:
            if (click(rt, kHuntButton)) next(rt, Phase::ReopenAnimal, "clicked Hunt");
            break;
        case Phase::ReopenAnimal:
            if (click(rt, kFirstAnimal)) next(rt, Phase::CheckLevel3, "chose the lion");
            break;
        case Phase::CheckLevel3:
            // Level 1's button shows the grid is up; level 3's must now take a press.
            if (!autoplay::findButton(rt, kFirstLevel)) break;
            // findButton passes over a button that a press would not reach, so a closed level 3
            // fails at once instead of waiting for the time limit.
            if (!autoplay::findButton(rt, kThirdLevel))
                return fail(rt, "the level 3 button does not take a press");
            next(rt, Phase::Done, "the level 3 button is open");
            engine::Log::write("Menu autoplay: every step happened");
            rt.platform().quit(0);
            break;
        case Phase::Done:
            break;
    }
}

bool MenuAutoplay::click(engine::Runtime& rt, const char* label) {
    // A click takes two turns, and the second only lets go of the pointer. No button is looked up
    // for it, as the button may be off show by then.
    engine::ui::Button* button = clicker_.pressing() ? nullptr : autoplay::findButton(rt, label);
    if (!clicker_.pressing()) {
        if (!button) {  // not on show (yet)
            // A button that goes away before it is pressed gets its full look time again when it
            // returns.
            buttonSeen_ = -1;
            return false;
        }
        const double now = rt.time().unscaledTime;
        if (buttonSeen_ < 0) buttonSeen_ = now;
        // With the default of 2 s, a button first seen at 10.0 s is pressed in the first turn at
        // or after 12.0 s and let go in the next, when this returns true.
        if (now - buttonSeen_ < lookSeconds) return false;
    }
    if (clicker_.click(rt, button) != autoplay::UiClicker::Step::Released) return false;
    // Without this reset the next button's look time would count from when this one was first
    // seen.
    buttonSeen_ = -1;
    return true;
}

void MenuAutoplay::say(const std::string& line) {
    ++step_;
    engine::Log::write("Menu autoplay step " + engine::formatInt(step_) + ": " + line);
}

void MenuAutoplay::next(engine::Runtime& rt, Phase p, const std::string& line) {
    say(line);
    phase_ = p;
    phaseStarted_ = rt.time().unscaledTime;
}

void MenuAutoplay::fail(engine::Runtime& rt, const std::string& why) {
    // The phase is named before it changes, or the log would say that the run failed at "done".
    engine::Log::write("Menu autoplay failed at " + std::string(phaseName(phase_)) + ": " + why);
    phase_ = Phase::Done;
    // Lets go of a press still down, so that the pointer is not left held in the input feed.
    clicker_.cancel(rt);
    rt.platform().quit(1);
}
