/*
 * Drives the menu from its button handlers and the back key. Panels are tracked twice: as flags,
 * which state() folds into one value to decide where back leads, and as objects, switched through
 * show and showEntry; setting one does not change the other. start puts both in order from saved
 * progress and clears what the previous hunt left in statics. The choices for the next hunt then
 * collect in statics and saved keys, and levelselection ends the visit by loading the hunting
 * scene after a short delay.
 */
#include "game/mainmenu.h"

#include "ads/DemoScripty.h"
#include "engine/audio/AudioClipCodec.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/input/InputState.h"
#include "engine/io/Reflect.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "game/GameLinks.h"
#include "game/GameScenes.h"
#include "game/PrefKeys.h"

namespace {

// Positions in main_. reflect demands four entries there, so a fifth panel needs that minimum
// raised as well.
constexpr std::size_t kTitlePanel = 0;
constexpr std::size_t kAnimalPanel = 1;
constexpr std::size_t kQuitPanel = 2;
constexpr std::size_t kWeaponsPanel = 3;
constexpr std::size_t kSoundOn = 0;
constexpr std::size_t kSoundOff = 1;
// Bounds the unlocking loop in start and is also the shortest lionsbutton list that reflect
// accepts.
constexpr std::size_t kLevelButtons = 19;
constexpr std::size_t kAnimalLevelPanels = 6;
constexpr float kLevelLoadDelaySeconds = 1;

// The animal keys the menu clears on every visit; the lion, stag and gazelle keep theirs.
constexpr std::string_view kClearedAnimalKeys[] = {
    prefkeys::kRhinoceros, prefkeys::kBear, prefkeys::kBoar, prefkeys::kWolf, prefkeys::kElephant};

// Without an ads object the request is dropped and the menu carries on.
void requestInterstitial() {
    if (DemoScripty::ins) DemoScripty::ins->GameOver();
}

// Scenes must give the menu every entry it switches: a short list is a scene error.
auto atLeast(std::size_t n) {
    // n is captured by value because the lambda outlives this call. A list of 3 checked with
    // atLeast(4) yields "needs at least 4 entries (it has 3)".
    return [n](const auto& list) -> std::string {
        if (list.size() >= n) return "";
        return "needs at least " + engine::formatInt(static_cast<long long>(n)) +
               " entries (it has " + engine::formatInt(static_cast<long long>(list.size())) + ")";
    };
}

}  // namespace

void mainmenu::awake() {
    _instance = this;
    // A static keeps its value across scene loads, so without this the landscape of the last hunt
    // would still be chosen.
    environmentNumber = 0;
}

void mainmenu::start() {
    // The buttons follow the listener's actual volume, not a saved setting, so they stay right
    // when the menu is loaded again after a mute.
    const bool soundOn = engine::AudioListener::volume() != 0;
    showEntry(soundButton, kSoundOn, soundOn);
    showEntry(soundButton, kSoundOff, !soundOn);

    if (engine::ui::Button* first = lionsbutton.empty() ? nullptr : lionsbutton[0].get())
        first->interactable = true;
    showEntry(animalevel, 0, false);
    // Button i opens once level i is done, so finishing a level opens the next one.
    const int open = engine::Prefs::getInt(prefkeys::kLionsLevelOpen);
    // With a saved value of 3, buttons 0 to 3 open, which are levels 1 to 4. Both bounds are
    // needed: buttons past the nineteenth keep the state the scene gave them, and a shorter list
    // is not overrun.
    for (std::size_t i = 0; i < kLevelButtons && i < lionsbutton.size(); ++i)
        if (engine::ui::Button* b = lionsbutton[i].get())
            b->interactable = static_cast<int>(i) <= open;

    show(animalbackbutton, false);
    // Only the flags are set here; the entries of main_ stay as the scene has them unless the
    // branch below switches them.
    animalpanel = quitpannel = weaponselection = levelpanel = false;
    mainpannel = true;

    for (std::string_view key : kClearedAnimalKeys) engine::Prefs::setInt(key, 0);
    totalEnemy_ = 0;
    // Leaving a paused level can bring a frozen clock along, and the delayed load in
    // levelselection runs on scaled time, so it would never come.
    engine::Time::setTimeScale(1);
    isplay = isback = isweapon = false;
    show(gunselection, false);

    // Back from the end of a level sequence: straight to choosing the next hunt.
    if (engine::Prefs::getInt(prefkeys::kLevelsMenu) == 1) {
        // Both branches clear kLevelsMenu, so the jump happens once and the next visit opens on
        // the title.
        if (engine::Prefs::getInt(prefkeys::kLevelOneTut) == 1) {
            show(animalbackbutton, true);
            mainpannel = false;
            animalpanel = true;
            quitpannel = weaponselection = levelpanel = false;
            setPanels(false, true, false, false);
            engine::Prefs::setInt(prefkeys::kLevelsMenu, 0);
        } else {
            engine::Prefs::setInt(prefkeys::kLevelsMenu, 0);
            // play changes only mainpannel among the flags. Setting animalpanel afterwards makes
            // state() answer AnimalOnly, so back leads to the title.
            play();
            mainpannel = false;
            animalpanel = true;
            quitpannel = weaponselection = false;
        }
    }
    if (!engine::Prefs::hasKey(prefkeys::kLevelOneTut))
        engine::Prefs::setInt(prefkeys::kLevelOneTut, 0);
    requestInterstitial();
}

