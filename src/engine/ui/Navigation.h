#pragma once
// Moving the keyboard and gamepad focus between controls: which control lies in a
// direction from another, and when a held direction repeats. Positions are rect centres
// in screen pixels, origin bottom-left, y up.

#include <span>

#include "engine/core/Vec2.h"

namespace engine::ui {

enum class MoveDirection { None, Up, Down, Left, Right };

// A unit vector on screen, y up; zero for None.
Vec2 directionVector(MoveDirection d);

// Index of the point to move to from `from` in direction d, or -1 when none lies that
// way (ahead of `from` along d). Points within 45 degrees of d win over any outside
// it; among those, the nearest along d with sideways offset counted twice, the first
// of equals.
int pickInDirection(Vec2 from, MoveDirection d, std::span<const Vec2> points);
// Index of the point nearest `to` (the first of equals), or -1 for none.
int pickNearest(Vec2 to, std::span<const Vec2> points);

// Directions held at once, one bit each (directionBit).
using DirectionSet = unsigned;
constexpr DirectionSet directionBit(MoveDirection d) { return 1u << static_cast<unsigned>(d); }

// A held direction turned into moves: one when it is pressed, a first repeat after
// kFirstRepeatSeconds, then one every kRepeatSeconds while it stays held.
class MoveRepeater {
public:
    static constexpr float kFirstRepeatSeconds = 0.4f;
    static constexpr float kRepeatSeconds = 0.12f;

    // The move of this frame. `pressed` is a direction that went down this frame (it
    // moves even when let go within the frame), `held` the directions held now,
    // `realSeconds` the frame's unscaled time. Only the last direction pressed repeats.
    MoveDirection step(MoveDirection pressed, DirectionSet held, float realSeconds);

private:
    MoveDirection repeating_ = MoveDirection::None;
    float untilRepeat_ = 0;
};

}  // namespace engine::ui
