/*
 * Feeds stick and mouse values to the flight controls component, runs frames and compares its
 * positions and its models' rotations with worked-out numbers. The constructor defines the input
 * axes and adds the component; a test then places input with hold() or the mouse and calls step(),
 * and only after that are results read. Most tests walk a table of cases on the same component, so
 * state left by one row meets the next. The last two leave that component aside and check the
 * complaint for undefined axes and the loading of fields from scene text.
 */
#include <string>
#include <vector>

#include "HeliFixture.h"
#include "engine/core/MathUtil.h"
#include "engine/input/InputState.h"
#include "engine/scene/Transform.h"
#include "heli/FlightControlsPositionController.h"

namespace heli_test {
namespace {

using engine::AxisComponent;
using engine::AxisSource;
using Kestrel::HelicopterSimulation::FlightControlsPositionController;

// Each control on its own on-screen stick component, so a test sets an axis exactly;
// the collective also reads the mouse, whose values are not bounded to [-1, 1].
class FlightControlsTest : public HeliFixture {
protected:
    // The axes are defined before the component is added, because a controller that runs a frame
    // without one of its axes logs a complaint.
    FlightControlsTest() {
        rt().input().setAxes({
            {"Collective",
             {AxisSource::stick("collective", AxisComponent::X),
              AxisSource::mouse(AxisComponent::X, 1)}},
            {"Cyclic X", {AxisSource::stick("cyclic", AxisComponent::X)}},
            {"Cyclic Y", {AxisSource::stick("cyclic", AxisComponent::Y)}},
            {"Pedals", {AxisSource::stick("pedals", AxisComponent::X)}},
        });
        controls = &world().createObject("Heli").addComponent<FlightControlsPositionController>();
    }

    // Sets the three sticks together, so no value from an earlier case survives. The two cyclic
    // axes share one stick, X and Y. The mouse is left alone, although it also feeds the
    // collective.
    void hold(float collective, float cyclicX, float cyclicY, float pedals) {
        input().stick("collective", {collective, 0});
        input().stick("cyclic", {cyclicX, cyclicY});
        input().stick("pedals", {pedals, 0});
    }

    // Adds a model to one of the controller's lists and returns its transform, so the test can
    // read the angles after a step. Call it before step(), or that frame will not turn the model.
    engine::Transform& model(const char* name, std::vector<engine::Ref<engine::Transform>>& list) {
        engine::Transform& t = world().createObject(name).transform();
        t.setLocalEulerAngles({0, 20, 0});  // a yaw the controls must keep
        list.push_back(&t);
        return t;
    }

