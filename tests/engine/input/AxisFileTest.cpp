// Loading axis definitions from the JSON file: the full game file, defaults, and the
// error every kind of fault gets.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "InputTestUtil.h"

namespace {

using engine::KeyCode;
using inputtest::InputTest;
using inputtest::oneAxis;

// What assets/input.json holds: hunting on keys, mouse, gamepad and on-screen sticks,
// and the helicopter controls.
constexpr const char* kGameAxes = R"({
  "axes": [
    {"name": "Horizontal", "sources": [
      {"kind": "keys", "positive": ["d", "right"], "negative": ["a", "left"],
       "sensitivity": 3, "gravity": 3, "snap": true},
      {"kind": "gamepad", "axis": "leftx", "deadZone": 0.15},
      {"kind": "stick", "stick": "move", "component": "x"}]},
    {"name": "Vertical", "sources": [
      {"kind": "keys", "positive": ["w", "up"], "negative": ["s", "down"],
       "sensitivity": 3, "gravity": 3, "snap": true},
      {"kind": "gamepad", "axis": "lefty", "deadZone": 0.15},
      {"kind": "stick", "stick": "move", "component": "y"}]},
    {"name": "Mouse X", "sources": [
      {"kind": "mouse", "component": "x", "sensitivity": 0.1},
      {"kind": "gamepad", "axis": "rightx", "deadZone": 0.1},
      {"kind": "stick", "stick": "look", "component": "x"}]},
    {"name": "Mouse Y", "sources": [
      {"kind": "mouse", "component": "y", "sensitivity": 0.1},
      {"kind": "gamepad", "axis": "righty", "deadZone": 0.1},
      {"kind": "stick", "stick": "look", "component": "y"}]},
    {"name": "Collective", "sources": [
      {"kind": "keys", "positive": ["left shift", "page up"],
       "negative": ["left ctrl", "page down"], "sensitivity": 0.5, "centring": false},
      {"kind": "gamepad", "axis": "righty", "centring": false, "rate": 0.8},
      {"kind": "stick", "stick": "collective", "component": "y"}]},
    {"name": "Cyclic X", "sources": [
      {"kind": "keys", "positive": ["d", "right"], "negative": ["a", "left"],
       "sensitivity": 2, "gravity": 2},
      {"kind": "gamepad", "axis": "leftx", "deadZone": 0.1},
      {"kind": "stick", "stick": "cyclic", "component": "x"}]},
    {"name": "Cyclic Y", "sources": [
      {"kind": "keys", "positive": ["w", "up"], "negative": ["s", "down"],
       "sensitivity": 2, "gravity": 2},
      {"kind": "gamepad", "axis": "lefty", "deadZone": 0.1, "invert": false},
      {"kind": "stick", "stick": "cyclic", "component": "y"}]},
    {"name": "Pedals", "sources": [
      {"kind": "keys", "positive": ["e"], "negative": ["q"], "sensitivity": 2, "gravity": 4},
      {"kind": "gamepad", "axis": "righttrigger", "deadZone": 0.05},
      {"kind": "gamepad", "axis": "lefttrigger", "deadZone": 0.05, "invert": true}]}
  ]
})";

using AxisFileTest = InputTest;

