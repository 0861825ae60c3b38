#pragma once
// The gun store, a panel of the main menu: four pages (shotgun, AK-47, M4, sniper rifle),
// each with its price, a Buy button hidden once the gun is owned, and a Select button that
// marks the gun to be carried into the next level. Points, ownership and the carried marks
// live in the saved progress; the store keeps nothing of its own but the pages' shown flags.

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
class AudioClip;
class AudioSource;
}  // namespace engine
namespace engine::ui {
class Text;
}

class storescreen : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    // The pages, in page order.
    ObjectRef shotgun;
    ObjectRef ak47;
    ObjectRef m4;
    ObjectRef sniper;
    // Their buy buttons.
    ObjectRef buyyshotgun;
    ObjectRef buyak477;
    ObjectRef buym44;
    ObjectRef buysniperr;
    // The store panel, and the menu panel the store goes back to.
    ObjectRef storescreened;
    ObjectRef mainmenu;
    // Shows the balance.
    engine::Ref<engine::ui::Text> totalScore;
    // The page turn's click.
    engine::Ref<engine::AudioSource> audio;
    std::shared_ptr<engine::AudioClip> clip;

    // The sniper rifle comes with the store; every owned gun's Buy button goes.
    void start() override;
    // The balance text follows "totalpoints" by the next frame.
    void update() override;

    // Opens the store on the sniper rifle's page.
    void storedd();
    void next1();
    void next2();
    void next3();
    void back2();
    void back3();
    void back4();
    void mainback1();
    void mainback2();
    void mainback3();
    void mainback4();
    // A purchase: nothing below the price; else the gun is owned and the price paid, both
    // written in one transaction (ownership first, so even a store that cannot batch could
    // only ever lose the player's payment, never the gun).
    void buyshotgun();
    void buyak47();
    void buym4();
    void buysniper();
    // Marks the gun to be carried; earlier marks stay.
    void selectshotgun();
    void selectak47();
    void selectm4();
    void selectsniper();
    // The AK-47, M4 and sniper rifle owned and carried whatever the balance; the shotgun
    // carried only when bought.
    void PlayGunSelection();
    void rewardBtn() {}

    static void reflect(engine::Reflector<storescreen>& r);

private:
    // Pages by index in page order (storegun::kShotgun ... kSniper).
    ObjectRef& pageObject(int page);
    ObjectRef& buyButton(int page);
    void buy(int page);
    void select(int page);
    void showPage(int page, bool shown);
    // Shows the page; its Buy button goes when the gun is owned.
    void openPage(int page);
    void hideBuyIfOwned(int page);
    void leave();
    void clickSound();

    int shownPoints_ = -1;
};
