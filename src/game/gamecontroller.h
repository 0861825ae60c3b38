#pragma once
// Runs one hunting level. Every level is the same scene: on creation and start the
// controller sets it up from the choices the menu left in the statics (landscape,
// animal groups, where the player stands, how many kills it takes). While the level
// runs it keeps the HUD current, and it turns the weapon's win flag and the player's
// death into the result panels, frozen time and saved progress.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
}
namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

class gamecontroller : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;
    using ObjectList = std::vector<ObjectRef>;

    // The player has fired at least once; nothing clears it while the game runs.
    static inline bool isFire = false;
    // Animals still to kill in the running level; below 1 is a win.
    static inline int total_ = 0;
    // The controller of the hunting scene that started last.
    static inline engine::Ref<gamecontroller> instance;
    // The scene was (re)loaded by nextlevel rather than from the menu.
    static inline bool isNext = false;

    engine::Ref<engine::ui::Slider> healthslider;
    // The level's target is reached (the weapon sets it).
    bool iswin = false;
    // The player is dead (the player sets it); only a new level start clears it.
    bool isLevelFail = false;
    // 0 the win panel, 1 the fail panel, 2 the pause panel; any more are hidden with them.
    ObjectList main_menu;
    // One animal group per level, inactive until its level starts.
    ObjectList enemies;
    ObjectRef player;
    // Only entry 20 is used.
    ObjectList playerPosition;
    engine::Ref<engine::ui::Text> totalcount;
    engine::Ref<engine::ui::Text> score;
    engine::Ref<engine::ui::Text> countenemies;
    // Kill feedback; the weapon triggers its animator.
    ObjectRef bonus;
    // One lion group per level, woken only when the lion is hunted.
    ObjectList Loins;
    // The in-level controls, hidden while a panel is up.
    ObjectRef gameplay;
    ObjectList tutEnemies;
    // A second in-level layer that goes with gameplay.
    ObjectRef gameplayold;
    bool justonceads = false;
    // 0 and 1 the fixed landscapes, 2 to 4 the pool of the random one.
    ObjectList environments;
    ObjectList touchControlButtons;
    ObjectList tutorials;
    // The lion counter.
    engine::Ref<engine::ui::Text> eneniescounter;
    ObjectList animalInfo;
    engine::Ref<engine::ui::Text> animalName;
    // The level has begun; the chasing animals wait for it.
    bool isStartNow = false;

    // Picks the landscape and whether the level begins at once (a level reached by
    // nextlevel does), and asks for an ad.
    void awake() override;
    // Takes the level's target from the menu's choice and places the player and animals.
    void start() override;
    // Acts on the win and death flags, then refreshes the HUD.
    void update() override;

    // The start button of a level begun from the menu.
    void StrtaingFunctionOnGame();
    // Shows the win panel and hides the others.
    void win();
    // Shows the win panel, saves the level as completed and asks for an ad.
    void level_complete();
    // Shows the fail panel once and keeps every other panel hidden (runs every frame
    // while the player is dead).
    void fail();
    // Freezes time under the pause panel and asks for an ad.
    void pause();
    void resume();
    // Plays the same level again.
    void restart();
    // On to the following level, or back to the menu's level selection when the chain
    // ends; asks for an ad either way.
    void nextlevel();
    // Back to the start-up scene; time stays as it is, the splash restarts it.
    void home();

    static void reflect(engine::Reflector<gamecontroller>& r);

private:
    void chooseEnvironment();
    void placePlayer();
    void refreshHud();
    void showPlayLayers(bool shown);
    // Entry i of a list field, or null (reported once) when the scene left it out.
    engine::SceneObject* entry(const ObjectList& list, std::size_t i, const char* field);
    // A required object field, or null (reported once) when the scene left it out.
    engine::SceneObject* required(const ObjectRef& ref, const char* field);
    void setShown(engine::SceneObject* object, bool shown);
    void report(const std::string& what);

    std::vector<std::string> reported_;
};
