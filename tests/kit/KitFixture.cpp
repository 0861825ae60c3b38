/*
 * Builds the world that the kit's tests run in. The constructor readies physics, the kit's types,
 * the screen and the axes, then puts two recording rule services on the runtime. The recorders
 * write through references into the fixture's own members, so a test acts on the world and then
 * reads what the kit reported from those members. The UI helpers hang their elements on one shared
 * canvas, and each pointer helper runs a frame, so a press and its release are handled in separate
 * frames.
 */
#include "kit/KitFixture.h"

#include <memory>

#include "engine/io/Assets.h"
#include "engine/io/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "kit/KitModule.h"
#include "kit/PlayerRules.h"
#include "kit/WeaponRules.h"

namespace testing_support {

namespace {

struct PlayerRecorder : PlayerRules {
    int& deaths;
    std::vector<bool>& zoomToggles;
    PlayerRecorder(int& d, std::vector<bool>& z) : deaths(d), zoomToggles(z) {}
    void killed(FPSPlayer&) override { ++deaths; }
    void zoomToggled(FPSPlayer&, bool zoomed) override { zoomToggles.push_back(zoomed); }
};

struct WeaponRecorder : WeaponRules {
    int& triggerPulls;
    std::vector<engine::RaycastHit>& hits;
    std::vector<engine::Vec3>& directions;
    WeaponRecorder(int& t, std::vector<engine::RaycastHit>& h, std::vector<engine::Vec3>& d)
        : triggerPulls(t), hits(h), directions(d) {}
    void triggerPulled(WeaponBehavior&) override { ++triggerPulls; }
    // Both lists grow together, so hits[i] and hitDirections[i] describe the same hit.
    void hit(WeaponBehavior&, const engine::RaycastHit& h, engine::Vec3 d) override {
        hits.push_back(h);
        directions.push_back(d);
    }
};

}  // namespace

KitFixture::KitFixture() {
    engine::registerPhysicsTypes();
    // A physics world that is already on the runtime is kept, not installed a second time.
    if (!rt().service<engine::PhysicsWorld>()) engine::installPhysicsServices(rt());
    registerKitTypes();
    rt().platform().setScreenSize(kScreen);
    const auto axes = engine::Assets::findRoot() / "input.json";
    // A fatal gtest assertion cannot be used in a constructor, so a failed load is recorded as a
    // plain failure and the setup goes on.
    if (auto error = rt().input().loadAxesFile(axes, "input.json"); !error.ok())
        ADD_FAILURE() << "the game's axes do not load: " << error.error().message;
    rt().addService<PlayerRules>(std::make_unique<PlayerRecorder>(deaths, zoomToggles));
    rt().addService<WeaponRules>(
        std::make_unique<WeaponRecorder>(triggerPulls, hits, hitDirections));
}

engine::SceneObject& KitFixture::mainCamera(engine::Vec3 position) {
    engine::SceneObject& eye = world().createObject("Eye");
    eye.setTag("MainCamera");
    eye.transform().setPosition(position);
    eye.addComponent<engine::Camera>();
    return eye;
}

engine::SceneObject& KitFixture::box(const std::string& name, engine::Vec3 position,
                                     engine::Vec3 size, float mass) {
    engine::SceneObject& o = world().createObject(name);
    o.transform().setPosition(position);
    o.addComponent<engine::BoxCollider>().setSize(size);
    if (mass > 0) o.addComponent<engine::RigidBody>().mass = mass;
    return o;
}

engine::SceneObject& KitFixture::flatGround() {
    engine::SceneObject& o = world().createObject("Ground");
    // The ground spans -20 to 20 in x and z, and its surface lies at -2 + 0.5 * 4 = 0. A change to
    // the size's height or to baseHeight has to be matched here.
    o.transform().setPosition({-20, -2, -20});
    o.setActive(false);  // fields first, then awake
    auto& t = o.addComponent<engine::Terrain>();
    t.resolution = 9;
    t.size = {40, 4, 40};
    t.baseHeight = 0.5f;
    t.amplitude = 0;
    o.addComponent<engine::TerrainCollider>();
    o.setActive(true);
    return o;
}

engine::ui::RectTransform& KitFixture::uiElement(const std::string& name, engine::Vec2 centre,
                                                 float side) {
    const engine::ComponentType& rectType = engine::componentType<engine::ui::RectTransform>();
    // The pointer is kept for the fixture's life and never cleared here, so a test that destroys
    // the canvas must not ask for another element.
    if (!canvas_) {
        engine::SceneObject& c = world().createObject("Canvas", nullptr, &rectType);
        c.addComponent<engine::ui::Canvas>();
        canvas_ = &c.transform();
    }
    engine::SceneObject& o = world().createObject(name, canvas_, &rectType);
    // The cast holds because the object was created with rectType as its transform. The local rt
    // hides the fixture's rt() from here on.
    auto& rt = static_cast<engine::ui::RectTransform&>(o.transform());
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.sizeDelta = {side, side};
    rt.setAnchoredPosition(centre);
    return rt;
}

TouchButton& KitFixture::touchButton(const std::string& name, engine::Vec2 centre,
                                     engine::KeyCode key, int pointerButton) {
    // With a side of 80, a button centred at x = 400 takes presses from 360 to 440.
    engine::SceneObject& o = uiElement(name, centre, 80).sceneObject();
    o.addComponent<engine::ui::Image>();  // what the pointer hits
    auto& b = o.addComponent<TouchButton>();
    b.key = key;
    b.pointerButton = pointerButton;
    return b;
}

void KitFixture::pressAt(engine::Vec2 at) {
    // The pointer moves first, so that the button goes down at the new point and not at the last
    // one.
    input().pointerPosition(at);
    input().pointerDown(0);
    step();
}

void KitFixture::releaseAt(engine::Vec2 at) {
    input().pointerPosition(at);
    input().pointerUp(0);
    step();
}

}  // namespace testing_support
