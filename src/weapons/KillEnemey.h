#pragma once
// The kill label of the hunting HUD: "Kill :" and the kill count, refreshed every frame
// on the Text of its own object.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}

class KillEnemey : public engine::Component {
public:
    // The count shown. Nothing in the game advances it yet, so the label reads 0.
    static inline int KillEnmey = 0;

    // The label; taken from this object's Text when the component starts.
    engine::Ref<engine::ui::Text> KillText;

    void start() override;
    void update() override;
};
