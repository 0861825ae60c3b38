/*
 * Ties the hunt to the kit. Registration makes the component types known and hands over a function
 * that resets the menu's and controller's statics. Installation gives a runtime a PlayerRules
 * whose callbacks turn a death into a flag on the level controller and a blow into a HuntEvents
 * record. Both callbacks look up their target when called, so the rules hold no pointers and the
 * two services can be added in either order.
 */
#include "game/GameModule.h"

#include <memory>

#include "ads/AdsModule.h"
#include "engine/io/Reflect.h"
#include "engine/platform/Log.h"
#include "engine/scene/LaunchDefaults.h"
#include "engine/scene/Runtime.h"
#include "game/DamageIndicator.h"
#include "game/Door_SceneChange.h"
#include "game/FillOverTime.h"
#include "game/GameManager.h"
#include "game/HuntEvents.h"
#include "game/LevelButton.h"
#include "game/LevelPauseKey.h"
#include "game/LevelSummary.h"
#include "game/PauseMenu.h"
#include "game/PointsText.h"
#include "game/SceneButton.h"
#include "game/ShareApp.h"
#include "game/ShareNetwork.h"
#include "game/Turntable.h"
#include "game/gamecontroller.h"
#include "game/hideAfterSomeTime.h"
#include "game/mainmenu.h"
#include "game/testsplash.h"
#include "kit/KitModule.h"
#include "kit/PlayerRules.h"

namespace {

class HuntPlayerRules final : public PlayerRules {
public:
    // The player's death fails the running level; the controller shows it next frame.
    void killed(FPSPlayer&) override {
        if (gamecontroller::instance) {
            gamecontroller::instance->isLevelFail = true;
        } else {
            engine::Log::write(
                "FPSPlayer: the player died, but no level controller is running "
                "to fail the level (the hunting scene needs a gamecontroller)");
        }
    }
    // For the HUD's damage indicator.
    void damaged(FPSPlayer&, float amount, std::optional<engine::Vec3> fromWorld) override {
        // A blow with no known origin is passed on too: its amount is recorded and the event is
        // marked as having no position. Without HuntEvents the blow goes unrecorded.
        if (HuntEvents* events = HuntEvents::current()) events->playerHurt(amount, fromWorld);
    }
};

// Statics outlive a runtime, so without this the next one in the same process would begin with the
// last one's level number and instance pointers. A new static that carries level state needs its
// line here.
void restoreGameLaunchDefaults() {
    mainmenu::currentlevel = 0;
    mainmenu::totalEnemy_ = 0;
    mainmenu::environmentNumber = 0;
    mainmenu::_instance = nullptr;
    gamecontroller::isFire = false;
    gamecontroller::total_ = 0;
    gamecontroller::instance = nullptr;
    gamecontroller::isNext = false;
}

}  // namespace

void registerGameTypes() {
    registerKitTypes();
    registerAdsTypes();
    // The initializer of a function-local static runs once, so later calls skip this block. The
    // two calls above are made every time and must bear repetition.
    static const bool done = [] {
        engine::registerLaunchDefaults(restoreGameLaunchDefaults);
        engine::registerComponent<mainmenu>("mainmenu");
        engine::registerComponent<gamecontroller>("gamecontroller");
        engine::registerComponent<ShareApp>("ShareApp");
        engine::registerComponent<ShareNetwork>("ShareNetwork");
        engine::registerComponent<LevelButton>("LevelButton");
        engine::registerComponent<SceneButton>("SceneButton");
        engine::registerComponent<PauseMenu>("PauseMenu");
        engine::registerComponent<LevelPauseKey>("LevelPauseKey");
        engine::registerComponent<Turntable>("Turntable");
        engine::registerComponent<FillOverTime>("FillOverTime");
        engine::registerComponent<PointsText>("PointsText");
        engine::registerComponent<testsplash>("testsplash");
        engine::registerComponent<hideAfterSomeTime>("hideAfterSomeTime");
        engine::registerComponent<GameManager>("GameManager");
        engine::registerComponent<Door_SceneChange>("Door_SceneChange");
        engine::registerComponent<DamageIndicator>("DamageIndicator");
        engine::registerComponent<LevelSummary>("LevelSummary");
        return true;
    }();
    (void)done;
}

std::unique_ptr<PlayerRules> makeHuntPlayerRules() { return std::make_unique<HuntPlayerRules>(); }

// The two checks are independent: a runtime that already has its own PlayerRules still gets
// HuntEvents. Rules meant to replace these must be added before this call.
void installGameRules(engine::Runtime& runtime) {
    // Under the kit's type, which is what the player looks the rules up by.
    if (!runtime.service<PlayerRules>()) runtime.addService<PlayerRules>(makeHuntPlayerRules());
    if (!runtime.service<HuntEvents>()) runtime.addService(std::make_unique<HuntEvents>());
}
