// The main menu: its panels, the back key and the back button in each state, the level
// buttons from the saved progress, the animal keys, the sound toggle, sharing and the
// faults a menu scene can have.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/DemoScripty.h"
#include "common/SimFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/Time.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameModule.h"
#include "game/LevelButton.h"
#include "game/PrefKeys.h"
#include "game/ShareApp.h"
#include "game/ShareNetwork.h"
#include "game/mainmenu.h"

namespace {

using nlohmann::json;

// A braced list of key and value pairs becomes a JSON object, so this gives {"ref": id}, a
// reference to a whole scene object.
json ref(const std::string& id) { return {{"ref", id}}; }
// The same for one component of an object, as a Button or LevelButton field needs it.
json ref(const std::string& id, const std::string& component) {
    return {{"ref", id}, {"component", component}};
}

// The defaults are the smallest lists the menu accepts: one panel, sound button, level button or
// animal level fewer and the scene is refused at load, as the last test shows.
struct MenuSceneOptions {
    int panels = 4;
    int soundButtons = 2;
    // Eighteen hunting levels and the challenge hunt, which takes the last button.
    int levelButtons = 19;
    int animalLevels = 6;
    // The level the first grid button starts; 0 leaves "level" out.
    int firstButtonLevel = 1;
};

// Just what the menu switches, each object named as the field entry it is.
std::string menuSceneText(const MenuSceneOptions& o) {
    json objects = json::array();
    // Adds the object and returns a reference to it, so a single call both creates it and fills
    // the menu field that names it.
    auto plain = [&](const std::string& id, bool active = true) {
        objects.push_back({{"id", id}, {"name", id}, {"active", active}});
        return ref(id);
    };
    auto list = [&](const std::string& prefix, int n, bool active) {
        json out = json::array();
        for (int i = 0; i < n; ++i) out.push_back(plain(prefix + std::to_string(i), active));
        return out;
    };
    json fields;
    // Panels and sound buttons load hidden, the animal levels shown. What the menu's start
    // switches is therefore visible as a change: on a fresh install it shows Sound0 and hides
    // AnimalLevel0.
    fields["main_"] = list("Panel", o.panels, false);
    fields["soundButton"] = list("Sound", o.soundButtons, false);
    fields["animalevel"] = list("AnimalLevel", o.animalLevels, true);
    fields["gunselection"] = plain("GunSelection");
    fields["main"] = plain("Main");
    fields["animalbackbutton"] = plain("AnimalBack");
    fields["loading"] = plain("Loading", false);
    fields["networkerror"] = plain("NetworkError");
    fields["lionsbutton"] = json::array();
    for (int i = 0; i < o.levelButtons; ++i) {
        const std::string id = "Level" + std::to_string(i);
        json levelFields = {{"menu", ref("menu", "mainmenu")}};
        // Button i starts level i + 1, so button 5 starts level 6; button 18 gets -1, the
        // challenge hunt. Button 0 takes its level from the options instead, so that a test can
        // give it a bad one.
        const int level = i == 18 ? -1 : i + 1;
        if (i > 0 || o.firstButtonLevel != 0)
            levelFields["level"] = i == 0 ? o.firstButtonLevel : level;
        // The click is wired as scene data, from the Button's onClick to choose on the LevelButton
        // of the same object, so a test that clicks goes through the engine's own button.
        objects.push_back(
            {{"id", id},
             {"name", id},
             {"transform", {{"type", "RectTransform"}}},
             {"components",
              {{{"type", "Image"}},
               {{"type", "Button"},
                {"fields",
                 {{"onClick", {{{"target", ref(id, "LevelButton")}, {"method", "choose"}}}}}}},
               {{"type", "LevelButton"}, {"fields", levelFields}}}}});
        fields["lionsbutton"].push_back(ref(id, "Button"));
    }
    // The menu goes in last, so its index in the objects list is the number of objects before it.
    // The expected load error for three panels contains that index and changes if objects are
    // added above.
    objects.push_back({{"id", "menu"},
                       {"name", "Menu"},
                       {"components", {{{"type", "mainmenu"}, {"fields", fields}}}}});
    return json{{"name", "0"}, {"objects", objects}}.dump();
}

class MainMenuTest : public testing_support::SimFixture {
protected:
    // The game's component types must be registered before any scene text that names them is
    // loaded.
    MainMenuTest() {
        registerGameTypes();
        engine::AudioListener::setVolume(1);
        // An ad manager that outlives the menu's loads counts the ads asked for.
        engine::SceneObject& ads = world().createObject("AdManager");
        // Without this the ad manager would go with the first scene load, and ads_ would point at
        // a destroyed component.
        ads.markPersistent();
        ads_ = &ads.addComponent<DemoScripty>();
        step();
        // The hunt is registered under build index 2, the index the level button test waits for.
        // One object is enough, as only the switch of scene is checked.
        engine::BuildEntry hunt;
        hunt.index = 2;
        hunt.name = "hunt";
        hunt.build = [](engine::World& w) { w.createObject("HuntScene"); };
        rt().scenes().addScene(hunt);
    }
    // The listener volume is global, so a test that mutes it would otherwise hand silence to
    // whatever runs next.
    ~MainMenuTest() override { engine::AudioListener::setVolume(1); }

