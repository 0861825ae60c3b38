#pragma once
// One button of the menu's level grid. It starts its level with the kill target and
// landscape the level table gives, so the grid and the command line start a level the
// same way, and it labels itself from the same table.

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
class mainmenu;

class LevelButton : public engine::Component {
public:
    engine::Ref<mainmenu> menu;
    // A level of the level table.
    int level = 0;
    // Optional: shows the level's name ("1", "Challenge") and its kill target.
    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::ui::Text> detail;
    // Optional: shown while the level is still locked.
    engine::Ref<engine::SceneObject> lockIcon;

    void awake() override;
    // Keeps the lock in step with the button, which the menu unlocks at its start.
    void update() override;

    // The button's click: target, landscape, then the level itself.
    void choose();

    static void reflect(engine::Reflector<LevelButton>& r);

private:
    engine::ui::Button* button() const;
};
