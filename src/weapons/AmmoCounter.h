#pragma once
// The gun in hand's magazine on the HUD: the rounds left and what a full one holds
// ("7 / 10"), and while a reload runs, a bar filling as it goes. With no gun in hand (a
// switch under way) the line is empty.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class FPSPlayer;

class AmmoCounter : public engine::Component {
public:
    // Whose gun; unset, the player that started last.
    engine::Ref<FPSPlayer> player;
    engine::Ref<engine::ui::Text> rounds;
    // A Filled image: how far the reload running has got.
    engine::Ref<engine::ui::Image> reloadBar;
    // Shown only while a reload runs (the bar and its track); unset, the bar's own object.
    engine::Ref<engine::SceneObject> reloadShown;

    void update() override;

    static void reflect(engine::Reflector<AmmoCounter>& r);
};
