#pragma once
// Shared by the physics tests: a runtime with the physics world, objects with
// bodies and colliders in one line, a recorder of trigger callbacks, and grey
// PNG files written on the spot for terrains.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/SimFixture.h"
#include "engine/io/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/World.h"

namespace testing_support {

// Writes what trigger callbacks it gets: "enter Other", "stay Other", "exit Other".
class TriggerLog : public engine::Component {
public:
    std::vector<std::string> events;
    void onTriggerEnter(engine::Collider& c) override { events.push_back("enter " + c.name()); }
    void onTriggerStay(engine::Collider& c) override { events.push_back("stay " + c.name()); }
    void onTriggerExit(engine::Collider& c) override { events.push_back("exit " + c.name()); }
    static void registerType() {
        static bool done = (engine::registerComponent<TriggerLog>("TriggerLog"), true);
        (void)done;
    }
};

// A grey PNG (8 or 16 bits per sample, or RGB when rgb) of w x h samples given row
// by row from the top. Stored, not compressed: enough for a decoder.
void writePng(const std::filesystem::path& file, int w, int h,
              const std::vector<std::uint16_t>& samples, int bits, bool rgb = false);

class PhysicsTest : public SimFixture {
protected:
    PhysicsTest();
    ~PhysicsTest() override;

    engine::PhysicsWorld& physics() { return *rt().service<engine::PhysicsWorld>(); }

    // Runs `count` fixed steps of dt, one per frame.
    void fixedSteps(int count, float dt = 0.02f);

    engine::SceneObject& object(const std::string& name, engine::Vec3 position = {},
                                engine::Transform* parent = nullptr);
    engine::BoxCollider& box(engine::SceneObject& o, engine::Vec3 size = {1, 1, 1});
    engine::SphereCollider& sphere(engine::SceneObject& o, float radius = 0.5f);
    engine::RigidBody& body(engine::SceneObject& o, float mass = 1, bool gravity = true);
    // A flat static floor whose top is at y = top.
    engine::SceneObject& floor(float top = 0, float friction = 0.6f);

    // A scratch assets folder for this test, removed afterwards.
    const std::filesystem::path& assets();

private:
    std::filesystem::path assets_;
};

}  // namespace testing_support
