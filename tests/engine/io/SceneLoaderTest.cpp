/*
 * Loads scenes written inside the tests and checks either the world they make or the single error
 * they give. The fixture registers Probe and Other and selects the test assets, whose prefabs
 * (crate, stack, needy and others) the scenes place or name. Successful loads are read back
 * through object names and then through the references between components. Failing ones are
 * compared by file, JSON path and message, mostly from tables run through one loop, where
 * SCOPED_TRACE tells which case failed.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "common/SimFixture.h"
#include "engine/io/SceneLoader.h"
#include "engine/scene/World.h"

using namespace engine;
using testing_support::Gait;
using testing_support::Other;
using testing_support::Probe;

namespace {

class SceneLoaderTest : public testing_support::SimFixture {
protected:
    // Both types must be known before a test body loads a scene, since an unregistered type is
    // refused as unknown. The asset folder is set here too, because placed prefabs are looked up
    // in it.
    SceneLoaderTest() {
        Probe::registerType();
        Other::registerType();
        useAssets(WILDSHOT_TEST_ASSETS);
    }
    // ASSERT_NE cannot be used in a function that returns a value, so EXPECT_NE reports the
    // missing name. Callers must name an active object that carries a Probe, as find does not
    // return inactive ones.
    Probe& probe(const char* name) {
        SceneObject* o = world().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<Probe>();
    }
};

TEST_F(SceneLoaderTest, FieldsOfEveryKindAreSet) {
    // "a" refers to "b", which comes later in the list, so ids have to be resolved against the
    // whole scene and not as each object is read. The gaits cover both spellings: a name on "a"
    // and a number on "b".
    const char* scene = R"({"name": "t", "objects": [
      {"id": "a", "name": "A", "tag": "Player", "layer": 8,
       "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
       "components": [{"type": "Probe", "fields": {
          "flag": true, "count": -7, "speed": 2.5, "label": "hi", "offset": [1, 0, -1],
          "tint": [1, 0.5, 0], "turn": [0, 180, 0], "gait": "Trot", "target": {"ref": "b"},
          "buddy": {"ref": "b", "component": "Probe"}, "spot": {"ref": "b"}, "levels": [1, 2, 3],
          "pair": [0.5, 1.5], "spots": [{"ref": "a"}, {"ref": "b"}, null],
          "tanks": [{"capacity": 60, "position": [0, 1, -2]}], "spawn": {"prefab": "crate"}}}]},
      {"id": "b", "name": "B", "components": [{"type": "Probe", "fields": {"gait": 6}}]}]})";
    ASSERT_TRUE(loadSceneText(scene).ok());
    Probe& a = probe("A");
    Probe& b = probe("B");
    EXPECT_EQ(a.sceneObject().tag(), "Player");
    EXPECT_EQ(a.sceneObject().layer(), 8);
    EXPECT_EQ(a.transform().position(), Vec3(1, 2, 3));
    // Rotations are written as degrees about x, y and z but held as a quaternion, so the angle
    // comes back with rounding and needs a tolerance.
    EXPECT_NEAR(a.transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(a.transform().localScale(), Vec3(2, 2, 2));
    EXPECT_TRUE(a.flag);
    EXPECT_EQ(a.count, -7);
    EXPECT_FLOAT_EQ(a.speed, 2.5f);
    EXPECT_EQ(a.label, "hi");
    EXPECT_EQ(a.offset, Vec3(1, 0, -1));
    // The scene gives three numbers for the colour; the fourth component is then 1.
    EXPECT_EQ(a.tint, Color(1, 0.5f, 0, 1));
    EXPECT_NEAR(a.turn.eulerAngles().y, 180, 1e-3);
    EXPECT_EQ(a.gait, Gait::Trot);
    EXPECT_EQ(b.gait, Gait::Gallop) << "enums by number too";
    EXPECT_EQ(a.target.get(), &b.sceneObject());
    EXPECT_EQ(a.buddy.get(), &b);
    // The same {"ref": "b"} gave the object itself for target; here the field's type makes it that
    // object's Transform.
    EXPECT_EQ(a.spot.get(), &b.transform());
    EXPECT_EQ(a.levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a.pair[1], 1.5f);
    // The null in the list keeps its place as an empty reference, so there are three entries and
    // not two.
    ASSERT_EQ(a.spots.size(), 3u);
    EXPECT_EQ(a.spots[0].get(), &a.transform());
    EXPECT_FALSE(a.spots[2]);
    ASSERT_EQ(a.tanks.size(), 1u);
    EXPECT_FLOAT_EQ(a.tanks[0].capacity, 60);
    EXPECT_EQ(a.tanks[0].position, Vec3(0, 1, -2));
    EXPECT_EQ(a.spawn.name(), "crate");
}

TEST_F(SceneLoaderTest, EveryComponentIsWiredBeforeAnyAwakes) {
    struct Peek : Probe {};
    // A member function of a local class cannot use the test's automatic variables, so awake
    // reports through a static.
    static bool sawBuddy = false;
    struct Early : Component {
        Ref<Probe> other;
        // Both halves matter: the reference must be resolved, and the Probe it reaches must
        // already hold its own fields. Early comes first in the scene, so if each object were
        // finished and awakened in turn, label would still be empty here.
        void awake() override { sawBuddy = other && other->label == "late"; }
        static void reflect(Reflector<Early>& r) { r.field("other", &Early::other); }
    };
    static bool reg = (registerComponent<Early>("Early"), true);
    (void)reg;
    ASSERT_TRUE(loadSceneText(R"({"objects": [
      {"id": "e", "components": [{"type": "Early", "fields": {"other": {"ref": "p"}}}]},
      {"id": "p", "components": [{"type": "Probe", "fields": {"label": "late"}}]}]})")
                    .ok());
    EXPECT_TRUE(sawBuddy);
}

TEST_F(SceneLoaderTest, PlacedPrefabsGetTheirOwnIdsAndOverrides) {
    // An override key is a component type for the prefab's root, or the path of an object inside
    // it and then the type, as in "lid/Probe". Ids inside a copy are reached through the id it was
    // placed under, so "c2/lid" is the lid of the second crate and cannot be confused with the
    // first one's.
    ASSERT_TRUE(loadSceneText(R"({"objects": [
      {"prefab": "crate", "id": "c1", "name": "First", "transform": {"position": [5, 0, 0]}},
      {"prefab": "crate", "id": "c2", "name": "Second",
       "overrides": {"Probe": {"count": 9, "buddy": {"ref": "c1"}}, "lid/Probe": {"label": "open"}}},
      {"id": "x", "components": [{"type": "Probe", "fields": {"buddy": {"ref": "c2/lid"}}}]}]})")
                    .ok());
    Probe& first = probe("First");
    Probe& second = probe("Second");
    EXPECT_EQ(first.transform().position(), Vec3(5, 0, 0));
    EXPECT_EQ(first.sceneObject().tag(), "Prop");
    // 1 is the prefab's own value. The second crate's 9 must not leak into the first, though both
    // come from the same file.
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 9);
    EXPECT_EQ(second.buddy.get(), &first);
    // Each copy's inner reference points at its own lid.
    SceneObject* lid1 = first.target.get();
    SceneObject* lid2 = second.target.get();
    ASSERT_TRUE(lid1 && lid2);
    EXPECT_NE(lid1, lid2);
    EXPECT_EQ(lid1->transform().parent(), &first.transform());
    EXPECT_EQ(lid2->getComponent<Probe>()->label, "open");
    EXPECT_EQ(lid1->getComponent<Probe>()->label, "lid");
    EXPECT_EQ(probe("x").buddy.get(), lid2->getComponent<Probe>())
        << "an unnamed object takes its id";
}

TEST_F(SceneLoaderTest, PrefabsNestAndCanNameThemselvesInAField) {
    // "spawner" names itself in a field and still loads, because a field only refers to a prefab
    // and places nothing. A prefab that places itself is refused, as the last test shows.
    ASSERT_TRUE(loadSceneText(R"({"objects": [{"prefab": "stack"}, {"prefab": "spawner"}]})").ok());
    SceneObject* stack = world().find("Stack");
    ASSERT_NE(stack, nullptr);
    std::vector<std::string> labels;
    for (Probe* p : stack->getComponentsInChildren<Probe>()) labels.push_back(p->label);
    // The order is depth first: the first crate, its lid, then the second crate and its lid. "top
    // crate" is a label the stack sets on its second crate; the lid below it keeps the prefab's.
    EXPECT_EQ(labels, (std::vector<std::string>{"crate", "lid", "top crate", "lid"}));
    EXPECT_EQ(probe("Spawner").spawn.name(), "spawner");
}

TEST_F(SceneLoaderTest, InstantiateMakesAFreshWiredCopy) {
    ASSERT_TRUE(loadSceneText(R"({"objects": [{"id": "s", "name": "S",
        "components": [{"type": "Probe", "fields": {"spawn": {"prefab": "crate"}}}]}]})")
                    .ok());
    Probe& s = probe("S");
    // The position and rotation passed here apply to the root of the copy. The second copy is made
    // without them and lands at the origin.
    SceneObject& a = instantiate(s.spawn, Vec3(0, 0, 10), Quat::euler(0, 90, 0));
    SceneObject& b = instantiate(s.spawn);
    EXPECT_EQ(a.transform().position(), Vec3(0, 0, 10));
    EXPECT_NEAR(a.transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(b.transform().position(), Vec3(0, 0, 0));
    // The reference written in the prefab has to lead to the lid of this copy. Comparing the
    // parent proves that, and the next check proves that two copies do not share a lid.
    EXPECT_EQ(a.getComponent<Probe>()->target->transform().parent(), &a.transform());
    EXPECT_NE(a.getComponent<Probe>()->target.get(), b.getComponent<Probe>()->target.get());
}

TEST_F(SceneLoaderTest, BindingsCallMethodsWithTheirArguments) {
    // The bindings cover a call with no argument and ones with an integer, a float, a string and a
    // bool. The last target names no component, so "setActive" is looked up on the object itself.
    // "p" refers to the component that holds the event, which is allowed.
    ASSERT_TRUE(loadSceneText(R"({"objects": [
      {"id": "panel", "name": "Panel", "active": true},
      {"id": "p", "name": "P", "components": [{"type": "Probe", "fields": {"onPoke": [
        {"target": {"ref": "p", "component": "Probe"}, "method": "poke"},
        {"target": {"ref": "p", "component": "Probe"}, "method": "setLevel", "arg": 3},
        {"target": {"ref": "p", "component": "Probe"}, "method": "setSpeed", "arg": 0.5},
        {"target": {"ref": "p", "component": "Probe"}, "method": "say", "arg": "hi"},
        {"target": {"ref": "panel"}, "method": "setActive", "arg": false}]}}]}]})")
                    .ok());
    Probe& p = probe("P");
    // Taken before the event fires: the last binding makes the panel inactive, and find would no
    // longer return it.
    SceneObject* panel = world().find("Panel");
    p.onPoke.invoke();
    // Bindings run in the order in which the scene lists them.
    EXPECT_EQ(p.calls, (std::vector<std::string>{"poke", "level 3", "speed 0.500000", "say hi"}));
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SceneLoaderTest, InactiveObjectsAndDisabledComponentsLoadAsWritten) {
    ASSERT_TRUE(loadSceneText(R"({"objects": [
      {"id": "a", "name": "A", "active": false, "children": [{"name": "Kid"}]},
      {"id": "b", "name": "B", "components": [{"type": "Probe", "enabled": false}]}]})")
                    .ok());
    // find passes over inactive objects, and "Kid" counts as inactive through its parent although
    // its own entry does not say so.
    EXPECT_EQ(world().find("A"), nullptr);
    EXPECT_EQ(world().find("Kid"), nullptr);
    // Disabling a component leaves its object active, so the object is found by name and
    // getComponent still returns the Probe.
    EXPECT_FALSE(probe("B").enabled());
}

// Every fault names the file and the JSON path of the bad value, and nothing is made.
TEST_F(SceneLoaderTest, BadScenesGiveOneErrorWithItsPathAndCreateNothing) {
    struct Case {
        const char* json;
        const char* path;
        // Only a part of the message, searched for below, so a case can leave out wording that
        // does not matter to it.
        const char* message;
    };
    // Paths are JSON pointers: list positions count from 0, and a slash inside a key is written
    // ~1, so the key "lid/Probe" appears as "lid~1Probe". An empty path means the document as a
    // whole. The path stops at the narrowest faulty part: ".../target/ref" for an id that does not
    // exist, ".../buddy" when the object exists but has no Probe, and ".../buddy/component" when
    // the named type does not fit the field.
    const Case cases[] = {
        {R"({"objects": [}]})", "", "not valid JSON"},
        {R"([1, 2])", "", "expected an object"},
        {R"({"objects": 3})", "/objects", "expected a list of objects"},
        {R"({"objekts": []})", "/objekts", "unknown key 'objekts'"},
        {R"({"objects": [{"components": [{"type": "Nope"}]}]})", "/objects/0/components/0/type",
         "unknown component type 'Nope'"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"sped": 1}}]}]})",
         "/objects/0/components/0/fields/sped", "Probe has no field 'sped'"},
        {R"({"objects": [{}, {"components": [{"type": "Probe", "fields": {"speed": "fast"}}]}]})",
         "/objects/1/components/0/fields/speed", "expected a number, found a string"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"count": 1.5}}]}]})",
         "/objects/0/components/0/fields/count", "expected a whole number"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"count": 3000000000}}]}]})",
         "/objects/0/components/0/fields/count",
         "expected a whole number from -2147483648 to 2147483647, found 3000000000"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"levels": [1, "x"]}}]}]})",
         "/objects/0/components/0/fields/levels/1", "expected an integer"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"offset": [1, 2]}}]}]})",
         "/objects/0/components/0/fields/offset", "expected [x, y, z]"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"gait": "Run"}}]}]})",
         "/objects/0/components/0/fields/gait", "expected one of \"Walk\", \"Trot\", \"Gallop\""},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"target": {"ref": "ghost"}}}]}]})",
         "/objects/0/components/0/fields/target/ref", "no object with id 'ghost'"},
        {R"({"objects": [{"id": "o", "components": [{"type": "Other"}]},
            {"components": [{"type": "Probe", "fields": {"buddy": {"ref": "o"}}}]}]})",
         "/objects/1/components/0/fields/buddy", "object 'o' has no Probe"},
        {R"({"objects": [{"id": "o", "components": [{"type": "Other"}]},
            {"components": [{"type": "Probe", "fields": {"buddy": {"ref": "o", "component": "Other"}}}]}]})",
         "/objects/1/components/0/fields/buddy/component", "Other is not Probe"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"tanks": [{"capacity": 1, "volume": 2}]}}]}]})",
         "/objects/0/components/0/fields/tanks/0/volume", "unknown field 'volume'"},
        {R"({"objects": [{"id": "a"}, {"id": "a"}]})", "/objects/1/id", "id 'a' is used twice"},
        {R"({"objects": [{"layer": 40}]})", "/objects/0/layer", "0 to 31"},
        {R"({"objects": [{"prefab": "nothing"}]})", "/objects/0/prefab", "file not found"},
        {R"({"objects": [{"prefab": "../../outside"}]})", "/objects/0/prefab",
         "leads out of assets/"},
        {R"({"objects": [{"prefab": "crate", "overrides": {"Other": {}}}]})",
         "/objects/0/overrides/Other", "prefab 'crate' has no Other on its root"},
        {R"({"objects": [{"prefab": "crate", "overrides": {"lid/Probe": {"sped": 1}}}]})",
         "/objects/0/overrides/lid~1Probe/sped", "Probe has no field 'sped'"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"onPoke": [
            {"target": {"ref": "x"}, "method": "poke"}]}}]}, {"id": "x"}]})",
         "/objects/0/components/0/fields/onPoke/0/method", "objects have no method 'poke'"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Probe", "fields": {"onPoke": [
            {"target": {"ref": "x", "component": "Probe"}, "method": "setLevel"}]}}]}]})",
         "/objects/0/components/0/fields/onPoke/0", "needs an \"arg\": an integer"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Probe", "fields": {"onPoke": [
            {"target": {"ref": "x", "component": "Probe"}, "method": "setLevel", "arg": "two"}]}}]}]})",
         "/objects/0/components/0/fields/onPoke/0/arg", "expected an integer"},
        {R"({"objects": [{"components": [{"type": "Probe", "fields": {"spawn": {"prefab": "broken"}}}]}]})",
         "/objects/0/components/0/fields/spawn/prefab",
         "assets/prefabs/broken.json: /components/0/fields/speed"},
    };
    // Loaded once, before the loop. Each refused scene must leave this object in place and add
    // none of its own, including cases such as the repeated id, where the first object was fine.
    ASSERT_TRUE(loadSceneText(R"({"objects": [{"name": "Keeper"}]})").ok());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        DataResult err = loadSceneText(c.json, "bad.json");
        ASSERT_FALSE(err.ok());
        // Holds for the "broken" prefab case too: a prefab that is only named by a field is
        // reported at that field, with the prefab's own file and path inside the message.
        EXPECT_EQ(err.error().file, "bad.json");
        EXPECT_EQ(err.error().jsonPath, c.path) << err.text();
        EXPECT_NE(err.error().message.find(c.message), std::string::npos) << err.text();
        EXPECT_NE(world().find("Keeper"), nullptr) << "the running scene stays";
        EXPECT_EQ(world().objects().size(), 1u);
    }
}

// Numbers no field type can hold are refused before any cast, saying what was found and
// what fits.
TEST_F(SceneLoaderTest, NumbersOutsideTheirFieldsRangeSayWhatFits) {
    struct Case {
        const char* json;  // the field set, or a whole object for the transform
        const char* path;
        const char* message;
    };
    const char* kInt = "expected a whole number from -2147483648 to 2147483647, found ";
    // The limit shown is the range of float. 1e308 is a valid double and parses, but does not fit
    // the field.
    const char* kFloat = "expected a number from -3.4e+38 to 3.4e+38, found ";
    const std::string fields = "/objects/0/components/0/fields";
    // The integers sit just past the edges of successive types: 2147483648 is one more than a
    // 32-bit int holds, 9223372036854775807 is the largest signed 64-bit value,
    // 18446744073709551615 the largest unsigned one, and 9.3e18 is a floating-point number beyond
    // the signed 64-bit range. In lists and vectors the path goes on to the element, such as
    // "/offset/1".
    const Case cases[] = {
        {R"("count": 1e308)", "/count", "1e+308"},
        {R"("count": 9.3e18)", "/count", "9.3e+18"},
        {R"("count": -9.3e18)", "/count", "-9.3e+18"},
        {R"("count": 2147483648)", "/count", "2147483648"},
        {R"("count": -2147483649)", "/count", "-2147483649"},
        {R"("count": 9223372036854775807)", "/count", "9223372036854775807"},
        {R"("count": 18446744073709551615)", "/count", "18446744073709551615"},
        {R"("count": 1.5)", "/count", "1.5"},
        {R"("levels": [1, 1e308])", "/levels/1", "1e+308"},
        {R"("speed": 1e308)", "/speed", "1e+308"},
        {R"("offset": [0, -1e39, 0])", "/offset/1", "-1e+39"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Each case supplies only a key and its value; the wrapping is the same for all, which is
        // why the expected path can be built from one prefix.
        const DataResult err = loadSceneText(std::string(R"({"objects": [{"components": [
            {"type": "Probe", "fields": {)") +
                                             c.json + "}}]}]}");
        ASSERT_FALSE(err.ok());
        EXPECT_EQ(err.error().jsonPath, fields + c.path);
        // count and levels hold ints and the other fields here hold floats, so the path tells
        // which of the two opening texts to expect.
        const bool whole = std::string(c.path).find("count") != std::string::npos ||
                           std::string(c.path).find("levels") != std::string::npos;
        EXPECT_EQ(err.error().message, std::string(whole ? kInt : kFloat) + c.message);
    }
    // The transform is not part of a component's fields, so it gets a check of its own. It also
    // fixes the form of text(): file, path and message, joined by a colon and a space.
    const DataResult err =
        loadSceneText(R"({"objects": [{"transform": {"position": [1e300, 0, 0]}}]})");
    ASSERT_FALSE(err.ok());
    EXPECT_EQ(err.text(),
              std::string("test.json: /objects/0/transform/position/0: ") + kFloat + "1e+300");
    // The ends of the range are whole numbers that fit.
    ASSERT_TRUE(loadSceneText(R"({"objects": [{"name": "A", "components": [
        {"type": "Probe", "fields": {"count": -2147483648, "levels": [2147483647, 2.0]}}]}]})")
                    .ok());
    // 2147483648 does not fit an int, so the literal has a wider type before the minus is applied,
    // and the comparison widens count.
    EXPECT_EQ(probe("A").count, -2147483648);
    EXPECT_EQ(probe("A").levels, (std::vector<int>{2147483647, 2}));
}

// A message echoes a bad value short and on one line, and blames the file that is wrong.
TEST_F(SceneLoaderTest, MessagesEchoLittleAndBlameTheFileThatIsWrong) {
    // 2 << 20 is 2097152, so the string is two megabytes long.
    const std::string huge = std::string(2 << 20, 'x');
    struct Case {
        const char* name;
        std::string json;
        // Compared as a whole, so a change to any wording, quoting or separator shows up here.
        std::string text;  // the whole line
    };
    // The echo of a value is cut at 60 characters: the opening quote and 59 letters, then "..."
    // with no closing quote. In the raw strings \n is two characters; JSON decodes it to a real
    // newline on input, and the expected text shows that the message escapes it again. A placed
    // prefab that does not parse is blamed on its own file. One named by a field, or one that is
    // not there, is blamed on the scene that asked for it.
    const Case cases[] = {
        {"a two-megabyte enum value",
         R"({"objects": [{"components": [{"type": "Probe",
            "fields": {"gait": ")" +
             huge + R"("}}]}]})",
         R"(bad.json: /objects/0/components/0/fields/gait: expected one of "Walk", "Trot", )"
         R"("Gallop", found ")" +
             std::string(59, 'x') + "..."},
        {"a newline and a NUL in a name",
         R"({"objects": [{"components": [{"type": "Pro\nbe\u0000"}]}]})",
         R"(bad.json: /objects/0/components/0/type: unknown component type 'Pro\nbe\u0000')"},
        {"a newline in a key", R"({"objects": [{"components": [{"type": "Probe",
            "fields": {"sp\need": 1}}]}]})",
         R"(bad.json: /objects/0/components/0/fields/sp\need: Probe has no field 'sp\need')"},
        {"a placed prefab that is not valid JSON", R"({"objects": [{"prefab": "garbled"}]})",
         "assets/prefabs/garbled.json: not valid JSON: parse error at line 1, column 56: syntax "
         "error while parsing object - unexpected ']'; expected '}'"},
        {"a field naming a prefab that is not valid JSON", R"({"objects": [{"components": [
            {"type": "Probe", "fields": {"spawn": {"prefab": "garbled"}}}]}]})",
         "bad.json: /objects/0/components/0/fields/spawn/prefab: assets/prefabs/garbled.json: "
         "not valid JSON: parse error at line 1, column 56: syntax error while parsing object - "
         "unexpected ']'; expected '}'"},
        {"a placed prefab that is not there", R"({"objects": [{"prefab": "nothing"}]})",
         "bad.json: /objects/0/prefab: prefab 'nothing': file not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataResult err = loadSceneText(c.json, "bad.json");
        ASSERT_FALSE(err.ok());
        EXPECT_EQ(err.text(), c.text);
    }
}

// Overrides and references reach through a prefab placed in a prefab, each copy to its own.
TEST_F(SceneLoaderTest, OverridesAndReferencesReachIntoPrefabsPlacedInPrefabs) {
    // Paths grow by one id for each level: "s1" is the placed stack, "top" a crate inside it and
    // "lid" an object inside that crate. The override key "top/Probe" starts inside the stack, so
    // it leaves out "s1".
    ASSERT_TRUE(loadSceneText(R"({"objects": [
      {"prefab": "stack", "id": "s1", "name": "S1", "overrides": {"top/Probe": {"count": 5}}},
      {"prefab": "stack", "id": "s2", "name": "S2"},
      {"id": "x", "name": "X", "components": [{"type": "Probe", "fields": {
         "buddy": {"ref": "s1/top/lid", "component": "Probe"}}}]}]})")
                    .ok());
    // Returns the Probe of each direct child in child order, so index 1 is the crate the stack
    // calls "top".
    auto crates = [&](const char* stack) {
        std::vector<Probe*> out;
        for (Transform* t : world().find(stack)->transform().children())
            out.push_back(t->sceneObject().getComponent<Probe>());
        return out;
    };
    const std::vector<Probe*> first = crates("S1");
    const std::vector<Probe*> second = crates("S2");
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    // The scene overrides only count on this crate. The label set by the stack must survive, so
    // overrides from two levels are combined field by field and do not replace each other.
    EXPECT_EQ(first[1]->label, "top crate") << "the stack's own override stays";
    EXPECT_EQ(first[1]->count, 5);
    // The second stack has no override and keeps the crate's own count, which shows that the first
    // stack's 5 stayed in its copy.
    EXPECT_EQ(second[1]->count, 1);
    // Every crate's inner reference is to its own lid; "s1/top/lid" is the first stack's.
    Probe* lid = first[1]->target->getComponent<Probe>();
    EXPECT_EQ(first[1]->target->transform().parent(), &first[1]->transform());
    EXPECT_NE(second[1]->target.get(), first[1]->target.get());
    EXPECT_EQ(probe("X").buddy.get(), lid);
}

// A component that cannot work without a Probe beside it, a seat and a tank position.
struct Seat {
    Ref<Transform> position;
    static void reflect(RecordReflector<Seat>& r) {
        // A record can demand a field as a component can, and the check applies to each entry of
        // the list that holds it.
        r.field("position", &Seat::position).required("position");
    }
};
struct Needy : Component {
    Ref<Transform> seat;
    std::vector<Seat> extra;
    static void reflect(Reflector<Needy>& r) {
        // needs asks for another component on the same object, required for a reference that is
        // not empty. Both are checked while the scene loads, so a fault stops the load before
        // awake could meet an empty seat.
        r.field("seat", &Needy::seat).field("extra", &Needy::extra).needs<Probe>().required("seat");
    }
};

TEST_F(SceneLoaderTest, MissingNeedsAndRequiredFieldsNameTheObject) {
    static bool reg = (registerComponent<Needy>("Needy"), true);
    (void)reg;
    struct Case {
        const char* json;
        const char* file;
        const char* path;
        const char* message;
    };
    // The path follows the kind of fault. A missing neighbour has no place of its own in the file,
    // so the object is named; an unset field is reported at its component, and an unset one in a
    // record at its list entry, here "extra/0". Writing null counts as not setting the field. The
    // order of the checks shows in the first case, where both the Probe and the seat are missing
    // and the Probe is reported.
    const Case cases[] = {
        {R"({"objects": [{"id": "Heli", "components": [{"type": "Needy"}]}]})", "bad.json",
         "/objects/0", "object 'Heli': Needy needs a Probe on the same object, and there is none"},
        {R"({"objects": [{"id": "Heli", "components": [{"type": "Probe"}, {"type": "Needy"}]}]})",
         "bad.json", "/objects/0/components/1", "object 'Heli': Needy needs 'seat' set"},
        {R"({"objects": [{"id": "Heli", "components": [{"type": "Probe"},
            {"type": "Needy", "fields": {"seat": null}}]}]})",
         "bad.json", "/objects/0/components/1", "object 'Heli': Needy needs 'seat' set"},
        {R"({"objects": [{"id": "Heli", "components": [{"type": "Probe"},
            {"type": "Needy", "fields": {"seat": {"ref": "Heli"}, "extra": [{}]}}]}]})",
         "bad.json", "/objects/0/components/1/fields/extra/0",
         "object 'Heli': 'position' must be set"},
        // The prefab's component left unset, and where the copy missing it was placed.
        {R"({"objects": [{"prefab": "needy", "name": "Placed"}]})", "assets/prefabs/needy.json",
         "/components/1",
         "object 'Placed': Needy needs 'seat' set (placed at bad.json: /objects/0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        DataResult err = loadSceneText(c.json, "bad.json");
        ASSERT_FALSE(err.ok());
        EXPECT_EQ(err.error().file, c.file) << err.text();
        EXPECT_EQ(err.error().jsonPath, c.path) << err.text();
        EXPECT_NE(err.error().message.find(c.message), std::string::npos) << err.text();
        // No scene was loaded before the loop, so a refused one must leave the world empty.
        EXPECT_TRUE(world().objects().empty());
    }
    // The prefab leaves the seat to where it is placed.
    EXPECT_TRUE(loadSceneText(R"({"objects": [{"prefab": "needy", "id": "n",
        "overrides": {"Needy": {"seat": {"ref": "n/seat"}, "extra": [{"position": {"ref": "n"}}]}}}]})")
                    .ok());
}

TEST_F(SceneLoaderTest, FaultsInsideAPrefabNameThePrefabFile) {
    DataResult err = loadSceneText(R"({"objects": [{"prefab": "broken"}]})");
    ASSERT_FALSE(err.ok());
    // A placed prefab's fault is reported as if its file were read alone: the path starts at the
    // prefab's root, without "/objects/0". Compare the case above where a field names this prefab
    // and the scene is blamed.
    EXPECT_EQ(err.text(),
              "assets/prefabs/broken.json: /components/0/fields/speed: expected a number, found a "
              "string");
}

TEST_F(SceneLoaderTest, APrefabThatContainsItselfIsRefused) {
    DataResult err = loadSceneText(R"({"objects": [{"prefab": "loop_a"}]})");
    ASSERT_FALSE(err.ok());
    // The message spells out the chain of files from the first prefab back to its repeat, so a
    // loop through a second file can be followed.
    EXPECT_NE(err.error().message.find("contains itself (loop_a -> loop_b -> loop_a)"),
              std::string::npos)
        << err.text();
}

}  // namespace
