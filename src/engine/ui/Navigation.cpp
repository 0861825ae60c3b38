#include "engine/ui/Navigation.h"

#include <cmath>
#include <limits>

namespace engine::ui {

namespace {

// Half the cone's opening: the row or column a player means, and its neighbours' corners.
constexpr float kConeTangent = 1;  // tan 45 degrees
// A control a little off the line beats one far along it, but not by much.
constexpr float kSidewaysWeight = 2;
// Centres level with `from` are not ahead of it.
constexpr float kAheadEpsilon = 0.5f;

}  // namespace

Vec2 directionVector(MoveDirection d) {
    switch (d) {
        case MoveDirection::Up:
            return {0, 1};
        case MoveDirection::Down:
            return {0, -1};
        case MoveDirection::Left:
            return {-1, 0};
        case MoveDirection::Right:
            return {1, 0};
        case MoveDirection::None:
            break;
    }
    return {0, 0};
}

int pickInDirection(Vec2 from, MoveDirection d, std::span<const Vec2> points) {
    const Vec2 dir = directionVector(d);
    if (d == MoveDirection::None) return -1;
    int best = -1;
    bool bestInCone = false;
    float bestCost = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 v{points[i].x - from.x, points[i].y - from.y};
        const float along = v.x * dir.x + v.y * dir.y;
        if (along < kAheadEpsilon) continue;
        const float sideways = std::fabs(v.x * dir.y - v.y * dir.x);
        const bool inCone = sideways <= along * kConeTangent;
        const float cost = along + kSidewaysWeight * sideways;
        if ((inCone && !bestInCone) || (inCone == bestInCone && cost < bestCost)) {
            best = static_cast<int>(i);
            bestInCone = inCone;
            bestCost = cost;
        }
    }
    return best;
}

int pickNearest(Vec2 to, std::span<const Vec2> points) {
    int best = -1;
    float bestSq = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float dx = points[i].x - to.x, dy = points[i].y - to.y;
        const float sq = dx * dx + dy * dy;
        if (sq < bestSq) {
            best = static_cast<int>(i);
            bestSq = sq;
        }
    }
    return best;
}

MoveDirection MoveRepeater::step(MoveDirection pressed, DirectionSet held, float realSeconds) {
    if (pressed != MoveDirection::None) {
        repeating_ = pressed;
        untilRepeat_ = kFirstRepeatSeconds;
        return pressed;
    }
    // Letting go of the repeating direction stops it; another direction held since
    // before had its move when it was pressed.
    if (repeating_ == MoveDirection::None || !(held & directionBit(repeating_))) {
        repeating_ = MoveDirection::None;
        return MoveDirection::None;
    }
    untilRepeat_ -= realSeconds;
    if (untilRepeat_ > 0) return MoveDirection::None;
    // One move a frame at most: a long frame must not skip the focus past a control.
    untilRepeat_ = std::fmax(untilRepeat_ + kRepeatSeconds, 0.0f);
    return repeating_;
}

}  // namespace engine::ui