    // Loads the menu scene; its start runs in the step after.
    void openMenu(const MenuSceneOptions& o = {}) {
        ASSERT_TRUE(loadSceneText(menuSceneText(o), "menu.json").ok());
        step();
    }
    // Needs an open menu. The instance is looked up on every call because several tests load the
    // scene again in a loop, which replaces the menu object.
    mainmenu& menu() { return *mainmenu::Instance(); }
    // An object of the running scene by name, shown or not.
    engine::SceneObject* object(const std::string& name) {
        // Objects waiting to be destroyed are passed over, since after a reload one from the old
        // scene can carry the same name as its replacement.
        for (const auto& o : world().objects())
            if (o->name() == name && !o->destroyPending()) return o.get();
        return nullptr;
    }
    // Gives false for a missing object as well as a hidden one, and looks at the object's own
    // switch, not at its parents.
    bool shown(const std::string& name) {
        engine::SceneObject* o = object(name);
        return o && o->activeSelf();
    }
    // The four panels main_[0..3] as "TAQW", '-' for hidden.
    std::string panels() {
        std::string out;
        // Each panel keeps its place in the string: with only the first and third shown the result
        // is "T-Q-".
        for (int i = 0; i < 4; ++i) out += shown("Panel" + std::to_string(i)) ? "TAQW"[i] : '-';
        return out;
    }
    // The five flags: title, animal, quit, weapon, level.
    std::string flags() {
        const mainmenu& m = menu();
        std::string out;
        out += m.mainpannel ? 'T' : '-';
        out += m.animalpanel ? 'A' : '-';
        out += m.quitpannel ? 'Q' : '-';
        out += m.weaponselection ? 'W' : '-';
        out += m.levelpanel ? 'L' : '-';
        return out;
    }
    // The inverse of flags(), with the same five places. The string needs all five characters;
    // anything but the expected letter in a place clears that flag.
    void setFlags(const std::string& f) {
        mainmenu& m = menu();
        m.mainpannel = f[0] == 'T';
        m.animalpanel = f[1] == 'A';
        m.quitpannel = f[2] == 'Q';
        m.weaponselection = f[3] == 'W';
        m.levelpanel = f[4] == 'L';
    }
    // The key is held for one step and released for another, so that each call counts as a new
    // press and two calls in a row are two presses.
    void pressBackKey() {
        input().keyDown(engine::KeyCode::Escape);
        step();
        input().keyUp(engine::KeyCode::Escape);
        step();
    }
    bool levelButtonOpen(int i) {
        return object("Level" + std::to_string(i))
            ->getComponent<engine::ui::Button>()
            ->interactable;
    }
    // Counts from the fixture's start and is never reset, so most tests compare it with a value
    // taken just before the action.
    int adRequests() const { return ads_->interstitialRequests; }