// Loads the whole document and then plays one frame through it, so both the parsed fields and the
// resulting axis values are checked.
TEST_F(AxisFileTest, GameFileLoadsEveryAxisTheGameReads) {
    load(kGameAxes);
    for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Collective",
                             "Cyclic X", "Cyclic Y", "Pedals"})
        EXPECT_TRUE(state.hasAxis(name)) << name;
    // The count rules out extra axes. It is an ASSERT because the next line indexes into the list,
    // and position 4 is Collective since axes keep the order of the document.
    ASSERT_EQ(state.axes().size(), 8u);
    const engine::AxisSource& collective = state.axes()[4].sources[0];
    // Key names become codes in the order they are listed.
    EXPECT_EQ(collective.positive, (std::vector<KeyCode>{KeyCode::LeftShift, KeyCode::PageUp}));
    EXPECT_FALSE(collective.centring);

    feed.keyDown(KeyCode::LeftShift);
    feed.gamepadAxis("lefttrigger", 1.0f);
    // Left Shift moves Collective by 0.5 per second for half a second, which gives 0.25. The left
    // trigger at full travel is still 1 after its dead zone and is then inverted to -1, which is
    // how two triggers that run from 0 to 1 can drive both halves of Pedals.
    frame(0.5f);
    EXPECT_NEAR(state.getAxis("Collective"), 0.25f, 1e-5f);
    EXPECT_NEAR(state.getAxis("Pedals"), -1.0f, 1e-5f);
    // Neither loading nor reading these axes may write to the log.
    EXPECT_TRUE(logLines().empty());
}

