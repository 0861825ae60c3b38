/*
 * Translates between key names and KeyCode values in both directions. Letters, digits, keypad
 * digits and function keys are computed as an offset from the first key of their run, so both
 * lookups need those enum runs to stay gapless and in order; the remaining keys go through a
 * linear search of one table. That table may list several names for a key: each of them is read,
 * but only the first is handed back, so "esc" reads as Escape and comes back as "escape". No state
 * is kept between calls.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <utility>

namespace engine {

namespace {

using K = KeyCode;

// Letters, digits, keypad digits and F-keys follow from their code ranges below;
// this table holds the keys whose names do not.
constexpr std::array<std::pair<std::string_view, KeyCode>, 38> kNamedKeys{{
    {"backspace", K::Backspace},
    {"tab", K::Tab},
    {"return", K::Return},
    {"escape", K::Escape},
    {"space", K::Space},
    {",", K::Comma},
    {"-", K::Minus},
    {".", K::Period},
    {"/", K::Slash},
    {"=", K::Equals},
    {"delete", K::Delete},
    {"keypad period", K::KeypadPeriod},
    {"keypad divide", K::KeypadDivide},
    {"keypad multiply", K::KeypadMultiply},
    {"keypad minus", K::KeypadMinus},
    {"keypad plus", K::KeypadPlus},
    {"keypad enter", K::KeypadEnter},
    {"up", K::UpArrow},
    {"down", K::DownArrow},
    {"right", K::RightArrow},
    {"left", K::LeftArrow},
    {"insert", K::Insert},
    {"home", K::Home},
    {"end", K::End},
    {"page up", K::PageUp},
    {"page down", K::PageDown},
    {"right shift", K::RightShift},
    {"left shift", K::LeftShift},
    {"right ctrl", K::RightControl},
    {"left ctrl", K::LeftControl},
    {"right alt", K::RightAlt},
    {"left alt", K::LeftAlt},
    // Spelled-out forms people type as often as the short ones.
    {"enter", K::Return},
    {"esc", K::Escape},
    {"up arrow", K::UpArrow},
    {"down arrow", K::DownArrow},
    {"left arrow", K::LeftArrow},
    {"right arrow", K::RightArrow},
}};

// Names handed out by keyCodeName must outlive the call, hence views into these.
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kDigits = "0123456789";
// The index is the keypad digit, so the order must match Keypad0 to Keypad9 in the enum.
constexpr std::array<std::string_view, 10> kKeypadNames{
    "keypad 0", "keypad 1", "keypad 2", "keypad 3", "keypad 4",
    "keypad 5", "keypad 6", "keypad 7", "keypad 8", "keypad 9"};
// Index 0 is "f1", so a name sits one below its number: "f5" is at index 4 and gives 282 + 4 =
// 286.
constexpr std::array<std::string_view, 12> kFunctionNames{"f1", "f2", "f3", "f4",  "f5",  "f6",
                                                          "f7", "f8", "f9", "f10", "f11", "f12"};

constexpr int code(KeyCode k) { return static_cast<int>(k); }

}  // namespace

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    // "c" gives 97 + 2 = 99. A single character outside both ranges, such as ",", falls through to
    // the table; "A" matches nothing anywhere, since the comparison is case-sensitive.
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(code(K::A) + (c - 'a'));
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(code(K::Alpha0) + (c - '0'));
    }
    for (std::size_t i = 0; i < kKeypadNames.size(); ++i)
        if (name == kKeypadNames[i]) return static_cast<KeyCode>(code(K::Keypad0) + int(i));
    for (std::size_t i = 0; i < kFunctionNames.size(); ++i)
        if (name == kFunctionNames[i]) return static_cast<KeyCode>(code(K::F1) + int(i));
    for (const auto& [n, k] : kNamedKeys)
        if (n == name) return k;
    return std::nullopt;
}

std::string_view keyCodeName(KeyCode k) {
    const int c = code(k);
    if (c >= code(K::A) && c <= code(K::Z)) return kLetters.substr(c - code(K::A), 1);
    if (c >= code(K::Alpha0) && c <= code(K::Alpha9)) return kDigits.substr(c - code(K::Alpha0), 1);
    if (c >= code(K::Keypad0) && c <= code(K::Keypad9)) return kKeypadNames[c - code(K::Keypad0)];
    if (c >= code(K::F1) && c <= code(K::F12)) return kFunctionNames[c - code(K::F1)];
    // First match wins, so the table's leading entries are the names handed out.
    for (const auto& [n, key] : kNamedKeys)
        if (key == k) return n;
    // KeyCode::None and numbers in the gaps between runs, such as 272, end up here.
    return {};
}

}  // namespace engine
