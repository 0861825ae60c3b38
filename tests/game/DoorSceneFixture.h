#pragma once
// The three build entries the doors move between, each made from scene text that a
// test writes: 0 the start-up scene, 1 the outdoor scene (named "0", the menu's index),
// 2 the house interior (the hunting scene's index). Every load is recorded, so that a
// test can see what the doors and the game manager asked for and how often.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/SimFixture.h"
#include "engine/core/Vec3.h"

namespace testing_support {

struct DoorSettings {
    std::string name = "Door";
    engine::Vec3 position;
    float yawDeg = 0;
    int levelId = 2;
    // Tagged "House": the door leads into a house and sets the house type.
    bool house = true;
    nlohmann::json houseType = "BigHouse";
};

class DoorSceneFixture : public SimFixture {
protected:
    // Spawn points of the game manager, as children of its object so that they go
    // wherever it goes.
    static constexpr engine::Vec3 kBigSpawn{100, 0, 0};
    static constexpr engine::Vec3 kMedSpawn{0, 0, 100};
    static constexpr engine::Vec3 kSmallSpawn{-100, 0, 0};

    DoorSceneFixture();

    // Build entry `index` from these objects (replacing an earlier one).
    void setScene(int index, nlohmann::json objects);
    // Loads a build entry now, as the frame loop would at the start of a frame.
    void loadNow(int index);
    int activeIndex();
    // Build indices loaded so far, in order.
    const std::vector<int>& loads() const { return loads_; }

    // A live object by name, active or not; null when there is none.
    engine::SceneObject* find(const std::string& name);
    // The player object of the running scene; fails the test when there is none.
    engine::SceneObject& player();
    // Puts the player there and steps until the physics world has seen it.
    void walkTo(engine::Vec3 position);

    // "_First Person Controller", tagged "Player", with a kinematic capsule.
    static nlohmann::json playerObject(engine::Vec3 position, const std::string& tag = "Player");
    // A 2 m trigger box with an animator and the door component.
    static nlohmann::json doorObject(const DoorSettings& settings);
    // "__GameManager" with its spawn points as children and (when withAudio) a source at
    // volume 1.
    static nlohmann::json managerObject(bool withAudio = true);
    static nlohmann::json vec(engine::Vec3 v) { return {v.x, v.y, v.z}; }

private:
    std::vector<int> loads_;
};

}  // namespace testing_support
