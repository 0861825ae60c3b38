// Doors between the outdoor scene (1) and the house interior (2), and the game manager
// that carries the way back across the loads and places the player after each one.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Quat.h"
#include "engine/scene/SceneManager.h"
#include "game/DoorSceneFixture.h"
#include "game/Door_SceneChange.h"
#include "game/GameManager.h"

namespace {

using engine::Quat;
using engine::Vec3;
using nlohmann::json;
using testing_support::DoorSettings;

// Outdoors the house door stands at (10, 0, 10) facing east, so its front, 2 m out, is
// at x = 12, z = 10.
constexpr Vec3 kHouseDoorAt{10, 0, 10};
constexpr float kHouseDoorYaw = 90;
constexpr Vec3 kInFrontOfHouseDoor{12, 0, 10};
// Where each scene puts its player, well away from every door.
constexpr Vec3 kOutdoorStart{0, 1.5f, -5};
constexpr Vec3 kHouseStart{50, 1, 50};
// Indoors the way out is at the origin, facing north.
constexpr Vec3 kExitDoorAt{0, 0, 0};

// Compares axis by axis with a tolerance of 0.0001, since positions worked out from a rotation
// carry rounding error.
void expectNear(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// What the outdoor scene holds besides the player and the house door.
struct Outdoor {
    bool withManager = true;
    // Differs from the exit's SmallHouse and from the BigHouse that DoorSettings starts with, so a
    // recorded type tells which door it came from.
    json houseType = "MedHouse";
    json extra = json::array();  // more objects
};

// Fills entry 1 with the outdoor scene and entry 2 with the house; entry 0 stays empty unless a
// test sets it. The helpers look their object up anew on each call, because a load replaces the
// doors and the player. Only the manager outlives a load, so only references to it may be held
// across one.
class DoorTest : public testing_support::DoorSceneFixture {
protected:
    void makeOutdoor(const Outdoor& o = {}) {
        json objects = o.extra;
        if (o.withManager) objects.push_back(managerObject());
        objects.push_back(playerObject(kOutdoorStart));
        DoorSettings door;
        door.position = kHouseDoorAt;
        door.yawDeg = kHouseDoorYaw;
        door.levelId = 2;
        door.houseType = o.houseType;
        objects.push_back(doorObject(door));
        setScene(1, objects);
    }

    // The house: a player and a door back out (tagged "House" too, with another type, to
    // show that indoors it records nothing).
    void makeHouse() {
        DoorSettings exit;
        exit.name = "Exit";
        exit.position = kExitDoorAt;
        exit.levelId = 1;
        exit.houseType = "SmallHouse";
        setScene(2, json::array({playerObject(kHouseStart), doorObject(exit)}));
    }

    // Outdoors with the manager started, as the game has it after the menu came up.
    void startOutdoors(const Outdoor& o = {}) {
        makeOutdoor(o);
        makeHouse();
        // This load is the leading 1 in the lists of loads that the tests compare.
        loadNow(1);
        step();
    }

    // The running scene must hold a live object of this name with the door component; there is no
    // check for a missing one.
    Door_SceneChange& door(const std::string& name = "Door") {
        return *find(name)->getComponent<Door_SceneChange>();
    }
    // Counts how often "Fade" was triggered, which shows a second firing that canFade, already
    // false, could not.
    int fades(const std::string& name = "Door") {
        return find(name)->getComponent<engine::Animator>()->triggerCount("Fade");
    }
    // Two managers fail the expectation but the first is still returned; with none there is
    // nothing to refer to, so it throws.
    GameManager& manager() {
        auto all = world().findObjectsOfType<GameManager>();
        EXPECT_EQ(all.size(), 1u) << "one game manager at a time";
        if (all.empty()) throw std::runtime_error("no game manager");
        return *all.front();
    }
    float volume() { return manager().getComponent<engine::AudioSource>()->volume(); }
    // Counts objects by name where manager() looks for components, so a duplicate's object left
    // behind without its component would still be noticed.
    int managerObjects() {
        int n = 0;
        for (const auto& o : world().objects())
            if (o->name() == "__GameManager" && !o->destroyPending()) ++n;
        return n;
    }
};

TEST_F(DoorTest, ThePlayerFiresTheDoorOnceAndItsSceneLoadsASecondLater) {
    Outdoor o;
    // The cart has the player's body and capsule, so the door can tell it apart only by tag or
    // name. Its own id and name keep it out of the way of player().
    json cart = playerObject({30, 1, 30}, "Untagged");
    cart["id"] = "cart";
    cart["name"] = "Cart";
    o.extra.push_back(cart);
    startOutdoors(o);

    find("Cart")->transform().setPosition(kHouseDoorAt);
    step(3);
    EXPECT_TRUE(door().canFade) << "only the player opens a door";
    EXPECT_EQ(fades(), 0);
    // Out of the trigger again, so whatever the door does next is the player's doing.
    find("Cart")->transform().setPosition({30, 1, 30});

    // The door's front is 2 m along +x from (10, 0, 10), which gives x = 12 and z = 10; the height
    // is the player's 1.25, not the door's 0.
    walkTo({10, 1.25f, 10});
    EXPECT_FALSE(door().canFade);
    EXPECT_EQ(fades(), 1);
    expectNear(manager().LastDoor, {12, 1.25f, 10}, "front of the door at the player's height");
    EXPECT_EQ(manager().HouseTypeTarget, HouseTypesEnum::MedHouse);

    // Out and in again, lower down, before the scene changes.
    walkTo(kOutdoorStart);
    // The lower height is what would betray a second recording: LastDoor.y would become 0.5
    // instead of staying 1.25.
    walkTo({10, 0.5f, 10});
    EXPECT_EQ(fades(), 1);
    EXPECT_FLOAT_EQ(manager().LastDoor.y, 1.25f) << "the second walk-in recorded again";

    // The three walks took 9 frames, 0.15 s, and the door fired within the first three. So at most
    // 0.85 s have passed after this run, and at least 1.1 s after the next, one on each side of
    // the door's second.
    run(0.7);
    EXPECT_EQ(loads(), std::vector<int>({1})) << "loaded before a second had passed";
    run(0.3);
    EXPECT_EQ(loads(), std::vector<int>({1, 2}));
    // Two more seconds, long enough for a load from the second walk-in to show.
    step(120);
    EXPECT_EQ(loads(), std::vector<int>({1, 2})) << "the door loaded twice";
}

TEST_F(DoorTest, ComingBackOutThePlayerStandsInFrontOfTheDoorAtItsHeightFacingItsWay) {
    startOutdoors();
    walkTo({10, 1.25f, 10});
    // The door's one second and a margin for the frames around the load.
    run(1.2);
    ASSERT_EQ(activeIndex(), 2);
    // The house scene itself puts the player at kHouseStart, so standing at kMedSpawn shows that
    // the manager moved them by the type recorded outdoors.
    expectNear(player().transform().position(), kMedSpawn, "at the medium house's spawn point");
    EXPECT_FLOAT_EQ(volume(), 0.3f);

    walkTo(kExitDoorAt);
    run(1.2);
    ASSERT_EQ(activeIndex(), 1);
    expectNear(player().transform().position(), {12, 1.25f, 10}, "2 m in front of the door");
    // Yaw 90 turns north, +z, into east, +x, which is Vec3::right().
    expectNear(player().transform().forward(), Vec3::right(), "facing the way the door faces");
    EXPECT_FLOAT_EQ(volume(), 0.7f);
    EXPECT_EQ(managerObjects(), 1) << "the outdoor scene's own manager stayed";
    // Loading entry 1 again makes a new door and, from the same text, a second manager. The door
    // must end up holding the one that was kept, not the duplicate.
    EXPECT_TRUE(door().gameManager == &manager()) << "the door found the kept manager";

    // Outside the trigger: the door waits for the player to walk in again.
    step(120);
    // The trigger box ends at x = 11 and the capsule's near side is at 12 - 0.4 = 11.6, so
    // arriving here does not set the door off.
    EXPECT_TRUE(door().canFade);
    EXPECT_EQ(loads(), std::vector<int>({1, 2, 1}));
}

TEST_F(DoorTest, ADoorOutsideTheOutdoorSceneRecordsNothingButStillLoads) {
    startOutdoors();
    // The reference stays good across the loads below because the manager persists.
    GameManager& gm = manager();
    // None of these is what the exit would write: its front is (0, 0, 2) for a player at height 0,
    // its yaw is 0 and its type is SmallHouse.
    gm.LastDoor = {5, 1, 5};
    gm.PlayerRotation = Quat::euler(0, 30, 0);
    gm.HouseTypeTarget = HouseTypesEnum::BigHouse;
    loadNow(2);
    step();

    walkTo(kExitDoorAt);
    EXPECT_EQ(fades("Exit"), 1);
    expectNear(gm.LastDoor, {5, 1, 5}, "the return position of the last outdoor door");
    EXPECT_NEAR(gm.PlayerRotation.eulerAngles().y, 30, 1e-3f);
    EXPECT_EQ(gm.HouseTypeTarget, HouseTypesEnum::BigHouse) << "the house exit set its type";
    run(1.2);
    EXPECT_EQ(activeIndex(), 1);
}

TEST_F(DoorTest, AnOutdoorDoorThatIsNoHouseDoorRecordsTheWayBackButNotTheHouse) {
    DoorSettings gate;
    gate.name = "Gate";
    // With no yaw the gate faces +z, so its front is at z = 10 + 2 = 12.
    gate.position = {-10, 0, 10};
    gate.house = false;
    gate.houseType = "SmallHouse";
    Outdoor o;
    o.extra = json::array({doorObject(gate)});
    startOutdoors(o);
    // Set to something other than the gate's SmallHouse, so that a write by the gate would show.
    manager().HouseTypeTarget = HouseTypesEnum::MedHouse;

    walkTo({-10, 1, 10});
    EXPECT_EQ(fades("Gate"), 1);
    expectNear(manager().LastDoor, {-10, 1, 12}, "2 m north of the gate");
    EXPECT_EQ(manager().HouseTypeTarget, HouseTypesEnum::MedHouse);
}

TEST_F(DoorTest, AnOutdoorDoorWithNoGameManagerFadesAndLoadsNothing) {
    Outdoor o;
    o.withManager = false;
    startOutdoors(o);
    walkTo({10, 1.25f, 10});
    EXPECT_EQ(fades(), 1);
    EXPECT_FALSE(door().canFade);
    // Twice the usual delay, so a load that was merely late would be seen.
    run(2);
    EXPECT_EQ(loads(), std::vector<int>({1}));
}

TEST_F(DoorTest, AHouseTypeOutsideTheThreeLeadsInWithoutMovingThePlayer) {
    startOutdoors();
    // Set on the live component because the scene reader refuses a 3, as
    // ADoorIsCheckedWhenItsSceneIsRead shows.
    door().HouseType = static_cast<HouseTypesEnum>(3);
    walkTo({10, 1.25f, 10});
    run(1.2);
    ASSERT_EQ(activeIndex(), 2);
    expectNear(player().transform().position(), kHouseStart, "where the house scene put them");
    EXPECT_FLOAT_EQ(volume(), 0.3f);
}

TEST_F(DoorTest, InTheHouseThePlayerGoesToTheSpawnPointOfTheHouseType) {
    struct Case {
        const char* what;
        HouseTypesEnum type;
        Vec3 want;
    };
    const std::vector<Case> cases = {
        {"big house", HouseTypesEnum::BigHouse, kBigSpawn},
        {"medium house", HouseTypesEnum::MedHouse, kMedSpawn},
        {"small house", HouseTypesEnum::SmallHouse, kSmallSpawn},
        {"a number past the three", static_cast<HouseTypesEnum>(3), kHouseStart},
        {"a negative number", static_cast<HouseTypesEnum>(-1), kHouseStart},
    };
    startOutdoors();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager().HouseTypeTarget = c.type;
        // Each load makes a fresh player at kHouseStart, so a case that should move nobody cannot
        // pass or fail on the spot left by the case before.
        loadNow(2);
        expectNear(player().transform().position(), c.want, c.what);
    }
}

TEST_F(DoorTest, ASpawnPointThatIsUnsetOrGoneMovesNobody) {
    json gm = managerObject();
    // Component 0 is the audio source, so the manager's fields are under index 1.
    json& fields = gm["components"][1]["fields"];
    fields.erase("MedHouseSpawn");
    // Part of the outdoor scene, not of the manager: it goes with the scene.
    fields["SmallHouseSpawn"] = {{"ref", "loose"}, {"component", "Transform"}};
    const json loose = {
        {"id", "loose"}, {"name", "Loose"}, {"transform", {{"position", {7, 0, 7}}}}};
    Outdoor o;
    // The altered manager comes in through extra; the standard one is left out so that there is
    // only this one.
    o.withManager = false;
    o.extra = json::array({gm, loose});
    startOutdoors(o);
    // Makes sure the reference was resolved to begin with, so that the unmoved player below is due
    // to the object going with its scene.
    ASSERT_TRUE(manager().SmallHouseSpawn);

    for (HouseTypesEnum type : {HouseTypesEnum::MedHouse, HouseTypesEnum::SmallHouse}) {
        manager().HouseTypeTarget = type;
        loadNow(2);
        expectNear(player().transform().position(), kHouseStart, "left where the scene put them");
        // The missing spawn point must not cut the manager's work short: the house volume is still
        // set.
        EXPECT_FLOAT_EQ(volume(), 0.3f);
    }
}

TEST_F(DoorTest, AfterEachLoadTheMusicVolumeFollowsTheScene) {
    struct Case {
        const char* what;
        int index;
        bool withPlayer;
        float wantVolume;
        Vec3 wantPlayerAt;
    };
    // The manager's LastDoor is set below to kInFrontOfHouseDoor.
    const std::vector<Case> cases = {
        {"house", 2, true, 0.3f, kMedSpawn},
        {"house with no player", 2, false, 0.3f, {}},
        {"outdoors", 1, true, 0.7f, kInFrontOfHouseDoor},
        // Nobody to bring back outdoors: the music is left alone as well.
        {"outdoors with no player", 1, false, 1, {}},
        {"the start-up scene", 0, true, 1, kOutdoorStart},
    };
    startOutdoors();
    manager().LastDoor = kInFrontOfHouseDoor;
    manager().HouseTypeTarget = HouseTypesEnum::MedHouse;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Back to 1 before each case, so an expected 1 means the manager left the volume alone and
        // not that it was carried over from the last case.
        manager().getComponent<engine::AudioSource>()->setVolume(1);
        // The replaced entry holds at most a player, so no second manager comes with the outdoor
        // case. The player starts at kOutdoorStart in every scene, which makes any move by the
        // manager visible.
        setScene(c.index,
                 c.withPlayer ? json::array({playerObject(kOutdoorStart)}) : json::array());
        loadNow(c.index);
        EXPECT_FLOAT_EQ(volume(), c.wantVolume);
        if (c.withPlayer) expectNear(player().transform().position(), c.wantPlayerAt, c.what);
    }
}

