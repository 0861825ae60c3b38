#pragma once
// The scope's dark ring and reticle over the view, up while the scope view is wanted.
// It sits on an object that stays active (the HUD), as the ring itself comes and goes.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

class ScopeOverlay : public engine::Component {
public:
    engine::Ref<engine::SceneObject> ring;
    // Hidden while the ring is up (the plain crosshair).
    engine::Ref<engine::SceneObject> crosshair;

    void update() override;

    static void reflect(engine::Reflector<ScopeOverlay>& r);
};
