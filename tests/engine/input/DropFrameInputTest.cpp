// A frame given to something on top of the game (a full-screen ad): game code reads no
// input in it, and the next frame reads the devices as they are.

#include <gtest/gtest.h>

#include "InputTestUtil.h"

namespace {

using engine::KeyCode;
using engine::Vec2;
using inputtest::InputTest;

class DropFrameInputTest : public InputTest {
protected:
    DropFrameInputTest() {
        load(R"({"axes": [
          {"name": "Horizontal", "sources": [{"kind": "keys", "positive": ["d"], "negative": ["a"],
            "sensitivity": 1000, "gravity": 1000}]},
          {"name": "Mouse X", "sources": [{"kind": "mouse", "component": "x"}]},
          {"name": "Collective", "sources": [{"kind": "keys", "positive": ["w"], "negative": ["s"],
            "sensitivity": 1, "centring": false}]},
          {"name": "Pad", "sources": [{"kind": "gamepad", "axis": "leftx", "deadZone": 0}]},
          {"name": "Move", "sources": [{"kind": "stick", "stick": "move", "component": "x"}]}]})");
    }
};

TEST_F(DropFrameInputTest, GameCodeReadsNothingInTheDroppedFrame) {
    feed.keyDown(KeyCode::D);
    feed.keyDown(KeyCode::Escape);
    feed.pointerPosition({40, 50});
    feed.pointerDown(0);
    feed.mouseDelta({12, 0});
    feed.gamepadAxis("leftx", 0.8f);
    feed.gamepadButton("a", true);
    feed.stick("move", {0.5f, 0});
    state.beginFrame(0.1f);
    ASSERT_TRUE(state.keyDown(KeyCode::Escape));
    ASSERT_NE(state.getAxis("Mouse X"), 0);

    state.dropFrameInput();
    EXPECT_FALSE(state.keyDown(KeyCode::Escape));
    EXPECT_FALSE(state.key(KeyCode::D));
    EXPECT_FALSE(state.pointer(0));
    EXPECT_FALSE(state.pointerDown(0));
    EXPECT_FALSE(state.anyKey());
    EXPECT_FALSE(state.anyKeyDown());
    EXPECT_FALSE(state.gamepadButton("a"));
    EXPECT_FALSE(state.gamepadButtonDown("a"));
    EXPECT_EQ(state.stick("move"), Vec2::zero());
    for (const char* axis : {"Horizontal", "Mouse X", "Pad", "Move"}) {
        EXPECT_EQ(state.getAxis(axis), 0) << axis;
        EXPECT_EQ(state.getAxisRaw(axis), 0) << axis;
    }
    // Where the pointer is is no input of its own; the overlay's buttons need it.
    EXPECT_EQ(state.pointerPosition(), Vec2(40, 50));
}

TEST_F(DropFrameInputTest, WhatIsHeldReadsAgainNextFrameWithNoFreshPress) {
    feed.keyDown(KeyCode::D);
    feed.pointerDown(0);
    state.beginFrame(0.1f);
    state.dropFrameInput();
    state.endFrame();

    state.beginFrame(0.1f);
    EXPECT_TRUE(state.key(KeyCode::D));
    EXPECT_TRUE(state.pointer(0));
    // The press went to the overlay; the game does not get it late.
    EXPECT_FALSE(state.keyDown(KeyCode::D));
    EXPECT_FALSE(state.pointerDown(0));
    EXPECT_FLOAT_EQ(state.getAxis("Horizontal"), 1);
}

TEST_F(DropFrameInputTest, AnAxisThatStaysWhereLeftIsNotResetByADroppedFrame) {
    feed.keyDown(KeyCode::W);
    state.beginFrame(0.25f);
    state.endFrame();
    state.beginFrame(0.25f);
    state.dropFrameInput();
    state.endFrame();
    feed.keyUp(KeyCode::W);
    state.beginFrame(0.25f);
    // The lever moved on underneath while the overlay had the frame: 0.25 + 0.25.
    EXPECT_FLOAT_EQ(state.getAxis("Collective"), 0.5f);
}

TEST_F(DropFrameInputTest, EdgesFedAfterTheDropStillRead) {
    state.beginFrame(0.1f);
    state.dropFrameInput();
    feed.pointerDown(0);
    EXPECT_TRUE(state.pointerDown(0));
    // Held stays hidden for the rest of the frame, so the press reads as a tap.
    EXPECT_FALSE(state.pointer(0));
}

}  // namespace