// Each source gives little more than the fields its kind requires, so the values read back come
// from the defaults.
TEST_F(AxisFileTest, LeftOutFieldsTakeTheirDefaults) {
    load(oneAxis(R"({"kind": "keys", "positive": ["d"]},
                    {"kind": "mouse", "component": "y"},
                    {"kind": "gamepad", "axis": "leftx"})"));
    const auto& s = state.axes()[0].sources;
    // The default sensitivity depends on the kind: 3 for keys and 1 for the mouse further down.
    EXPECT_EQ(s[0].sensitivity, 3.0f);
    EXPECT_EQ(s[0].gravity, 3.0f);
    EXPECT_FALSE(s[0].snap);
    EXPECT_TRUE(s[0].centring);
    EXPECT_TRUE(s[0].negative.empty());
    EXPECT_EQ(s[1].sensitivity, 1.0f);
    EXPECT_FALSE(s[1].invert);
    EXPECT_EQ(s[2].deadZone, 0.1f);
    EXPECT_TRUE(s[2].centring);
    EXPECT_EQ(s[2].rate, 1.0f);
}

// One faulty document with the error it must produce.
struct BadDoc {
    std::string json;
    // A JSON Pointer to the fault. It is empty when the fault belongs to the document as a whole,
    // such as a syntax error or a missing 'axes'.
    std::string path;
    std::string message;  // a part of it
};

// One keys source that is fine, for documents whose fault lies elsewhere.
const std::string kKeys = R"({"kind": "keys", "positive": ["d"]})";

// Builds one row for each fault. oneAxis wraps the given source text in a document with a single
// axis, so those paths start at /axes/0/sources. A missing field is reported at the object that
// lacks it, as it has no place of its own, while a bad or unknown field is reported at the field
// itself. A duplicate is reported at the later one, and the message points back to the first. In a
// pointer "~" is written ~0 and "/" is written ~1, so the field "a/b~" appears as /a~1b~0.
std::vector<BadDoc> badDocs() {
    return {
        {"{\"axes\": [", "", "not valid JSON"},
        {"", "", "not valid JSON"},
        {"[]", "", "expected an object with an 'axes' list, found a list"},
        {"{}", "", "missing 'axes'"},
        {R"({"axes": {}})", "/axes", "expected a list of axes, found an object"},
        {R"({"axes": [], "extra": 1})", "/extra", "unknown field 'extra' at the top"},
        {R"({"axes": [], "a/b~": 1})", "/a~1b~0", "unknown field 'a/b~'"},
        {R"({"axes": [3]})", "/axes/0", "expected an axis object, found a number"},
        {R"({"axes": [{"sources": [)" + kKeys + "]}]}", "/axes/0", "missing 'name'"},
        {R"({"axes": [{"name": 7, "sources": []}]})", "/axes/0/name",
         "expected a string, found a number"},
        {R"({"axes": [{"name": "", "sources": [)" + kKeys + "]}]}", "/axes/0/name",
         "must not be empty"},
        {R"({"axes": [{"name": "H", "sources": [)" + kKeys + R"(]}, {"name": "V", "sources": [)" +
             kKeys + R"(]}, {"name": "H", "sources": [)" + kKeys + "]}]}",
         "/axes/2/name", "duplicate axis name 'H' (first at /axes/0)"},
        {R"({"axes": [{"name": "H", "source": []}]})", "/axes/0/source",
         "unknown field 'source' for an axis"},
        {R"({"axes": [{"name": "H"}]})", "/axes/0", "missing 'sources'"},
        {R"({"axes": [{"name": "H", "sources": "keys"}]})", "/axes/0/sources",
         "expected a list of sources, found a string"},
        {oneAxis(""), "/axes/0/sources", "an axis needs at least one source"},
        {oneAxis("\"keys\""), "/axes/0/sources/0", "expected a source object, found a string"},
        {oneAxis(R"({"positive": ["d"]})"), "/axes/0/sources/0", "missing 'kind'"},
        {oneAxis(R"({"kind": 1})"), "/axes/0/sources/0/kind", "expected a string, found a number"},
        {oneAxis(R"({"kind": "joystick"})"), "/axes/0/sources/0/kind", "unknown kind 'joystick'"},
        // keys
        {oneAxis(R"({"kind": "keys", "positive": ["d", "qq"]})"), "/axes/0/sources/0/positive/1",
         "unknown key 'qq'"},
        {oneAxis(R"({"kind": "keys", "negative": ["Left Shift"]})"), "/axes/0/sources/0/negative/0",
         "unknown key 'Left Shift' (key names are lower case)"},
        {oneAxis(R"({"kind": "keys", "positive": "d"})"), "/axes/0/sources/0/positive",
         "expected a list of key names, found a string"},
        {oneAxis(R"({"kind": "keys", "positive": [100]})"), "/axes/0/sources/0/positive/0",
         "expected a key name, found a number"},
        {oneAxis(R"({"kind": "keys", "positive": []})"), "/axes/0/sources/0",
         "needs at least one key in 'positive' or 'negative'"},
        {oneAxis(R"({"kind": "keys", "positive": ["d", "a"], "negative": ["s", "a"]})"),
         "/axes/0/sources/0/negative/1", "key 'a' is also in 'positive'"},
        {oneAxis(R"({"kind": "keys", "positive": ["d"], "sensitivity": -3})"),
         "/axes/0/sources/0/sensitivity", "must not be negative, found -3"},
        {oneAxis(R"({"kind": "keys", "positive": ["d"], "sensitivity": 0})"),
         "/axes/0/sources/0/sensitivity", "must be more than 0"},
        {oneAxis(R"({"kind": "keys", "positive": ["d"], "sensitivity": "fast"})"),
         "/axes/0/sources/0/sensitivity", "expected a number, found a string"},
        {oneAxis(R"({"kind": "keys", "positive": ["d"], "sensitivity": 1e300})"),
         "/axes/0/sources/0/sensitivity", "must be from -1000000 to 1000000"},
        {oneAxis(R"({"kind": "keys", "positive": ["d"], "gravity": -1})"),
         "/axes/0/sources/0/gravity", "must not be negative"},
        {oneAxis(R"({"kind": "keys", "positive": ["d"], "snap": "yes"})"), "/axes/0/sources/0/snap",
         "expected true or false, found a string"},
        {oneAxis(R"({"kind": "keys", "positive": ["d"], "centring": 0})"),
         "/axes/0/sources/0/centring", "expected true or false, found a number"},
        {oneAxis(R"({"kind": "keys", "positive": ["d"], "centring": false, "gravity": 2})"),
         "/axes/0/sources/0/gravity", "does not apply when \"centring\" is false"},
        {oneAxis(R"({"kind": "keys", "positive": ["d"], "deadZone": 0.1})"),
         "/axes/0/sources/0/deadZone", "unknown field 'deadZone' for a keys source"},
        // mouse
        {oneAxis(R"({"kind": "mouse", "component": "x", "sensitivity": -0.1})"),
         "/axes/0/sources/0/sensitivity", "must not be negative"},
        {oneAxis(R"({"kind": "mouse", "component": "z"})"), "/axes/0/sources/0/component",
         "unknown component 'z' (x or y)"},
        {oneAxis(R"({"kind": "mouse"})"), "/axes/0/sources/0", "missing 'component'"},
        // gamepad
        {oneAxis(R"({"kind": "gamepad", "axis": "leftz"})"), "/axes/0/sources/0/axis",
         "unknown gamepad axis 'leftz'"},
        {oneAxis(R"({"kind": "gamepad"})"), "/axes/0/sources/0", "missing 'axis'"},
        {oneAxis(R"({"kind": "gamepad", "axis": "leftx", "deadZone": 1})"),
         "/axes/0/sources/0/deadZone", "must be at least 0 and below 1, found 1"},
        {oneAxis(R"({"kind": "gamepad", "axis": "leftx", "deadZone": -0.1})"),
         "/axes/0/sources/0/deadZone", "must be at least 0 and below 1"},
        {oneAxis(R"({"kind": "gamepad", "axis": "leftx", "rate": 2})"), "/axes/0/sources/0/rate",
         "does not apply unless \"centring\" is false"},
        {oneAxis(R"({"kind": "gamepad", "axis": "leftx", "centring": false, "rate": -2})"),
         "/axes/0/sources/0/rate", "must not be negative"},
        {oneAxis(R"({"kind": "gamepad", "axis": "leftx", "sensitivity": 2})"),
         "/axes/0/sources/0/sensitivity", "unknown field 'sensitivity' for a gamepad source"},
        // stick
        {oneAxis(R"({"kind": "stick", "component": "x"})"), "/axes/0/sources/0", "missing 'stick'"},
        {oneAxis(R"({"kind": "stick", "stick": "", "component": "x"})"), "/axes/0/sources/0/stick",
         "must not be empty"},
        {oneAxis(R"({"kind": "stick", "stick": "move", "component": "x", "deadZone": 0})"),
         "/axes/0/sources/0/deadZone", "unknown field 'deadZone' for a stick source"},
        // A fault deep in a later axis names its own place.
        {R"({"axes": [{"name": "H", "sources": [)" + kKeys + R"(]}, {"name": "V", "sources": [)" +
             kKeys + R"(, {"kind": "mouse", "component": "y", "invert": 1}]}]})",
         "/axes/1/sources/1/invert", "expected true or false, found a number"},
    };
}

// Runs each bad document through the same state, so a failed load must not disturb how the next
// document is judged.
TEST_F(AxisFileTest, EveryFaultNamesItsJsonPath) {
    for (const BadDoc& d : badDocs()) {
        SCOPED_TRACE(d.json);
        // The second argument is the name that errors carry. The text comes from the first
        // argument, so no such file has to exist.
        engine::DataResult e = state.loadAxes(d.json, "assets/input.json");
        // Stops here if a faulty document was accepted, as there would be no error to compare.
        ASSERT_TRUE(e.ok() == false);
        EXPECT_EQ(e.error().file, "assets/input.json");
        // The path must match exactly, while the message below need only contain the expected
        // part. Rows can therefore leave out details such as the value that was found.
        EXPECT_EQ(e.error().jsonPath, d.path);
        EXPECT_NE(e.error().message.find(d.message), std::string::npos)
            << "message: " << e.error().message;
    }
}

// Replacing the axes is all or nothing: a document that fails part way leaves the earlier set in
// use.
TEST_F(AxisFileTest, BadDocumentKeepsTheOldAxes) {
    load(oneAxis(R"({"kind": "stick", "stick": "move", "component": "x"})"));
    // Fed before the failed load and read after it, so the test also shows that the load does not
    // discard fed input.
    feed.stick("move", {0.5f, 0});
    // The first axis is good; the fault is in the second, so nothing may be half replaced.
    const std::string bad =
        R"({"axes": [{"name": "Other", "sources": [)" + kKeys +
        R"(]}, {"name": "B", "sources": [{"kind": "keys", "positive": ["qq"]}]}]})";
    // If this document were accepted, the checks below would be looking at the wrong set of axes.
    ASSERT_TRUE(state.loadAxes(bad, "test.json").ok() == false);
    // The fed stick value reaches the axis when a frame runs, so the old axis is shown to be still
    // working and not merely still listed.
    frame(0.1f);
    EXPECT_FALSE(state.hasAxis("Other"));
    EXPECT_EQ(state.axes().size(), 1u);
    EXPECT_NEAR(state.getAxis("A"), 0.5f, 1e-5f);
}

// The first frame brings the axis to 0.5 * 1.0 = 0.5. With centring off it would stay there after
// the key is released, so a reading of 0 can come only from the reload.
TEST_F(AxisFileTest, ReloadStartsAxesAgainFromZero) {
    load(oneAxis(R"({"kind": "keys", "positive": ["w"], "sensitivity": 0.5, "centring": false})"));
    feed.keyDown(KeyCode::W);
    frame(1.0f);
    // The key has to be up before the last frame. Held down, it would add 0.5 again and hide
    // whether the reload had cleared the old value.
    feed.keyUp(KeyCode::W);
    // The text is the same as before: loading an identical document resets the axis too.
    load(oneAxis(R"({"kind": "keys", "positive": ["w"], "sensitivity": 0.5, "centring": false})"));
    frame(1.0f);
    EXPECT_EQ(state.getAxis("A"), 0.0f);
}

// Gives a test a folder of its own under the system's temporary directory. The constructor makes
// it and the destructor removes it with its contents, even when an ASSERT has ended the test
// early.
class AxisFileOnDiskTest : public InputTest {
protected:
    AxisFileOnDiskTest() {
        // The clock's tick count goes into the folder name, so that separate runs are unlikely to
        // share a folder.
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        dir_ = std::filesystem::temp_directory_path() / ("wildshot-input-" + std::to_string(stamp));
        std::filesystem::create_directories(dir_);
    }
    ~AxisFileOnDiskTest() override {
        // With an error code, remove_all reports a file system failure instead of throwing it. An
        // exception leaving this destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
};

// Follows one state through a good load and two failed ones, a missing path and a folder, and
// expects the first set of axes to outlast both failures.
TEST_F(AxisFileOnDiskTest, LoadsAFileAndNamesAMissingOne) {
    {
        // The inner block closes the stream at its end. Without that the text might still sit in
        // the stream's buffer when the loader opens the file.
        std::ofstream out(dir_ / "input.json");
        out << kGameAxes;
    }
    // The first path is the one opened. The second is the name to show in errors.
    EXPECT_TRUE(state.loadAxesFile(dir_ / "input.json", "assets/input.json").ok());
    EXPECT_TRUE(state.hasAxis("Pedals"));

    engine::DataResult e = state.loadAxesFile(dir_ / "nope.json", "assets/nope.json");
    ASSERT_TRUE(e.ok() == false);
    // The text shows the given name and not the temporary path. No JSON path appears in it, as the
    // fault is not inside a document.
    EXPECT_EQ(e.text(), "assets/nope.json: file not found");
    // A folder does exist, so it must get a different message from a missing file.
    e = state.loadAxesFile(dir_, "assets");
    ASSERT_TRUE(e.ok() == false);
    EXPECT_EQ(e.text(), "assets: is a folder, not a file");
    // Pedals comes from the first load, so neither failure has cleared the axes.
    EXPECT_TRUE(state.hasAxis("Pedals"));
}

}  // namespace
