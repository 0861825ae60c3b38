/*
 * Loads helicopter scenes from JSON text and checks what arrives in the components, from plain
 * numbers to references between objects. One test loads a full scene, runs a frame and reads the
 * components back; the next feeds broken fields and expects the load to fail with a message that
 * names the cause. The two tests at the end need no runtime and check the defaults of a tank
 * record and the numbering and names of the axes enum.
 */
#include <string>
#include <vector>

#include "HeliFixture.h"
#include "engine/scene/Transform.h"
#include "heli/EngineSound.h"
#include "heli/FlightPlan.h"
#include "heli/HeliCodec.h"
#include "heli/HelicopterSetup.h"
#include "heli/RotorSound.h"
#include "heli/TawsRenderTarget.h"

namespace heli_test {
namespace {

// The objects come from scene text instead of makeHeli, so the inherited fuel and eng pointers
// stay null here and must not be used.
class HeliSceneTest : public HeliFixture {};

// The two tanks write their reference in different ways, one naming the Transform component and
// one giving just the id. Both must end up at the child's transform, and both ids are declared
// further down than the references to them.
const char* const kHeli = R"({"name": "t", "objects": [
  {"id": "heli", "name": "Heli", "components": [
     {"type": "HelicopterSetup"},
     {"type": "EngineController", "fields": {"engineSpeedDamping": 2,
        "engineRunningAtLoad": false, "timeForFullEngineSpeed": 12}},
     {"type": "FuelController", "fields": {"burnRate": 300, "fuelTanks": [
        {"fuelQuantity": 150, "fuelCapacity": 200,
         "fuelTankPosition": {"ref": "aft", "component": "Transform"}},
        {"fuelQuantity": 20, "fuelCapacity": 40, "fuelTankPosition": {"ref": "fwd"}}]}}],
   "children": [
     {"id": "aft", "name": "AftTank", "transform": {"position": [0, 0.5, -2]}},
     {"id": "fwd", "name": "FwdTank"},
     {"name": "Engine", "components": [{"type": "EngineSound"}]},
     {"name": "Rotor", "components": [{"type": "RotorSound"}]}]},
  {"name": "Plan", "components": [{"type": "FlightPlan"}]},
  {"name": "Taws", "components": [{"type": "TawsRenderTarget"}]}
]})";

TEST_F(HeliSceneTest, ASceneFileSetsTheEngineAndTheTanks) {
    ASSERT_TRUE(loadSceneText(kHeli).ok());
    step(1, 0.02);
    engine::SceneObject* heli = world().find("Heli");
    ASSERT_TRUE(heli);
    EXPECT_TRUE(heli->getComponent<HelicopterSetup>());
    auto* e = heli->getComponent<EngineController>();
    ASSERT_TRUE(e);
    EXPECT_FLOAT_EQ(e->engineSpeedDamping, 2);
    // Follows from engineRunningAtLoad being false in the scene.
    EXPECT_FALSE(e->isEngineRunning());
    EXPECT_FLOAT_EQ(e->timeForFullEngineSpeed, 12);
    auto* f = heli->getComponent<FuelController>();
    ASSERT_TRUE(f);
    EXPECT_FLOAT_EQ(f->burnRate, 300);
    // Stops the test on a wrong count, because the lines below index both tanks.
    ASSERT_EQ(f->fuelTanks.size(), 2u);
    EXPECT_FLOAT_EQ(f->fuelTanks[0].fuelCapacity, 200);
    EXPECT_EQ(f->fuelTanks[0].fuelTankPosition.get(), &world().find("Heli/AftTank")->transform());
    EXPECT_EQ(f->fuelTanks[1].fuelTankPosition.get(), &world().find("Heli/FwdTank")->transform());
    // The totals cover both tanks: 150 + 20 = 170 lb left of 200 + 40 = 240 lb.
    EXPECT_FLOAT_EQ(f->totalFuelRemaining(), 170);
    EXPECT_FLOAT_EQ(f->totalFuelCapacity(), 240);
    // The components found each other on the helicopter object.
    EXPECT_EQ(e->fuelController.get(), f);
    EXPECT_EQ(f->engineController.get(), e);
    EXPECT_TRUE(
        world().find("Heli/Engine")->getComponent<Kestrel::ObjectIdentifiers::EngineSound>());
    EXPECT_TRUE(world().find("Heli/Rotor")->getComponent<Kestrel::ObjectIdentifiers::RotorSound>());
    // These two sit on root objects of their own, outside the helicopter, and are found by type
    // instead of by path.
    EXPECT_TRUE(world().findObjectOfType<Kestrel::ObjectIdentifiers::FlightPlan>());
    EXPECT_TRUE(world().findObjectOfType<Kestrel::ObjectIdentifiers::TawsRenderTarget>());
}

