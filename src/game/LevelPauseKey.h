#pragma once
// Escape during a hunt opens the level's pause panel, and closes it again. The on-screen
// pause button (II) holds Escape too, so both go the same way. Nothing happens while the
// win or fail panel is up: those are left through their own buttons.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
}
class gamecontroller;

class LevelPauseKey : public engine::Component {
public:
    engine::Ref<gamecontroller> level;

    void update() override;

    static void reflect(engine::Reflector<LevelPauseKey>& r);
};