void mainmenu::update() {
    // The device's back key arrives as Escape.
    if (engine::Input::keyDown(engine::KeyCode::Escape)) backKey();
}

// Adds the flags up as 0 or 1 to tell one open panel from several. The animal and quit flags
// together give 2 and so Other, where back does nothing; levelpanel alone also ends in Other. The
// single-panel tests below rely on the count being exactly 1 by then.
mainmenu::State mainmenu::state() const {
    const int others = animalpanel + quitpannel + weaponselection + levelpanel;
    if (mainpannel) return others == 0 ? State::TitleOnly : State::TitleAndMore;
    if (others == 0) return State::None;
    if (others > 1) return State::Other;
    if (quitpannel) return State::QuitOnly;
    if (animalpanel) return State::AnimalOnly;
    if (weaponselection) return State::WeaponOnly;
    return State::Other;
}

// Each handled case moves the flags and the objects together, since the next press is decided by
// the flags alone. From the title the key toggles between title and quit confirmation; the other
// handled states lead to the title, except None, which opens the animal selection.
void mainmenu::backKey() {
    switch (state()) {
        case State::TitleOnly:
            show(animalbackbutton, false);
            quitpannel = true;
            mainpannel = false;
            setPanels(false, false, true, false);
            break;
        case State::QuitOnly:
            show(animalbackbutton, false);
            quitpannel = false;
            mainpannel = true;
            setPanels(true, false, false, false);
            break;
        case State::AnimalOnly:
            show(animalbackbutton, false);
            mainpannel = true;
            animalpanel = false;
            setPanels(true, false, false, false);
            hideAnimalLevels();
            break;
        // No flag is set after play or after lionsetction from the animal selection, so back from
        // the gun selection arrives here.
        case State::None:
            show(animalbackbutton, true);
            mainpannel = false;
            animalpanel = true;
            setPanels(false, true, false, false);
            break;
        // Undoes both ways into this state: gunpanel, which hid main and showed the gun selection,
        // and weapons, which switched to the weapons panel.
        case State::WeaponOnly:
            show(animalbackbutton, false);
            show(gunselection, false);
            show(main, true);
            weaponselection = false;
            mainpannel = true;
            setPanels(true, false, false, false);
            break;
        case State::TitleAndMore:
        case State::Other:
            break;
    }
}

