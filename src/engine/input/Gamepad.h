#pragma once
// Gamepad axes and buttons by the names backends and input files use. Axes run
// -1 to 1 with y up positive; triggers run 0 to 1.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr std::size_t kGamepadAxisCount = 6;

enum class GamepadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Start,
    Back,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight
};
inline constexpr std::size_t kGamepadButtonCount = 12;

// "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger".
std::optional<GamepadAxis> gamepadAxisFromName(std::string_view name);
std::string_view gamepadAxisName(GamepadAxis a);
// "a", "b", "x", "y", "start", "back", "leftshoulder", "rightshoulder", "dpup", "dpdown",
// "dpleft", "dpright".
std::optional<GamepadButton> gamepadButtonFromName(std::string_view name);
std::string_view gamepadButtonName(GamepadButton b);

}  // namespace engine
