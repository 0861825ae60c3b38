/*
 * Checks which enter, stay and exit callbacks a trigger overlap sends to the objects on both
 * sides, and in which setups it sends none. The tests build colliders, attach a TriggerLog to the
 * objects that should listen, advance the simulation with fixedSteps, and compare the logged
 * strings with an expected list. A logged string joins the event with the other object's name, so
 * a wrong order, a repeat or a wrong partner shows up as a mismatch. Logs are attached before the
 * first step, since the entering event comes just once per visit. Tests that loop over cases
 * destroy their objects and take a step, so that one case leaves nothing for the next to touch.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

using namespace engine;
using testing_support::PhysicsTest;
using testing_support::TriggerLog;

namespace {

using Events = std::vector<std::string>;

// What a log should hold for a visit of `stays` steps after the entering one.
Events visit(const std::string& other, int stays) {
    // The entering step counts as no stay: with stays = 0 the list is an enter directly followed
    // by an exit.
    Events e = {"enter " + other};
    for (int i = 0; i < stays; ++i) e.push_back("stay " + other);
    e.push_back("exit " + other);
    return e;
}

class TriggerTest : public PhysicsTest {};

// A 2 m trigger box at the origin; a 0.5 m sphere (or a kinematic capsule of the
// same radius) crosses it along x, from half a step short of x = -3.
// It overlaps while |x| < 1.5: at 50 Hz and 5 m/s, steps 16 to 45 of 60.
TEST_F(TriggerTest, ABodyCrossingATriggerGetsEnterThenStayEachStepThenExit) {
    struct Case {
        bool kinematic;
        float dt;
        int firstInside, lastInside, steps;
        const char* why;
    };
    // The step numbers follow from x after step k being -3 + (k - 0.5) * stride. At 50 Hz the
    // stride is 0.1, so step 15 ends at -1.55, step 16 at -1.45, step 45 at 1.45 and step 46 at
    // 1.55. At 100 Hz the stride is 0.05, and step 31 ends at -1.475 and step 90 at 1.475.
    const Case cases[] = {
        {false, 0.02f, 16, 45, 60, "a dynamic sphere at 50 Hz"},
        {false, 0.01f, 31, 90, 120, "a dynamic sphere at 100 Hz"},
        {true, 0.02f, 16, 45, 60, "a kinematic capsule walked through a static door trigger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SceneObject& door = object("Door");
        box(door, {2, 2, 2}).setIsTrigger(true);
        auto& doorLog = door.addComponent<TriggerLog>();
        // Sits 30 m off the walker's path, so its log must stay empty for the whole crossing.
        SceneObject& bystander = object("Bystander", {0, 0, 30});
        box(bystander, {2, 2, 2});
        auto& bystanderLog = bystander.addComponent<TriggerLog>();

        const float speed = 5, stride = speed * c.dt;
        // The half stride puts the overlap limits at x = -1.5 and 1.5 midway between two steps, so
        // rounding in the accumulated position cannot move an event to a neighbouring step.
        float x = -3 - stride / 2;
        SceneObject& walker = object("Walker", {x, 0, 0});
        RigidBody& rb = body(walker, 70, false);
        if (c.kinematic) {
            rb.isKinematic = true;
            auto& capsule = walker.addComponent<CapsuleCollider>();
            capsule.setRadius(0.5f);
            capsule.setHeight(
                0.9f);  // under 2 r: a ball, so the crossing is the same as the sphere's
        } else {
            sphere(walker, 0.5f);
            rb.setVelocity({speed, 0, 0});
        }
        auto& walkerLog = walker.addComponent<TriggerLog>();

        for (int k = 1; k <= c.steps; ++k) {
            x += stride;
            // A kinematic body is given its next position before the step that should carry it
            // there; the dynamic one moves by the velocity set above.
            if (c.kinematic) rb.movePosition({x, 0, 0});
            const std::size_t before = doorLog.events.size();
            fixedSteps(1, c.dt);
            const bool inside = k >= c.firstInside && k <= c.lastInside;
            const bool justLeft = k == c.lastInside + 1;
            // The log must grow by exactly one entry on an inside step and on the step right
            // after, and by none otherwise. Checking this step by step catches a late or doubled
            // callback that the final list alone could not place.
            ASSERT_EQ(doorLog.events.size(), before + (inside || justLeft ? 1 : 0)) << "step " << k;
        }
        // For steps 16 to 45 that is 29 stays, so 31 entries with the enter and the exit. Both
        // sides must hold the same sequence, each naming the other object.
        EXPECT_EQ(doorLog.events, visit("Walker", c.lastInside - c.firstInside));
        EXPECT_EQ(walkerLog.events, visit("Door", c.lastInside - c.firstInside));
        EXPECT_TRUE(bystanderLog.events.empty()) << "a collider that never overlaps hears nothing";
        world().destroy(door);
        world().destroy(bystander);
        world().destroy(walker);
        step(1, 0);
    }
}

// The hunter has a body but no collider of its own, so what its log holds can only come through
// the trigger on its child. The rock hears the name of the object carrying the trigger, Reach, and
// not that of the body above it.
TEST_F(TriggerTest, ATriggerOnAChildAlsoTellsItsBodysObject) {
    SceneObject& hunter = object("Hunter", {0, 0, 0});
    body(hunter, 80, false);
    auto& hunterLog = hunter.addComponent<TriggerLog>();
    SceneObject& reach = object("Reach", {0, 0, 2}, &hunter.transform());
    box(reach).setIsTrigger(true);
    auto& reachLog = reach.addComponent<TriggerLog>();
    SceneObject& rock = object("Rock", {0, 0, 2.5f});
    box(rock);
    auto& rockLog = rock.addComponent<TriggerLog>();
    fixedSteps(2);
    EXPECT_EQ(reachLog.events, (Events{"enter Rock", "stay Rock"}));
    EXPECT_EQ(hunterLog.events, (Events{"enter Rock", "stay Rock"}));
    EXPECT_EQ(rockLog.events, (Events{"enter Reach", "stay Reach"}));
}

// Two overlapping pairs that must stay silent: neither Zone nor Boulder has a body, and the sensor
// shares the wagon's. The wagon group sits at y = 10, where the sensor reaches down to 8.5 while
// the zone ends at 2, so the groups cannot set each other off.
TEST_F(TriggerTest, NothingFiresBetweenStaticOnesOrAgainstItsOwnBody) {
    SceneObject& zone = object("Zone");
    box(zone, {4, 4, 4}).setIsTrigger(true);
    auto& zoneLog = zone.addComponent<TriggerLog>();
    box(object("Boulder", {1, 0, 0}));
    SceneObject& wagon = object("Wagon", {0, 10, 0});
    body(wagon, 1, false);
    box(wagon);
    SceneObject& sensor = object("Sensor", {0, 10, 0}, &wagon.transform());
    box(sensor, {3, 3, 3}).setIsTrigger(true);
    auto& sensorLog = sensor.addComponent<TriggerLog>();
    fixedSteps(3);
    EXPECT_TRUE(zoneLog.events.empty()) << "a static trigger on a static collider";
    EXPECT_TRUE(sensorLog.events.empty()) << "a trigger inside its own body";
}

TEST_F(TriggerTest, ARemovedColliderStopsTheCallbacksWithoutAnExit) {
    struct Case {
        // The lambdas in the table capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*remove)(SceneObject& trigger, SceneObject& other);
        const char* why;
    };
    const Case cases[] = {
        {[](SceneObject& t, SceneObject&) { t.getComponent<Collider>()->setEnabled(false); },
         "the trigger's collider disabled"},
        {[](SceneObject& t, SceneObject&) { t.setActive(false); },
         "the trigger's object deactivated"},
        {[](SceneObject&, SceneObject& o) { o.getComponent<Collider>()->setEnabled(false); },
         "the other collider disabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SceneObject& pad = object("Pad");
        box(pad).setIsTrigger(true);
        SceneObject& crate = object("Crate", {0.5f, 0, 0});
        box(crate);
        body(crate, 1, false);
        auto& crateLog = crate.addComponent<TriggerLog>();
        fixedSteps(2);
        // Stops the case here if the visit never began, since the check for silence after the
        // removal would then prove nothing.
        ASSERT_EQ(crateLog.events, (Events{"enter Pad", "stay Pad"}));
        c.remove(pad, crate);
        fixedSteps(3);
        EXPECT_EQ(crateLog.events, (Events{"enter Pad", "stay Pad"}));
        // Back in the world it is a new visit.
        pad.setActive(true);
        // All three switches are turned back on whichever one the case turned off, so the table
        // needs no matching undo.
        pad.getComponent<Collider>()->setEnabled(true);
        crate.getComponent<Collider>()->setEnabled(true);
        fixedSteps(1);
        // An enter rather than a stay shows that the earlier visit was forgotten, although the
        // crate was never moved away.
        EXPECT_EQ(crateLog.events.back(), "enter Pad");
        world().destroy(pad);
        world().destroy(crate);
        step(1, 0);
    }
}

TEST_F(TriggerTest, IgnoredLayerPairsNeitherTriggerNorCollide) {
    Physics::ignoreLayerCollision(8, 9);
    // Asked with the layers swapped: the pair has no order.
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(9, 8));
    SceneObject& gate = object("Gate");
    gate.setLayer(9);
    box(gate, {4, 4, 4}).setIsTrigger(true);
    auto& gateLog = gate.addComponent<TriggerLog>();
    SceneObject& ghost = object("Ghost", {0, 0.5f, 0});
    ghost.setLayer(8);
    box(ghost);
    body(ghost, 1, false);
    // The slab's faces lie at y = -10 and y = -11, so a stone whose centre ends below -11 has
    // passed through and is not resting on top.
    SceneObject& ground = object("Ground", {0, -10.5f, 0});
    ground.setLayer(9);
    box(ground, {20, 1, 20});
    SceneObject& stone = object("Stone", {0, -8, 0});
    stone.setLayer(8);
    box(stone);
    body(stone, 1);
    fixedSteps(60);
    EXPECT_TRUE(gateLog.events.empty());
    EXPECT_LT(stone.transform().position().y, -11) << "it fell through the ground";
    // The ghost has stayed inside the gate all along, so allowing the pair again must give an
    // enter on the very next step, without any new movement.
    Physics::ignoreLayerCollision(8, 9, false);
    fixedSteps(1);
    EXPECT_EQ(gateLog.events, (Events{"enter Ghost"}));
}

}  // namespace
