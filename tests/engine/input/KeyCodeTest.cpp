// Key codes and their names as input files write them.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/KeyCode.h"

namespace {

using engine::KeyCode;
using engine::keyCodeFromName;
using engine::keyCodeName;

// One row ties together the spelling in input files, the enumerator and the number behind it.
// Changing any of the three breaks what the other two rely on.
struct Named {
    const char* name;
    KeyCode key;
    int code;  // what backends send
};

// Ends of every run of consecutive codes, and the keys named by words.
const Named kNamed[] = {
    {"a", KeyCode::A, 97},
    {"c", KeyCode::C, 99},
    {"e", KeyCode::E, 101},
    {"j", KeyCode::J, 106},
    {"z", KeyCode::Z, 122},
    {"0", KeyCode::Alpha0, 48},
    {"9", KeyCode::Alpha9, 57},
    {"space", KeyCode::Space, 32},
    {"escape", KeyCode::Escape, 27},
    {"return", KeyCode::Return, 13},
    {"tab", KeyCode::Tab, 9},
    {"backspace", KeyCode::Backspace, 8},
    {"up", KeyCode::UpArrow, 273},
    {"down", KeyCode::DownArrow, 274},
    {"right", KeyCode::RightArrow, 275},
    {"left", KeyCode::LeftArrow, 276},
    {"right shift", KeyCode::RightShift, 303},
    {"left shift", KeyCode::LeftShift, 304},
    {"right ctrl", KeyCode::RightControl, 305},
    {"left ctrl", KeyCode::LeftControl, 306},
    {"right alt", KeyCode::RightAlt, 307},
    {"left alt", KeyCode::LeftAlt, 308},
    {"keypad 0", KeyCode::Keypad0, 256},
    {"keypad 9", KeyCode::Keypad9, 265},
    {"keypad minus", KeyCode::KeypadMinus, 269},
    {"keypad plus", KeyCode::KeypadPlus, 270},
    {"keypad enter", KeyCode::KeypadEnter, 271},
    {"f1", KeyCode::F1, 282},
    {"f12", KeyCode::F12, 293},
    {"page up", KeyCode::PageUp, 280},
    {"page down", KeyCode::PageDown, 281},
    {"home", KeyCode::Home, 278},
    {"end", KeyCode::End, 279},
    {"insert", KeyCode::Insert, 277},
    {"delete", KeyCode::Delete, 127},
    {",", KeyCode::Comma, 44},
    {"-", KeyCode::Minus, 45},
    {".", KeyCode::Period, 46},
    {"/", KeyCode::Slash, 47},
    {"=", KeyCode::Equals, 61},
};

// Names are checked in both directions, so a key's own name has to be exactly the spelling that
// input files use, not just one of several accepted.
TEST(KeyCode, NamesGiveTheKeysBackendsSend) {
    for (const Named& n : kNamed) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(static_cast<int>(n.key), n.code);
        EXPECT_EQ(keyCodeFromName(n.name), n.key);
        EXPECT_EQ(keyCodeName(n.key), n.name);
    }
}

// Walks the codes 0 to 511. If two codes shared a name, that name could read back to only one of
// them and the other would fail here.
TEST(KeyCode, EveryNamedCodeReadsBackToItself) {
    int named = 0;
    for (int c = 0; c < engine::kMaxKeyCode; ++c) {
        const auto k = static_cast<KeyCode>(c);
        const std::string_view name = keyCodeName(k);
        // Gaps between the runs of codes are allowed and skipped. The count below keeps the test
        // from passing when nearly nothing has a name.
        if (name.empty()) continue;
        ++named;
        EXPECT_EQ(keyCodeFromName(name), k) << "code " << c << " named '" << name << "'";
    }
    // 26 letters, 10 digits, 10 keypad digits and 12 F-keys at the least.
    EXPECT_GE(named, 58);
}

// Matching is exact: capitals, a doubled space and a leading space are refused. So are numbers
// just past a run (f0, f13, keypad 10) and a modifier without its side.
TEST(KeyCode, UnknownNamesAreRefused) {
    for (const char* name : {"", "qq", "A", "Left Shift", "left  shift", "keypad 10", "f0", "f13",
                             "none", " a", "ctrl"}) {
        EXPECT_EQ(keyCodeFromName(name), std::nullopt) << "'" << name << "'";
    }
}

// Codes outside the range, such as -5 and 100000, have to give an empty name too, not just gaps
// like 272, which lies between keypad enter (271) and up (273).
TEST(KeyCode, CodesWithoutAKeyHaveNoName) {
    for (int c : {0, 1, 100000, -5, 272, 511})
        EXPECT_EQ(keyCodeName(static_cast<KeyCode>(c)), "") << c;
}

}  // namespace
