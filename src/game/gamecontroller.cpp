/*
 * Runs one hunting level from scene load to its end. The menu's static values choose the landscape
 * in awake and the kill target and animal group in start; after that update polls iswin and
 * isLevelFail, shows the matching panel and refreshes the readouts. The panel buttons lead to
 * restart, nextlevel and home, which set isNext and, in nextlevel, the menu's statics before they
 * load a scene, because the next controller reads them as it wakes. Objects the scene lacks are
 * logged and skipped.
 */
#include "game/gamecontroller.h"

#include <algorithm>

#include "ads/DemoScripty.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/io/Reflect.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameScenes.h"
#include "game/LevelCatalog.h"
#include "game/PrefKeys.h"
#include "game/mainmenu.h"
#include "kit/FPSPlayer.h"
#include "kit/WeaponBehavior.h"

using engine::formatInt;

namespace {

// Positions in main_menu. LevelPauseKey.cpp holds the same three numbers, so a change of the
// panels' order has to be made in both places.
constexpr std::size_t kWinPanel = 0;
constexpr std::size_t kFailPanel = 1;
constexpr std::size_t kPausePanel = 2;
// The player always starts on the same spot; the other positions are left over from
// earlier layouts of the scene.
constexpr std::size_t kStartPosition = 20;
// The random landscape is one of these entries of environments.
constexpr int kFirstRandomEnvironment = 2;
constexpr int kLastRandomEnvironment = 4;
// Divides hitPoints for the health slider: 45 hit points set it to 0.45.
constexpr float kFullHealth = 100;

// The ad manager may not be up yet (its scene has not started it); then there is
// simply no ad.
void requestInterstitial() {
    if (DemoScripty::ins) DemoScripty::ins->GameOver();
}

// Reads the saved value at each call, and only exactly 1 counts as hunted.
bool lionHunted() { return engine::Prefs::getInt(prefkeys::kLion) == 1; }

void setText(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

void gamecontroller::awake() {
    isStartNow = isNext;
    // A level reached by nextlevel goes straight on; one from the menu waits for its start
    // button.
    if (gameplay) gameplay->setActive(!isNext);
    chooseEnvironment();
    requestInterstitial();
}

void gamecontroller::chooseEnvironment() {
    switch (mainmenu::environmentNumber) {
        case 0:
            setShown(entry(environments, 0, "environments"), true);
            setShown(entry(environments, 1, "environments"), false);
            break;
        case 1:
            setShown(entry(environments, 0, "environments"), false);
            setShown(entry(environments, 1, "environments"), true);
            break;
        // Draws entry 2, 3 or 4; the upper bound is exclusive, hence the + 1. Just entries 0 and 1
        // are hidden here, so the scene has to start with 2 to 4 hidden or two landscapes would
        // show at once.
        case 2: {
            const int r =
                engine::Random::range(kFirstRandomEnvironment, kLastRandomEnvironment + 1);
            // Players report a landscape by its number, so the pick goes to the log.
            engine::Log::write(formatInt(r));
            setShown(entry(environments, static_cast<std::size_t>(r), "environments"), true);
            setShown(entry(environments, 0, "environments"), false);
            setShown(entry(environments, 1, "environments"), false);
            break;
        }
        default:
            // A number the menu has no landscape for keeps what the scene shows and brings
            // up the extra touch buttons instead.
            for (std::size_t i = 1; i < touchControlButtons.size(); ++i)
                setShown(entry(touchControlButtons, i, "touchControlButtons"), true);
            break;
    }
}

void gamecontroller::start() {
    justonceads = true;
    setShown(required(gameplayold, "gameplayold"), true);
    if (gameplay) gameplay->setActive(true);
    instance = this;
    // Both flags are reflected fields that a scene can carry set, so they are cleared before the
    // first update acts on them.
    iswin = false;
    isLevelFail = false;
    // Needed after nextlevel, which reloads the scene while time is still stopped from the win.
    engine::Time::setTimeScale(1);
    // The readout uses this copy, so it does not change when nextlevel writes the following
    // level's target into the static.
    total_ = mainmenu::totalEnemy_;
    // Level 3 gives group 2, and levels 9 and 10 both give 8. From level 11 on, and in the
    // challenge hunt, the result is -1 and no group is woken here.
    const int group = animalGroupForLevel(mainmenu::currentlevel);
    if (group >= 0) {
        const auto g = static_cast<std::size_t>(group);
        setShown(entry(enemies, g, "enemies"), true);
        // Loins runs parallel to enemies: the same index gives the lions that belong to the group.
        if (lionHunted()) setShown(entry(Loins, g, "Loins"), true);
    }
    placePlayer();
}

// Needs at least 21 entries in playerPosition. With a shorter list the lack is logged and the
// player stays where the scene put it.
void gamecontroller::placePlayer() {
    engine::SceneObject* p = required(player, "player");
    engine::SceneObject* spot = entry(playerPosition, kStartPosition, "playerPosition");
    if (p && spot) p->transform().setPosition(spot->transform().position());
}

void gamecontroller::update() {
    // The win call clears iswin, so this block runs once for each time the flag is set, and with
    // it the saving and the ad request of level_complete.
    if (iswin) {
        showPlayLayers(false);
        engine::Time::setTimeScale(0);
        win();
        level_complete();
    }
    // Not an else: a death in the frame of the win still fails the level, and the fail
    // panel is what stays up.
    if (isLevelFail) {
        // Nothing here clears isLevelFail, so this repeats on every update until a new level
        // starts. That is why fail must stay harmless when called again with its panel already up.
        showPlayLayers(false);
        fail();
        engine::Time::setTimeScale(0);
    }
    refreshHud();
}

// Runs on every update, also under a panel. Without a weapon or player instance the readouts that
// depend on it keep their last value.
void gamecontroller::refreshHud() {
    WeaponBehavior* weapon = WeaponBehavior::instance.get();
    if (lionHunted() && weapon) {
        if (!eneniescounter) report("'eneniescounter' is not set");
        setText(eneniescounter,
                formatInt(weapon->counter) + " / " + formatInt(mainmenu::currentlevel));
    }
    // The slider works from 0 to 1, so the hit points are scaled down by full health.
    if (FPSPlayer* p = FPSPlayer::instance.get()) {
        if (healthslider) {
            healthslider->setValue(p->hitPoints / kFullHealth);
        } else {
            report("'healthslider' is not set");
        }
    }
    if (!totalcount) report("'totalcount' is not set");
    setText(totalcount, formatInt(total_));
    if (weapon) {
        if (!score) report("'score' is not set");
        if (!countenemies) report("'countenemies' is not set");
        setText(score, formatInt(weapon->killed_));
        setText(countenemies, formatInt(weapon->Add));
    }
}

void gamecontroller::StrtaingFunctionOnGame() { isStartNow = true; }

// Leaves the win panel as the only one that can be up: every other entry of main_menu is hidden,
// including an open pause panel.
void gamecontroller::win() {
    for (std::size_t i = 0; i < main_menu.size(); ++i) {
        engine::SceneObject* panel = entry(main_menu, i, "main_menu");
        if (!panel) continue;
        if (i != kWinPanel) {
            panel->setActive(false);
            continue;
        }
        if (!panel->activeSelf() &&
            (mainmenu::currentlevel != 1 || WeaponBehavior::DieCount == 1)) {
            panel->setActive(true);
            engine::Time::setTimeScale(0);
        }
    }
    // Ends the win for update; left set, the level would be completed again on the next frame.
    iswin = false;
    justonceads = false;
}

// Challenge stages have negative numbers, so winning one leaves the saved level as it is.
void gamecontroller::level_complete() {
    setShown(entry(main_menu, kWinPanel, "main_menu"), true);
    // The latest level won, not the best: the menu unlocks up to it.
    if (mainmenu::currentlevel >= 1)
        engine::Prefs::setInt(prefkeys::kLionsLevelOpen, mainmenu::currentlevel);
    requestInterstitial();
}

void gamecontroller::fail() {
    for (std::size_t i = 0; i < main_menu.size(); ++i) {
        engine::SceneObject* panel = entry(main_menu, i, "main_menu");
        if (!panel) continue;
        if (i != kFailPanel) {
            panel->setActive(false);
            continue;
        }
        // Already up means an earlier call did the work, so repeated calls pass over it.
        if (!panel->activeSelf()) {
            justonceads = false;
            engine::Time::setTimeScale(0);
            panel->setActive(true);
        }
    }
    // The loop never reaches a fail panel the list is too short for; this call is made just for
    // the log message it causes.
    if (main_menu.size() <= kFailPanel) entry(main_menu, kFailPanel, "main_menu");
    // Drops a win still waiting, so that the next update does not put the win panel over the fail
    // panel.
    iswin = false;
}

// The pause panel's active state is also what LevelPauseKey reads to tell whether Escape should
// resume.
void gamecontroller::pause() {
    showPlayLayers(false);
    engine::Time::setTimeScale(0);
    setShown(entry(main_menu, kPausePanel, "main_menu"), true);
    requestInterstitial();
}

void gamecontroller::resume() {
    showPlayLayers(true);
    engine::Time::setTimeScale(1);
    setShown(entry(main_menu, kPausePanel, "main_menu"), false);
}

// Level, target and landscape stay in the menu's statics, so the reload brings the same level
// back. With isNext false it waits for its start button again.
void gamecontroller::restart() {
    isNext = false;
    showPlayLayers(true);
    engine::Time::setTimeScale(1);
    engine::Scenes::reload();
}

// Levels 1 to 17 go on to the next number, -1 goes on to -2, and 18 and -2 end in the menu. The
// level is read once at the top, so the branches test the finished level even after the static has
// moved on.
void gamecontroller::nextlevel() {
    const int level = mainmenu::currentlevel;
    if (level >= 1 && level <= kLastChainedLevel) {
        showPlayLayers(true);
        // Looked up by the finished level: after level 1 the target becomes 13, while after level
        // 3 the current one is kept.
        mainmenu::totalEnemy_ = nextLevelTarget(level, mainmenu::totalEnemy_);
        isNext = true;
        mainmenu::currentlevel = level + 1;
        engine::Scenes::reload();
    } else if (level == kChallengeFirstStage) {
        // Only the level number changes for the second stage; the kill target and landscape carry
        // over from the first.
        isNext = true;
        showPlayLayers(true);
        mainmenu::currentlevel = kChallengeSecondStage;
        engine::Scenes::reload();
    } else if (level > kLastChainedLevel || level == kChallengeSecondStage) {
        showPlayLayers(true);
        isNext = false;
        // The menu then opens on level selection, ready for the next hunt.
        engine::Prefs::setInt(prefkeys::kLevelsMenu, 1);
        engine::Scenes::load(kMenuSceneIndex);
    }
    // Level 0 or below the challenge hunt: not a level anything can follow; stay here.
    requestInterstitial();
}

void gamecontroller::home() {
    showPlayLayers(true);
    // Otherwise a level picked later from the menu would start as if nextlevel had led to it.
    isNext = false;
    engine::Scenes::load(kStartupSceneIndex);
}

// The two layers switch together, but only gameplayold is logged when it is not set; gameplay is
// optional.
void gamecontroller::showPlayLayers(bool shown) {
    setShown(required(gameplayold, "gameplayold"), shown);
    if (gameplay) gameplay->setActive(shown);
}

// Gives null both for an index past the end and for an entry that is not set, each with its own
// log message. Since setShown ignores null, callers can pass the result straight on.
engine::SceneObject* gamecontroller::entry(const ObjectList& list, std::size_t i,
                                           const char* field) {
    if (i >= list.size()) {
        report("'" + std::string(field) + "' has no entry " + formatInt(static_cast<long long>(i)) +
               " (it has " + formatInt(static_cast<long long>(list.size())) + ")");
        return nullptr;
    }
    engine::SceneObject* o = list[i].get();
    if (!o)
        report("'" + std::string(field) + "' entry " + formatInt(static_cast<long long>(i)) +
               " is not set");
    return o;
}

engine::SceneObject* gamecontroller::required(const ObjectRef& ref, const char* field) {
    if (!ref) report("'" + std::string(field) + "' is not set");
    return ref.get();
}

void gamecontroller::setShown(engine::SceneObject* object, bool shown) {
    if (object) object->setActive(shown);
}

// A scene that lacks what the level needs is reported once per level, not every frame.
void gamecontroller::report(const std::string& what) {
    // The whole text is the key, so a message must not contain a value that changes from frame to
    // frame, or the list and the log would grow on every update.
    if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
    reported_.push_back(what);
    engine::Log::write("gamecontroller on '" + name() + "': " + what);
}

void gamecontroller::reflect(engine::Reflector<gamecontroller>& r) {
    // No field is marked required, so a scene with gaps still loads and the gaps show up through
    // report when the level first needs the object.
    r.field("healthslider", &gamecontroller::healthslider)
        .field("iswin", &gamecontroller::iswin)
        .field("isLevelFail", &gamecontroller::isLevelFail)
        .field("main_menu", &gamecontroller::main_menu)
        .field("enemies", &gamecontroller::enemies)
        .field("player", &gamecontroller::player)
        .field("playerPosition", &gamecontroller::playerPosition)
        .field("totalcount", &gamecontroller::totalcount)
        .field("score", &gamecontroller::score)
        .field("countenemies", &gamecontroller::countenemies)
        .field("bonus", &gamecontroller::bonus)
        .field("Loins", &gamecontroller::Loins)
        .field("gameplay", &gamecontroller::gameplay)
        .field("tutEnemies", &gamecontroller::tutEnemies)
        .field("gameplayold", &gamecontroller::gameplayold)
        .field("justonceads", &gamecontroller::justonceads)
        .field("environments", &gamecontroller::environments)
        .field("touchControlButtons", &gamecontroller::touchControlButtons)
        .field("tutorials", &gamecontroller::tutorials)
        .field("eneniescounter", &gamecontroller::eneniescounter)
        .field("animalInfo", &gamecontroller::animalInfo)
        .field("animalName", &gamecontroller::animalName)
        .field("isStartNow", &gamecontroller::isStartNow)
        .method("StrtaingFunctionOnGame", &gamecontroller::StrtaingFunctionOnGame)
        .method("win", &gamecontroller::win)
        .method("level_complete", &gamecontroller::level_complete)
        .method("fail", &gamecontroller::fail)
        .method("pause", &gamecontroller::pause)
        .method("resume", &gamecontroller::resume)
        .method("restart", &gamecontroller::restart)
        .method("nextlevel", &gamecontroller::nextlevel)
        .method("home", &gamecontroller::home);
}