// Shares the state machine with backKey but departs from it in three states, so a change to one of
// them has to be weighed in both places.
void mainmenu::back() {
    switch (state()) {
        case State::TitleOnly:
            // Unlike the back key this shows no panel: the state moves on to the quit
            // confirmation while whatever is up stays up.
            show(animalbackbutton, false);
            quitpannel = true;
            mainpannel = false;
            showEntry(main_, kAnimalPanel, false);
            break;
        // backKey reads the flags afresh, and nothing has changed them yet, so it takes the same
        // case. A second press after the title case above lands here and restores the title.
        case State::QuitOnly:
        case State::WeaponOnly:
            backKey();
            break;
        case State::AnimalOnly:
            // The per-animal level panels stay as they are, unlike with the back key.
            show(animalbackbutton, false);
            mainpannel = true;
            animalpanel = false;
            setPanels(true, false, false, false);
            break;
        case State::None:
            backKey();
            hideAnimalLevels();
            break;
        case State::TitleAndMore:
        case State::Other:
            break;
    }
    requestInterstitial();
}

// Sets no flag for the gun selection, so with the others clear the state becomes None. The animal
// panel's object is left as it is.
void mainmenu::play() {
    mainpannel = false;
    showEntry(main_, kTitlePanel, false);
    showEntry(main_, kQuitPanel, false);
    show(gunselection, true);
    showEntry(main_, kWeaponsPanel, false);
    requestInterstitial();
}

// The flag has to go with hiding main: WeaponOnly is the one back case that shows main again.
void mainmenu::gunpanel() {
    mainpannel = false;
    weaponselection = true;
    clickSound();
    show(gunselection, true);
    show(main, false);
}

// Uses the same flag as gunpanel, though it opens the weapons entry of main_ rather than
// gunselection.
void mainmenu::weapons() {
    weaponselection = true;
    mainpannel = false;
    showEntry(main_, kTitlePanel, false);
    showEntry(main_, kAnimalPanel, false);
    showEntry(main_, kQuitPanel, false);
    showEntry(main_, kWeaponsPanel, true);
}

// The panels switch and animalsNumber is stored for whatever n comes in; only the saved keys are
// guarded by the range check.
void mainmenu::lionsetction(int n) {
    show(animalbackbutton, false);
    animalpanel = false;
    animalsNumber = n;
    show(gunselection, true);
    showEntry(main_, kAnimalPanel, false);
    if (n < 0 || n >= static_cast<int>(prefkeys::kAnimalKeys.size())) return;
    // Writes the whole set so that exactly one key holds 1 afterwards: n = 2 puts 1 in key 2 and 0
    // in the others, whatever was chosen before.
    for (std::size_t i = 0; i < prefkeys::kAnimalKeys.size(); ++i)
        engine::Prefs::setInt(prefkeys::kAnimalKeys[i], static_cast<int>(i) == n ? 1 : 0);
}

void mainmenu::AnimalName(const std::string& text) { animalName = text; }

void mainmenu::EnvironmentSelection(int environment) { environmentNumber = environment; }

void mainmenu::fnc_totalEnemy(int target) { totalEnemy_ = target; }

// invoke gets the method as text, so a rename must change this string and the entry in reflect
// too. currentlevel may be set after scheduling because the load is still a second away.
void mainmenu::levelselection(int n) {
    invoke("LoadLeve", kLevelLoadDelaySeconds);
    show(loading, true);
    clickSound();
    currentlevel = n;
}

// One scene serves every level; currentlevel, totalEnemy_ and environmentNumber carry over what
// sets this one apart.
void mainmenu::LoadLeve() { engine::Scenes::load(kHuntingSceneIndex); }

void mainmenu::quitpanel() {
    showEntry(main_, kQuitPanel, true);
    requestInterstitial();
}

void mainmenu::yes() {
    if (engine::Platform* p = engine::Platform::current()) p->quit(0);
}

void mainmenu::Networkclose() { show(networkerror, false); }

// A volume other than 0 counts as on, and the old level is not remembered: 0.4 goes to 0 and then
// to 1. The buttons show the new state, hence the negated wasOn.
void mainmenu::VolumeAdjustment() {
    const bool wasOn = engine::AudioListener::volume() != 0;
    engine::AudioListener::setVolume(wasOn ? 0.0f : 1.0f);
    showEntry(soundButton, kSoundOn, !wasOn);
    showEntry(soundButton, kSoundOff, wasOn);
}