TEST_F(DoorTest, WithoutAnAudioSourceTheManagerStillPlacesThePlayer) {
    Outdoor o;
    o.withManager = false;
    o.extra = json::array({managerObject(false)});
    startOutdoors(o);
    manager().LastDoor = kInFrontOfHouseDoor;
    manager().HouseTypeTarget = HouseTypesEnum::MedHouse;
    loadNow(2);
    expectNear(player().transform().position(), kMedSpawn, "in the house");
    loadNow(1);
    step();
    expectNear(player().transform().position(), kInFrontOfHouseDoor, "back outdoors");
}

TEST_F(DoorTest, LoadingTheManagersOwnSceneAgainKeepsTheFirstManagerAndLoadsNothingMore) {
    startOutdoors();
    GameManager* first = &manager();
    first->LastDoor = kInFrontOfHouseDoor;
    EXPECT_TRUE(find("__GameManager")->persistent());
    EXPECT_EQ(loads(), std::vector<int>({1})) << "already outdoors, the manager loads nothing";

    // A request through the game's own call, unlike loadNow; the frames stepped next carry it out.
    // Sixty of them also leave time for a duplicate manager to ask for a third load.
    ASSERT_TRUE(engine::Scenes::load(1));
    step(60);
    EXPECT_EQ(loads(), std::vector<int>({1, 1})) << "the second manager reloaded the scene";
    EXPECT_EQ(managerObjects(), 1);
    EXPECT_EQ(&manager(), first);
    EXPECT_TRUE(door().gameManager == first);
    expectNear(manager().LastDoor, kInFrontOfHouseDoor, "the way back is kept");
}