    DemoScripty* ads_ = nullptr;
};

TEST_F(MainMenuTest, AFreshInstallOpensOnTheTitleWithOnlyTheFirstLevelOpen) {
    openMenu();
    EXPECT_EQ(flags(), "T----");
    EXPECT_FALSE(shown("AnimalBack"));
    EXPECT_FALSE(shown("GunSelection"));
    EXPECT_TRUE(shown("Sound0"));
    EXPECT_FALSE(shown("Sound1"));
    EXPECT_FALSE(shown("AnimalLevel0"));
    EXPECT_TRUE(levelButtonOpen(0));
    for (int i = 1; i < 19; ++i) EXPECT_FALSE(levelButtonOpen(i)) << "button " << i;
    // Checked first, so that the 0 read next is known to be a value the start stored and not a
    // fallback for a missing key.
    ASSERT_TRUE(engine::Prefs::hasKey(prefkeys::kLevelOneTut));
    EXPECT_EQ(engine::Prefs::getInt(prefkeys::kLevelOneTut), 0);
    EXPECT_EQ(adRequests(), 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(MainMenuTest, LevelButtonsOpenUpToTheLastLevelWon) {
    struct Case {
        const char* what;
        int stored;
        int lastOpen;
    };
    // A stored n opens buttons 0 to n, and button n starts level n + 1: with 9 stored, level 10 is
    // the highest open.
    const std::vector<Case> cases = {
        {"level 1 won opens the second button", 1, 1},
        {"level 9 won", 9, 9},
        // The last level won, not the best: a replay of 5 after 9 locks 7 and up again.
        {"level 5 won after 9", 5, 5},
        {"the last level opens the challenge hunt", 18, 18},
        {"a stored value past the grid opens all", 40, 18},
        // Values are used as read: a negative one (the game never writes one) locks even
        // the first button, which the start had just opened.
        {"a negative value locks them all", -3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored before the menu opens, because the start reads the progress and sets the buttons;
        // every case therefore loads the scene afresh.
        engine::Prefs::setInt(prefkeys::kLionsLevelOpen, c.stored);
        openMenu();
        for (int i = 0; i < 19; ++i) EXPECT_EQ(levelButtonOpen(i), i <= c.lastOpen) << i;
    }
}

TEST_F(MainMenuTest, TheBackKeyInEachState) {
    struct Case {
        const char* what;
        const char* before;  // flags
        const char* after;
        const char* panelsAfter;  // from all four hidden
        bool animalBackAfter;
    };
    const std::vector<Case> cases = {
        {"title: the quit confirmation", "T----", "--Q--", "--Q-", false},
        {"quit: back to the title", "--Q--", "T----", "T---", false},
        {"animal selection: back to the title", "-A---", "T----", "T---", false},
        {"none (the gun selection after play): the animal selection", "-----", "-A---", "-A--",
         true},
        {"weapons: back to the title", "---W-", "T----", "T---", false},
        {"title with another flag: nothing", "TA---", "TA---", "----", true},
        {"two flags: nothing", "-AQ--", "-AQ--", "----", true},
        {"the level flag alone: nothing", "----L", "----L", "----", true},
    };
    openMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one open menu, so each first undoes the last: panels hidden, the animal
        // back button shown. A panel in the result was then put up by the key itself.
        for (int i = 0; i < 4; ++i) object("Panel" + std::to_string(i))->setActive(false);
        object("AnimalBack")->setActive(true);
        setFlags(c.before);
        const int ads = adRequests();
        pressBackKey();
        EXPECT_EQ(flags(), c.after);
        EXPECT_EQ(panels(), c.panelsAfter);
        EXPECT_EQ(shown("AnimalBack"), c.animalBackAfter);
        EXPECT_EQ(adRequests(), ads) << "the back key asks for no ad";
    }
}

TEST_F(MainMenuTest, TheBackButtonInEachStateAlwaysAsksForAnAd) {
    struct Case {
        const char* what;
        const char* before;
        const char* after;
        const char* panelsAfter;  // from the title and animal panels shown
        bool animalLevelsHidden;
    };
    const std::vector<Case> cases = {
        // Unlike the key it shows no panel: the title stays up under the quit state.
        {"title: quit state, no panel shown", "T----", "--Q--", "T---", false},
        {"quit: as the key", "--Q--", "T----", "T---", false},
        {"animal: title, animal levels left alone", "-A---", "T----", "T---", false},
        {"none: animal selection, animal levels hidden", "-----", "-A---", "-A--", true},
        {"weapons: as the key", "---W-", "T----", "T---", false},
        {"title with another flag: nothing", "T-Q--", "T-Q--", "TA--", false},
        {"any other combination: nothing", "-A-W-", "-A-W-", "TA--", false},
    };
    openMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The title and animal panels are up before each case, so the result also shows which of
        // them the button hides, something the back key test can't see from four hidden panels.
        for (int i = 0; i < 4; ++i) object("Panel" + std::to_string(i))->setActive(i < 2);
        for (int i = 0; i < 6; ++i) object("AnimalLevel" + std::to_string(i))->setActive(true);
        setFlags(c.before);
        const int ads = adRequests();
        menu().back();
        EXPECT_EQ(flags(), c.after);
        EXPECT_EQ(panels(), c.panelsAfter);
        // One of the six animal levels stands for the group.
        EXPECT_EQ(!shown("AnimalLevel3"), c.animalLevelsHidden);
        EXPECT_EQ(adRequests(), ads + 1);
    }
}

TEST_F(MainMenuTest, TheQuitFlowAsAPlayerMeetsIt) {
    openMenu();
    // The panels load hidden, so the title is put up by hand to show that the back key takes it
    // down when the quit question appears.
    object("Panel0")->setActive(true);
    // The back key on the title asks first; a second one takes the question back.
    pressBackKey();
    EXPECT_EQ(panels(), "--Q-");
    pressBackKey();
    EXPECT_EQ(panels(), "T---");
    // Asking the question and taking it back must not request a quit; only yes() at the end does.
    EXPECT_FALSE(rt().quitRequested());
    // The back button on the title moves on to the quit state with nothing shown; the
    // next back button (or key) returns to the title.
    menu().back();
    EXPECT_EQ(flags(), "--Q--");
    menu().back();
    EXPECT_EQ(flags(), "T----");
    EXPECT_EQ(panels(), "T---");
    const int ads = adRequests();
    // Unlike the back key, this puts the question over the title without hiding it.
    menu().quitpanel();
    EXPECT_EQ(panels(), "T-Q-");
    EXPECT_EQ(flags(), "T----") << "the quit panel changes no flag";
    EXPECT_EQ(adRequests(), ads + 1);
    menu().yes();
    EXPECT_TRUE(rt().quitRequested());
}

TEST_F(MainMenuTest, PlayThenTheBackKeyOpensTheAnimalSelection) {
    openMenu();
    const int ads = adRequests();
    // Play leaves no flag set, and the menu treats that empty state as the gun selection: the back
    // key goes from there to the animal selection, then to the title.
    menu().play();
    EXPECT_EQ(flags(), "-----");
    EXPECT_TRUE(shown("GunSelection"));
    EXPECT_EQ(adRequests(), ads + 1);
    pressBackKey();
    EXPECT_EQ(flags(), "-A---");
    EXPECT_EQ(panels(), "-A--");
    pressBackKey();
    EXPECT_EQ(flags(), "T----");
}

TEST_F(MainMenuTest, TheGunSelectionFromTheTitleAndTheWeaponsPanel) {
    openMenu();
    // Both ways in set the same weapons flag but show different things: this one swaps Main for
    // the gun selection, weapons() shows the fourth panel. A single back key press has to undo
    // either.
    menu().gunpanel();
    EXPECT_EQ(flags(), "---W-");
    EXPECT_TRUE(shown("GunSelection"));
    EXPECT_FALSE(shown("Main"));
    pressBackKey();
    EXPECT_EQ(flags(), "T----");
    EXPECT_FALSE(shown("GunSelection"));
    EXPECT_TRUE(shown("Main"));

    menu().weapons();
    EXPECT_EQ(flags(), "---W-");
    EXPECT_EQ(panels(), "---W");
    pressBackKey();
    EXPECT_EQ(panels(), "T---");
}

TEST_F(MainMenuTest, BackFromTheEndOfASequenceOpensOnTheSelectionPath) {
    struct Case {
        const char* what;
        int tutorial;  // stored "levelOneTut"; -1 never written
        const char* flags;
        const char* panels;
        bool gunSelection;
        bool animalBack;
        int ads;  // asked for by the start
    };
    // The order matters: the row with no stored tutorial must come first, since the later rows
    // write the key and nothing in the loop removes it.
    const std::vector<Case> cases = {
        // play() runs (and asks for an ad) before the flags are set to animal only, so the
        // back key then leads to the title.
        {"tutorial never stored", -1, "-A---", "----", true, false, 2},
        {"tutorial not done", 0, "-A---", "----", true, false, 2},
        {"tutorial done", 1, "-A---", "-A--", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for every case, because the start puts it back to 0 once it has read it.
        engine::Prefs::setInt(prefkeys::kLevelsMenu, 1);
        if (c.tutorial >= 0) engine::Prefs::setInt(prefkeys::kLevelOneTut, c.tutorial);
        // Taken before the load so that the start's own requests count: one on every opening, and
        // a second from play() while the tutorial is not done.
        const int before = adRequests();
        openMenu();
        EXPECT_EQ(flags(), c.flags);
        EXPECT_EQ(panels(), c.panels);
        EXPECT_EQ(shown("GunSelection"), c.gunSelection);
        EXPECT_EQ(shown("AnimalBack"), c.animalBack);
        EXPECT_EQ(engine::Prefs::getInt(prefkeys::kLevelsMenu), 0) << "read once";
        EXPECT_EQ(adRequests() - before, c.ads);
        pressBackKey();
        EXPECT_EQ(flags(), "T----");
    }
}

TEST_F(MainMenuTest, AnimalButtonsSetOneAnimalKey) {
    // Binding the reference keeps the temporary vector alive to the end of the test. A key's
    // position in it is the number its animal button passes.
    const std::vector<std::string_view>& keys = {prefkeys::kAnimalKeys.begin(),
                                                 prefkeys::kAnimalKeys.end()};
    openMenu();
    // Runs one past each end of the valid numbers 0 to 7.
    for (int n = -1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        // Every key at 7 first, so that a key written 0 shows.
        for (std::string_view k : keys) engine::Prefs::setInt(k, 7);
        object("AnimalBack")->setActive(true);
        object("GunSelection")->setActive(false);
        object("Panel1")->setActive(true);
        menu().animalpanel = true;
        menu().lionsetction(n);
        // Out of range still switches the panels.
        EXPECT_FALSE(menu().animalpanel);
        EXPECT_FALSE(shown("AnimalBack"));
        EXPECT_FALSE(shown("Panel1"));
        EXPECT_TRUE(shown("GunSelection"));
        // The number is stored as given, even when it is out of range and no key is written.
        EXPECT_EQ(menu().animalsNumber, n);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // With n = 2 the third key reads 1 and the others 0; with n = -1 or 8 all of them keep
            // the 7 written above.
            const int want = (n < 0 || n > 7) ? 7 : (static_cast<int>(i) == n ? 1 : 0);
            EXPECT_EQ(engine::Prefs::getInt(keys[i]), want) << keys[i];
        }
    }
}

TEST_F(MainMenuTest, TheMenuStartClearsFiveAnimalKeysOnly) {
    for (std::string_view k : prefkeys::kAnimalKeys) engine::Prefs::setInt(k, 1);
    openMenu();
    for (std::string_view k : prefkeys::kAnimalKeys) {
        // The start leaves these three as they were, so a choice of lion, stag or gazelle survives
        // a return to the menu while the other animals are cleared.
        const bool kept = k == prefkeys::kLion || k == prefkeys::kStag || k == prefkeys::kGazelle;
        EXPECT_EQ(engine::Prefs::getInt(k), kept ? 1 : 0) << k;
    }
}

TEST_F(MainMenuTest, ALevelButtonShowsLoadingAtOnceAndLoadsTheHuntASecondLater) {
    openMenu();
    // A value no level here uses, so the 10 expected below can only come from the click.
    mainmenu::totalEnemy_ = 99;
    engine::SceneObject* button = object("Level0");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getComponent<LevelButton>()->level, 1);
    button->getComponent<engine::ui::Button>()->click();
    // The level table's first row: level 1, 10 to kill, the first landscape.
    EXPECT_EQ(mainmenu::currentlevel, 1);
    EXPECT_EQ(mainmenu::totalEnemy_, 10);
    EXPECT_EQ(mainmenu::environmentNumber, 0);
    EXPECT_TRUE(shown("Loading"));
    // The two runs bracket the one second delay: at 0.95 s the menu is still active, at 1.05 s the
    // load is due.
    run(0.95);
    // 99 is the index the scene loaded from text has here, so the menu is still the active scene.
    EXPECT_EQ(rt().scenes().activeScene().index, 99);
    run(0.1);
    step();
    EXPECT_EQ(rt().scenes().activeScene().index, 2);
}

TEST_F(MainMenuTest, ALockedLevelButtonDoesNothing) {
    openMenu();
    // Button 5 is for level 6, which stays locked while no progress is stored.
    object("Level5")->getComponent<engine::ui::Button>()->click();
    EXPECT_EQ(mainmenu::currentlevel, 0);
    EXPECT_FALSE(shown("Loading"));
}

TEST_F(MainMenuTest, TheSoundToggleRestoresFullVolume) {
    openMenu();
    // Neither silent nor full, so that restoring the old volume and setting full volume give
    // different results.
    engine::AudioListener::setVolume(0.4f);
    menu().VolumeAdjustment();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    EXPECT_FALSE(shown("Sound0"));
    EXPECT_TRUE(shown("Sound1"));
    menu().VolumeAdjustment();
    // Full volume again, not the 0.4 from before.
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_TRUE(shown("Sound0"));
    EXPECT_FALSE(shown("Sound1"));
}

TEST_F(MainMenuTest, TheMenuStartsWithTheSoundButtonsAsTheVolumeIs) {
    // Must come before the menu opens, since the start picks the sound button from the volume it
    // finds.
    engine::AudioListener::setVolume(0);
    openMenu();
    EXPECT_FALSE(shown("Sound0"));
    EXPECT_TRUE(shown("Sound1"));
}

TEST_F(MainMenuTest, ChoicesGoToTheStatics) {
    openMenu();
    menu().EnvironmentSelection(2);
    menu().fnc_totalEnemy(17);
    menu().AnimalName("Bear");
    EXPECT_EQ(mainmenu::environmentNumber, 2);
    EXPECT_EQ(mainmenu::totalEnemy_, 17);
    EXPECT_EQ(menu().animalName, "Bear");
    // The network error panel is loaded visible, so finding it hidden shows that the call closed
    // it.
    menu().Networkclose();
    EXPECT_FALSE(shown("NetworkError"));
}

TEST_F(MainMenuTest, RateUsOpensTheStorePageAndShareButtonsSendText) {
    openMenu();
    menu().rateUs();
    ASSERT_EQ(rt().platform().openedUrls().size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the address begins with https.
    EXPECT_EQ(rt().platform().openedUrls()[0].rfind("https://", 0), 0u);

    engine::SceneObject& o = world().createObject("Share");
    ShareApp& app = o.addComponent<ShareApp>();
    EXPECT_FALSE(app.body.empty()) << "the share link by default";
    // Replaces the default text, so that the extras compared below don't depend on the game's own
    // link.
    app.body = "https://example.org/wildshot";
    app.shareText();
    ShareNetwork& net = o.addComponent<ShareNetwork>();
    net.link = "https://example.org/w";
    // Set to show that it is not sent: the extras expected for this share hold the text alone.
    net.subject = "ignored";
    net.shareText();
    const auto& shared = rt().platform().sharedIntents();
    ASSERT_EQ(shared.size(), 2u);
    for (const auto& intent : shared) {
        EXPECT_EQ(intent.action, "android.intent.action.SEND");
        EXPECT_EQ(intent.type, "text/plain");
    }
    using Extras = std::map<std::string, std::string>;
    // Whole maps are compared, so an unexpected extra fails the test just as a missing one does.
    // The intents are in the order sent, ShareApp first.
    EXPECT_EQ(shared[0].extras,
              (Extras{{"android.intent.extra.SUBJECT", "Let's play this amazing thrilling game!!"},
                      {"android.intent.extra.TEXT", "https://example.org/wildshot"}}));
    EXPECT_EQ(shared[1].extras, (Extras{{"android.intent.extra.TEXT", "https://example.org/w"}}));
}

TEST_F(MainMenuTest, AMenuSceneMissingWhatItSwitchesDoesNotLoad) {
    struct Case {
        const char* what;
        MenuSceneOptions options;
        const char* error;
    };
    // Each scene differs from a valid one in a single setting, so the error can be traced to it.
    MenuSceneOptions fewPanels, oneSound, shortGrid, fewAnimals, unsetLevel, badLevel;
    fewPanels.panels = 3;
    oneSound.soundButtons = 1;
    shortGrid.levelButtons = 18;
    fewAnimals.animalLevels = 5;
    // Zero leaves the field out of the scene text altogether, which is a different fault from a
    // level that doesn't exist.
    unsetLevel.firstButtonLevel = 0;
    badLevel.firstButtonLevel = 25;
    // The menu's index 35 in the first message is the count of objects before it: 3 panels, 2
    // sound buttons, 6 animal levels, 5 single objects and 19 level buttons.
    const std::vector<Case> cases = {
        {"three panels", fewPanels,
         "menu.json: /objects/35/components/0/fields/main_: needs at least 4 entries (it has 3)"},
        {"one sound button", oneSound, "fields/soundButton: needs at least 2 entries (it has 1)"},
        {"eighteen level buttons", shortGrid,
         "fields/lionsbutton: needs at least 19 entries (it has 18)"},
        {"five animal level panels", fewAnimals,
         "fields/animalevel: needs at least 6 entries (it has 5)"},
        {"a level button without its level", unsetLevel,
         "object 'Level0': LevelButton needs 'level' set"},
        {"a level button for a level there is not", badLevel,
         "fields/level: no level 25: the levels are 1 to 18 and -1 for the challenge hunt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::DataResult r = loadSceneText(menuSceneText(c.options), "menu.json");
        ASSERT_FALSE(r.ok());
        // Searches for a part of the message, so most rows give only the field and the complaint
        // and leave out the path before them.
        EXPECT_NE(r.text().find(c.error), std::string::npos) << r.text();
    }
}

}  // namespace
