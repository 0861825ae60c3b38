#pragma once
// The main menu. For now only the choices it hands to the hunting scene: they live in
// statics so that they outlast the menu scene. The panels and buttons come later.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class mainmenu : public engine::Component {
public:
    // The level being played: 1 and up for the ordinary chain, -1 and -2 for the two
    // stages of the challenge hunt.
    static inline int currentlevel = 0;
    // Kills the next level start must see.
    static inline int totalEnemy_ = 0;
    // The landscape: 0 and 1 fixed ones, 2 a random one of three more.
    static inline int environmentNumber = 0;
    // The menu of the loaded menu scene.
    static inline engine::Ref<mainmenu> _instance;

    // The menu of the loaded menu scene, or null when none is loaded.
    static mainmenu* Instance() { return _instance.get(); }

    // Every visit to the menu starts on the first landscape.
    void awake() override;
};
