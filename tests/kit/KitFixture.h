#pragma once
// A world for the shooter kit: physics, the game's axes (assets/input.json), a screen
// for the touch controls, and rules on the runtime that only record what the kit tells a
// game.

#include <string>
#include <vector>

#include "common/SimFixture.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "kit/FPSPlayer.h"
#include "kit/TouchButton.h"
#include "kit/WeaponBehavior.h"

namespace testing_support {

class KitFixture : public SimFixture {
protected:
    static constexpr engine::Vec2 kScreen{800, 600};
    static constexpr engine::Vec2 kScreenCentre{400, 300};

    KitFixture();

    // A camera tagged "MainCamera" at the position, looking north (+z).
    engine::SceneObject& mainCamera(engine::Vec3 position = {});
    // A box; with a body of that mass when mass > 0.
    engine::SceneObject& box(const std::string& name, engine::Vec3 position,
                             engine::Vec3 size = {1, 1, 1}, float mass = 0);
    // Flat terrain with its top at y = 0, 40 m across around the origin.
    engine::SceneObject& flatGround();

    // A screen canvas, and a square UI element of `side` pixels centred at `centre`.
    engine::ui::RectTransform& uiElement(const std::string& name, engine::Vec2 centre, float side);
    TouchButton& touchButton(const std::string& name, engine::Vec2 centre, engine::KeyCode key,
                             int pointerButton = -1);
    // The mouse's button 0 at a screen point, one frame each.
    void pressAt(engine::Vec2 at);
    void releaseAt(engine::Vec2 at);

    // What the game's rules were told.
    std::vector<engine::RaycastHit> hits;
    std::vector<engine::Vec3> hitDirections;
    int triggerPulls = 0;
    int deaths = 0;
    std::vector<bool> zoomToggles;

private:
    engine::Transform* canvas_ = nullptr;
};

}  // namespace testing_support