    FlightControlsPositionController* controls = nullptr;
};

// Angles come back from rotations in [0, 360); compare them the short way round.
void expectAngle(float actual, float expected) {
    // A stick turned by -5 degrees may read back as 355; plain subtraction would be off by 360,
    // while deltaAngle gives 0.
    EXPECT_NEAR(engine::math::deltaAngle(actual, expected), 0, 1e-3)
        << actual << " is not " << expected;
}

TEST_F(FlightControlsTest, EachPositionFollowsItsOwnAxis) {
    struct Case {
        const char* what;
        float collective, cyclicX, cyclicY, pedals;
    };
    const std::vector<Case> cases = {
        {"collective", 1, 0, 0, 0},
        {"cyclic X", 0, 1, 0, 0},
        {"cyclic Y", 0, 0, 1, 0},
        {"pedals", 0, 0, 0, 1},
        {"all at once, different values", 0.5f, -1, 0.25f, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Back to zero before each row, so a position that fails to move cannot pass on the value
        // of the row before. In the last row the four values differ, which exposes two swapped
        // axes.
        controls->collectivePosition = controls->cyclicXPosition = 0;
        controls->cyclicYPosition = controls->pedalsPosition = 0;
        hold(c.collective, c.cyclicX, c.cyclicY, c.pedals);
        step(1, 0.25);  // a frame of 0.2 s or more takes the axis value outright
        EXPECT_FLOAT_EQ(controls->collectivePos(), c.collective);
        EXPECT_FLOAT_EQ(controls->cyclicXPos(), c.cyclicX);
        EXPECT_FLOAT_EQ(controls->cyclicYPos(), c.cyclicY);
        EXPECT_FLOAT_EQ(controls->pedalsPos(), c.pedals);
    }
}

TEST_F(FlightControlsTest, APositionApproachesItsAxisAtFivePerSecond) {
    struct Case {
        double dt;
        int frames;
        float axis;
        float position;
    };
    const std::vector<Case> cases = {
        {0.02, 1, 1, 0.1f},         // factor 0.1
        {0.02, 2, 1, 0.19f},        // 1 - 0.9^2
        {0.02, 10, 1, 0.6513216f},  // 1 - 0.9^10
        {0.01, 1, 1, 0.05f},        // finer frames, smaller factor
        {0.01, 20, 1, 0.6415141f},  // 1 - 0.95^20: close to 0.2 s at 0.02 s, not equal
        {0.25, 1, -0.6f, -0.6f},    // factor clamped to 1: the axis value at once
        {0.2, 1, 0.3f, 0.3f},       // exactly 0.2 s is already the whole way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dt " + std::to_string(c.dt) + " frames " + std::to_string(c.frames));
        // The expected values count from zero, and the position would otherwise start where the
        // last case ended.
        controls->collectivePosition = 0;
        hold(c.axis, 0, 0, 0);
        step(c.frames, c.dt);
        EXPECT_NEAR(controls->collectivePos(), c.position, 1e-5);
    }
}

// The stick's x angle follows cyclic Y, and its z angle follows cyclic X with the sign reversed;
// the pedals move against each other. In the half case, cyclic X of -0.5 times 5 degrees,
// reversed, gives z = 2.5, and pedals of 0.5 times 30 give -15 and 15.
TEST_F(FlightControlsTest, ModelsTurnWithTheirControls) {
    engine::Transform& left = model("LeftPedal", controls->leftPedals);
    engine::Transform& right = model("RightPedal", controls->rightPedals);
    engine::Transform& stick = model("Stick", controls->cyclicSticks);
    engine::Transform& lever = model("Lever", controls->collectiveLevers);
    struct Case {
        const char* what;
        float collective, cyclicX, cyclicY, pedals;
        float leftX, rightX, stickX, stickZ, leverX;  // local Euler degrees
    };
    const std::vector<Case> cases = {
        {"full right cyclic", 0, 1, 0, 0, 0, 0, 0, -5, 0},
        {"full forward cyclic", 0, 0, 1, 0, 0, 0, 5, 0, 0},
        {"full right pedal", 0, 0, 0, 1, -30, 30, 0, 0, 0},
        {"full left pedal", 0, 0, 0, -1, 30, -30, 0, 0, 0},
        {"full up collective", 1, 0, 0, 0, 0, 0, 0, 0, 7},
        {"half of everything", 0.5f, -0.5f, -0.5f, 0.5f, -15, 15, -2.5f, 2.5f, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No reset is needed between rows: the 0.25 s frame below reaches the new value whatever
        // the old one was.
        hold(c.collective, c.cyclicX, c.cyclicY, c.pedals);
        step(1, 0.25);
        expectAngle(left.localEulerAngles().x, c.leftX);
        expectAngle(right.localEulerAngles().x, c.rightX);
        expectAngle(stick.localEulerAngles().x, c.stickX);
        expectAngle(stick.localEulerAngles().z, c.stickZ);
        expectAngle(lever.localEulerAngles().x, c.leverX);
        for (engine::Transform* t : {&left, &right, &stick, &lever})
            expectAngle(t->localEulerAngles().y, 20);
    }
}

// The limit applies to the angle and not to the position. A mouse movement of 3 would ask for 3 *
// 7 = 21 degrees, and the rotation stops at 7, while the position stays 3.
TEST_F(FlightControlsTest, OnlyTheDeflectionIsClamped) {
    struct Case {
        float mouseX;  // pixels; the collective reads one unit per pixel
        float position;
        float rotation;
    };
    const std::vector<Case> cases = {
        {3, 3, 7},  // beyond full travel: the position keeps it, the lever stops at 7
        {-3, -3, -7},
        {0.5f, 0.5f, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mouseX);
        // With the stick centred, the mouse alone decides the collective.
        hold(0, 0, 0, 0);
        input().mouseDelta({c.mouseX, 0});
        step(1, 0.25);
        EXPECT_FLOAT_EQ(controls->collectivePos(), c.position);
        EXPECT_FLOAT_EQ(controls->collectiveRotation, c.rotation);
    }
}

TEST_F(FlightControlsTest, AnAxisTheInputLacksIsReported) {
    // This replaces the whole set from the constructor, so the two cyclic axes and the pedals are
    // no longer defined.
    rt().input().setAxes({{"Collective", {AxisSource::stick("collective", AxisComponent::X)}}});
    // A second controller under its own name, so its log lines can be told from those of the one
    // on 'Heli'.
    world().createObject("Trainer").addComponent<FlightControlsPositionController>();
    step(1, 0.02);
    struct Case {
        const char* axis;
        bool reported;
    };
    const std::vector<Case> cases = {
        {"Collective", false},  // defined, so no complaint
        {"Cyclic X", true},
        {"Cyclic Y", true},
        {"Pedals", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        bool found = false;
        // Object and axis must be named in the same line. The quotes around the axis belong to the
        // match, so the bare word elsewhere in a message does not count.
        for (const std::string& line : log().lines())
            found |= line.find("on 'Trainer'") != std::string::npos &&
                     line.find(std::string("'") + c.axis + "'") != std::string::npos;
        EXPECT_EQ(found, c.reported);
    }
}

TEST_F(FlightControlsTest, ASceneFileSetsTheControls) {
    // The component refers to the id "stick" before the child with that id appears in the text, so
    // the loader has to cope with forward references.
    const char* const scene = R"({"name": "t", "objects": [
      {"id": "heli", "name": "Heli", "components": [{"type": "FlightControlsPositionController",
        "fields": {"cyclicSticks": [{"ref": "stick", "component": "Transform"}],
                   "maximumCyclicXRotation": 12, "pedalsAxis": "Rudder"}}],
       "children": [{"id": "stick", "name": "Stick"}]}]})";
    ASSERT_TRUE(loadSceneText(scene).ok());
    step(1, 0.02);
    // Looked up afresh, since controls still holds the component made by the constructor and not
    // the loaded one.
    auto* c = world().find("Heli")->getComponent<FlightControlsPositionController>();
    ASSERT_TRUE(c);
    ASSERT_EQ(c->cyclicSticks.size(), 1u);
    EXPECT_EQ(c->cyclicSticks[0].get(), &world().find("Heli/Stick")->transform());
    EXPECT_FLOAT_EQ(c->maximumCyclicXRotation, 12);
    // Fields the scene leaves out keep their defaults, here 5 degrees and "Collective".
    EXPECT_FLOAT_EQ(c->maximumCyclicYRotation, 5);
    EXPECT_EQ(c->pedalsAxis, "Rudder");
    EXPECT_EQ(c->collectiveAxis, "Collective");

    struct Bad {
        const char* fields;
        const char* complaint;
    };
    const std::vector<Bad> bad = {
        {R"({"maximumPedalsRotation": -30})", "must not be negative"},  // would invert the clamp
        {R"({"cyclicXAxis": ""})", "must name an input axis"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.fields);
        // Wraps the fields in the smallest complete scene. The closing text ends the component,
        // its list, the object, the object list and the scene, in that order.
        const auto error = loadSceneText(std::string(R"({"name": "t", "objects": [{"name": "X",
            "components": [{"type": "FlightControlsPositionController", "fields": )") +
                                         b.fields + "}]}]}");
        ASSERT_FALSE(error.ok());
        EXPECT_NE(error.text().find(b.complaint), std::string::npos) << error.text();
    }
}

}  // namespace
}  // namespace heli_test
