// Bad settings of the store, the loadout, the scope and the guns are stopped at load with
// one line naming the file and the JSON path, before anything is built.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/SimFixture.h"
#include "weapons/WeaponsModule.h"

namespace {

// Loads small scene texts with one bad setting each and compares the whole error line that comes
// back. Two helpers write the JSON, so a row of the table holds just the setting at fault and the
// line expected for it. The weapon types are registered first, since the texts name them as
// component types.
class StoreSceneErrorsTest : public testing_support::SimFixture {
protected:
    StoreSceneErrorsTest() { registerWeaponsTypes(); }
};

// The store's object with every reference set, with one field replaced by `change`.
std::string storeScene(const std::string& field, const std::string& value) {
    std::string fields;
    for (const char* f : {"shotgun", "ak47", "m4", "sniper", "buyyshotgun", "buyak477", "buym44",
                          "buysniperr", "storescreened", "mainmenu"}) {
        // Left out here so that the field under test never appears twice in the object.
        if (f == field) continue;
        fields += std::string(fields.empty() ? "" : ", ") + "\"" + f + "\": {\"ref\": \"p\"}";
    }
    fields += ", \"totalScore\": {\"ref\": \"t\", \"component\": \"Text\"}";
    // An empty value leaves the field out altogether, while "null" writes it as an empty
    // reference; both must end in the same kind of error.
    if (!value.empty()) fields += ", \"" + field + "\": " + value;
    // The store is the third object, hence /objects/2 in the expected paths. Reordering the
    // objects changes those paths.
    return R"({"name": "menu", "objects": [{"id": "p", "name": "Page"},
        {"id": "t", "name": "Balance", "components": [{"type": "Text"}]},
        {"id": "s", "name": "Store", "components": [{"type": "storescreen", "fields": {)" +
           fields + "}}]}]}";
}

std::string gunScene(const std::string& fields) {
    return R"({"name": "hunt", "objects": [{"id": "g", "name": "Gun", "components": [
        {"type": "WeaponBehavior", "fields": {)" +
           fields + "}}]}]}";
}

TEST_F(StoreSceneErrorsTest, EachIsOneLineAtLoad) {
    struct Case {
        const char* what;
        std::string scene;
        std::string error;
    };
    // A reference that is not set is reported at the component, a number out of range at the field
    // itself.
    const std::vector<Case> cases = {
        {"a page left out", storeScene("m4", ""),
         "menu.json: /objects/2/components/0: object 'Store': storescreen needs 'm4' set"},
        {"a buy button left empty", storeScene("buysniperr", "null"),
         "menu.json: /objects/2/components/0: object 'Store': storescreen needs 'buysniperr' set"},
        {"a magazine of 0", gunScene(R"("bulletsPerClip": 0)"),
         "hunt.json: /objects/0/components/0/fields/bulletsPerClip: must be at least 1"},
        {"a negative fire rate", gunScene(R"("fireRate": -0.1)"),
         "hunt.json: /objects/0/components/0/fields/fireRate: must not be negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file name is cut from the expected line up to its first colon, such as "menu.json",
        // so the two cannot disagree.
        const engine::DataResult r = loadSceneText(c.scene, c.error.substr(0, c.error.find(':')));
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.text(), c.error);
    }
}

}  // namespace
