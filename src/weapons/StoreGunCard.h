#pragma once
// What a store page says about its gun beyond the store's own rules: whether the balance
// reaches the price (the Buy button greys out and says how many points are missing),
// whether the gun is owned, and a mark while it is carried into the next level.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class StoreGunCard : public engine::Component {
public:
    // The page's gun: 0 shotgun, 1 AK-47, 2 M4, 3 sniper rifle.
    int gun = 0;
    engine::Ref<engine::ui::Button> buy;
    engine::Ref<engine::ui::Text> buyLabel;
    // "Owned" once bought, else the price.
    engine::Ref<engine::ui::Text> status;
    // Shown while the gun is marked to be carried.
    engine::Ref<engine::SceneObject> carriedMark;

    void update() override;

    static void reflect(engine::Reflector<StoreGunCard>& r);

private:
    int shownPoints_ = -1, shownOwned_ = -1, shownCarried_ = -1;
};