// Each row puts one bad field set on an object named X. The complaint is a fragment of the
// message, so wording around it may change, but the field name or the reason has to stay in it.
TEST_F(HeliSceneTest, BadFieldValuesAreRefusedWithAReason) {
    struct Case {
        const char* component;
        const char* fields;
        const char* complaint;
    };
    const std::vector<Case> cases = {
        // A start of no length would divide by zero.
        {"EngineController", R"({"timeForFullEngineSpeed": 0})", "more than 0"},
        {"EngineController", R"({"engineSpeedDamping": -1})", "must not be negative"},
        {"FuelController", R"({"fuelTanks": 5})", "list"},
        // A misspelt tank field must not be dropped silently.
        {"FuelController", R"({"fuelTanks": [{"fuelQuantty": 5}]})", "fuelQuantty"},
        {"FuelController", R"({"fuelTanks": [{"fuelQuantity": "full"}]})", "fuelQuantity"},
        // Its weight has to act somewhere.
        {"FuelController", R"({"fuelTanks": [{"fuelQuantity": 5}]})",
         "object 'X': 'fuelTankPosition' must be set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " " + c.fields);
        // The component type and its fields are pasted into a minimal scene, so the one fault in
        // the text is the one from the table.
        const auto error = loadSceneText(std::string(R"({"name": "t", "objects": [{"name": "X",
            "components": [{"type": ")") +
                                         c.component + R"(", "fields": )" + c.fields + "}]}]}");
        // An accepted scene ends the test here, since there would be no message to search.
        ASSERT_FALSE(error.ok());
        EXPECT_NE(error.text().find(c.complaint), std::string::npos) << error.text();
    }
}

TEST(HelicopterRecords, ANewTankIsEmptyWithNoPosition) {
    // Nothing is assigned, so the values checked below are the record's own defaults. The null
    // position is also what the tank() helper leaves, whereas a scene file must set it.
    const HelicopterSetup::fuelTank t;
    EXPECT_FLOAT_EQ(t.fuelQuantity, 0);
    EXPECT_FLOAT_EQ(t.fuelCapacity, 0);
    EXPECT_FALSE(t.fuelTankPosition);
}

// Checks the conversion both ways, enum to integer and back, so reordering the enumerators fails
// even if the names still match.
TEST(HelicopterRecords, AxesMatchTheirIntegersAndNames) {
    struct Case {
        HelicopterSetup::axes axis;
        int value;
        const char* name;
    };
    const std::vector<Case> cases = {
        {HelicopterSetup::axes::X, 0, "X"},
        {HelicopterSetup::axes::Y, 1, "Y"},
        {HelicopterSetup::axes::Z, 2, "Z"},
    };
    // The value passed is X, yet the entries for the whole enum come back: the argument matters
    // for its type.
    const auto names = enumNames(HelicopterSetup::axes{});
    // A new enumerator without a row here fails on the count, and the loop can then index names
    // safely by position.
    ASSERT_EQ(names.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(static_cast<int>(cases[i].axis), cases[i].value);
        EXPECT_EQ(static_cast<HelicopterSetup::axes>(cases[i].value), cases[i].axis);
        EXPECT_STREQ(names[i].name, cases[i].name);
        EXPECT_EQ(names[i].value, cases[i].axis);
    }
}

}  // namespace
}  // namespace heli_test
