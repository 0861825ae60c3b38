/*
 * Turns gamepad axis and button names into enum values and back, using two name tables searched
 * from the front for a name and indexed directly for an enum value.
 */
#include "engine/input/Gamepad.h"

#include <array>

namespace engine {

namespace {

// In enum order.
constexpr std::array<std::string_view, kGamepadAxisCount> kAxisNames{
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames{
    "a",    "b",      "x",      "y",      "start", "back", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright"};

// Names must match exactly, case included: "LeftX" gives nullopt. The index found becomes the enum
// value, so a table out of step with its enum would return the wrong control.
template <class E, std::size_t N>
std::optional<E> find(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

template <class E, std::size_t N>
std::string_view nameOf(const std::array<std::string_view, N>& names, E e) {
    // An enum value cast from an out-of-range number gives an empty name here instead of reading
    // past the table.
    const auto i = static_cast<std::size_t>(e);
    return i < N ? names[i] : std::string_view{};
}

}  // namespace

std::optional<GamepadAxis> gamepadAxisFromName(std::string_view name) {
    return find<GamepadAxis>(kAxisNames, name);
}
std::string_view gamepadAxisName(GamepadAxis a) { return nameOf(kAxisNames, a); }

std::optional<GamepadButton> gamepadButtonFromName(std::string_view name) {
    return find<GamepadButton>(kButtonNames, name);
}
std::string_view gamepadButtonName(GamepadButton b) { return nameOf(kButtonNames, b); }

}  // namespace engine