TEST_F(DoorTest, AManagerThatIsGoneNoLongerHearsTheLoads) {
    startOutdoors();
    manager().HouseTypeTarget = HouseTypesEnum::MedHouse;
    // The step after this lets the destruction take effect before the load. With MedHouse set, a
    // manager still listening would move the player to kMedSpawn.
    world().destroy(*find("__GameManager"));
    step();
    loadNow(2);
    expectNear(player().transform().position(), kHouseStart, "nobody moved the player");
}

TEST_F(DoorTest, AManagerStartedInTheStartupSceneBringsUpTheOutdoorSceneOnce) {
    // The outdoor scene has no manager of its own here, so the one counted at the end can only be
    // the one from entry 0.
    makeOutdoor({.withManager = false});
    setScene(0, json::array({managerObject()}));
    loadNow(0);
    step(60);
    EXPECT_EQ(loads(), std::vector<int>({0, 1}));
    EXPECT_EQ(managerObjects(), 1) << "the manager came along";
    EXPECT_EQ(activeIndex(), 1);
}

TEST_F(DoorTest, ADoorIsCheckedWhenItsSceneIsRead) {
    struct Case {
        const char* what;
        const char* field;
        json value;             // null: left out
        const char* wantError;  // "" when the scene is fine
    };
    // The two numbers sit on either side of the limit: 2 is the last house type that is read, 3
    // the first that is refused.
    const std::vector<Case> cases = {
        {"a house type by number", "HouseType", 2, ""},
        {"a house type by name", "HouseType", "SmallHouse", ""},
        {"no fade animator", "_animator", nullptr, "_animator"},
        {"an unknown house type", "HouseType", "Castle",
         "/objects/0/components/2/fields/HouseType"},
        {"a house type past the three", "HouseType", 3, "/objects/0/components/2/fields/HouseType"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The door is the only object and its component the third, which is where the
        // /objects/0/components/2 in the expected paths comes from.
        json door = doorObject({});
        json& fields = door["components"][2]["fields"];
        if (c.value.is_null()) {
            fields.erase(c.field);
        } else {
            fields[c.field] = c.value;
        }
        const json doc = {{"name", "outdoor"}, {"objects", json::array({door})}};
        engine::DataError error;
        const bool read = useAssets().prepareText(doc.dump(), "outdoor.json", error) != nullptr;
        if (*c.wantError == 0) {
            EXPECT_TRUE(read) << error.text();
            continue;
        }
        ASSERT_FALSE(read);
        // File name and path are looked for separately, so the rest of the message may change its
        // wording.
        EXPECT_NE(error.text().find("outdoor.json"), std::string::npos) << error.text();
        EXPECT_NE(error.text().find(c.wantError), std::string::npos) << error.text();
    }
}

}  // namespace
