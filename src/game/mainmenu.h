#pragma once
// The main menu: switches its panels (title, animal selection, gun selection, weapons,
// quit confirmation), answers the back key, enables the level buttons from the saved
// progress, toggles the sound and starts the hunting scene. The player's choices go to
// statics so that they outlast the menu scene.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
class AudioClip;
class AudioSource;
}  // namespace engine
namespace engine::ui {
class Button;
}

class mainmenu : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;
    using ObjectList = std::vector<ObjectRef>;

    // The level being played: 1 and up for the ordinary chain, -1 and -2 for the two
    // stages of the challenge hunt.
    static inline int currentlevel = 0;
    // Kills the next level start must see.
    static inline int totalEnemy_ = 0;
    // The landscape: 0 and 1 fixed ones, 2 a random one of three more.
    static inline int environmentNumber = 0;
    // The menu of the loaded menu scene.
    static inline engine::Ref<mainmenu> _instance;

    // 0 the title panel, 1 the animal selection, 2 the quit confirmation, 3 the weapons panel.
    ObjectList main_;
    ObjectRef gunselection;
    // The menu's main layer; hidden while the gun selection is open from the title.
    ObjectRef main;
    bool isplay = false;
    bool isback = false;
    bool isweapon = false;
    engine::Ref<engine::AudioSource> audio;
    std::shared_ptr<engine::AudioClip> clip;
    ObjectRef levelslion;
    // 0 shown while the sound is on, 1 while it is off.
    ObjectList soundButton;
    // Button i starts level i + 1.
    std::vector<engine::Ref<engine::ui::Button>> lionsbutton;
    std::string animalName;
    // Which panel is up; the back key and back button act by these.
    bool mainpannel = false;
    bool animalpanel = false;
    bool quitpannel = false;
    bool weaponselection = false;
    bool levelpanel = false;
    ObjectRef animalbackbutton;
    ObjectRef loading;
    ObjectRef networkerror;
    // Per-animal level panels; the menu only hides them.
    ObjectList animalevel;
    int animalsNumber = 0;

    // The menu of the loaded menu scene, or null when none is loaded.
    static mainmenu* Instance() { return _instance.get(); }

    // Every visit to the menu starts on the first landscape.
    void awake() override;
    // Sound buttons, unlocked levels, the title panel (or level selection when coming
    // back from the end of a level sequence), then an ad.
    void start() override;
    // The back key.
    void update() override;

    // Title panel to the gun selection; asks for an ad.
    void play();
    // The gun selection over everything, from the title panel.
    void gunpanel();
    void weapons();
    // Selects animal n (0 to 7 write their saved keys; others only switch panels).
    void lionsetction(int n);
    void AnimalName(const std::string& text);
    void EnvironmentSelection(int environment);
    void fnc_totalEnemy(int target);
    // Shows the loading overlay and starts level n one second later.
    void levelselection(int n);
    void LoadLeve();
    // The on-screen back button; asks for an ad whatever the state.
    void back();
    void quitpanel();
    void yes();
    void Networkclose();
    // Sound off when on, else on at full volume; not saved.
    void VolumeAdjustment();
    // Opens the game's store page.
    void rateUs();
    void Gifad1() {}
    void Gifad2() {}
    void removeAd() {}
    void Gun1() {}
    void Gun2() {}

    static void reflect(engine::Reflector<mainmenu>& r);

private:
    // The panel flags as the back key and back button see them.
    enum class State { TitleOnly, TitleAndMore, QuitOnly, AnimalOnly, None, WeaponOnly, Other };
    State state() const;
    void backKey();
    void setPanels(bool title, bool animal, bool quit, bool weapon);
    void hideAnimalLevels();
    void show(const ObjectRef& o, bool shown);
    void showEntry(const ObjectList& list, std::size_t i, bool shown);
    void clickSound();
};