void mainmenu::rateUs() {
    if (engine::Platform* p = engine::Platform::current())
        p->openUrl(GameLinks::current().storePage);
}

// Switches the four objects only. Callers set the matching flags themselves, or state() would go
// on describing the previous panel.
void mainmenu::setPanels(bool title, bool animal, bool quit, bool weapon) {
    showEntry(main_, kAnimalPanel, animal);
    showEntry(main_, kTitlePanel, title);
    showEntry(main_, kQuitPanel, quit);
    showEntry(main_, kWeaponsPanel, weapon);
}

void mainmenu::hideAnimalLevels() {
    for (std::size_t i = 0; i < kAnimalLevelPanels; ++i) showEntry(animalevel, i, false);
}

// An unset reference is skipped, so a scene may leave out optional objects such as networkerror.
void mainmenu::show(const ObjectRef& o, bool shown) {
    if (o) o->setActive(shown);
}

// An index past the end is ignored, which lets callers use the fixed positions without checking
// the length.
void mainmenu::showEntry(const ObjectList& list, std::size_t i, bool shown) {
    if (i < list.size()) show(list[i], shown);
}

void mainmenu::clickSound() {
    if (audio && clip) audio->playOneShot(clip, 1);
}

// The four lists that the code addresses by fixed position are required and carry a minimum
// length; the other fields may be missing, and their users check for null.
void mainmenu::reflect(engine::Reflector<mainmenu>& r) {
    r.field("main_", &mainmenu::main_, atLeast(4))
        .field("gunselection", &mainmenu::gunselection)
        .field("main", &mainmenu::main)
        .field("isplay", &mainmenu::isplay)
        .field("isback", &mainmenu::isback)
        .field("isweapon", &mainmenu::isweapon)
        .field("audio", &mainmenu::audio)
        .field("clip", &mainmenu::clip)
        .field("levelslion", &mainmenu::levelslion)
        .field("soundButton", &mainmenu::soundButton, atLeast(2))
        .field("lionsbutton", &mainmenu::lionsbutton, atLeast(kLevelButtons))
        .field("animalName", &mainmenu::animalName)
        .field("mainpannel", &mainmenu::mainpannel)
        .field("animalpanel", &mainmenu::animalpanel)
        .field("quitpannel", &mainmenu::quitpannel)
        .field("weaponselection", &mainmenu::weaponselection)
        .field("levelpanel", &mainmenu::levelpanel)
        .field("animalbackbutton", &mainmenu::animalbackbutton)
        .field("loading", &mainmenu::loading)
        .field("networkerror", &mainmenu::networkerror)
        .field("animalevel", &mainmenu::animalevel, atLeast(kAnimalLevelPanels))
        .field("animalsNumber", &mainmenu::animalsNumber)
        .required("main_")
        .required("soundButton")
        .required("lionsbutton")
        .required("animalevel")
        .method("play", &mainmenu::play)
        .method("gunpanel", &mainmenu::gunpanel)
        .method("weapons", &mainmenu::weapons)
        .method("lionsetction", &mainmenu::lionsetction)
        .method("AnimalName", &mainmenu::AnimalName)
        .method("EnvironmentSelection", &mainmenu::EnvironmentSelection)
        .method("fnc_totalEnemy", &mainmenu::fnc_totalEnemy)
        .method("levelselection", &mainmenu::levelselection)
        .method("LoadLeve", &mainmenu::LoadLeve)
        .method("back", &mainmenu::back)
        .method("quitpanel", &mainmenu::quitpanel)
        .method("yes", &mainmenu::yes)
        .method("Networkclose", &mainmenu::Networkclose)
        .method("VolumeAdjustment", &mainmenu::VolumeAdjustment)
        .method("rateUs", &mainmenu::rateUs)
        .method("Gifad1", &mainmenu::Gifad1)
        .method("Gifad2", &mainmenu::Gifad2)
        .method("removeAd", &mainmenu::removeAd)
        .method("Gun1", &mainmenu::Gun1)
        .method("Gun2", &mainmenu::Gun2);
}
