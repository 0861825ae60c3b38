// Files nested far deeper than any real scene: refused with one error naming the file and
// the JSON path, never a stack overflow; prefabs placed inside each other cost each file
// its own objects only.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/SimFixture.h"
#include "engine/io/SceneLoader.h"
#include "engine/scene/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kLimit = 256;  // levels of objects
constexpr const char* kTooDeep = "nests deeper than 256 levels";

std::string repeat(const std::string& part, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += part;
    return out;
}

// A scene whose first object has `levels` levels of objects, the last one {"prefab": ...}
// when a prefab is given.
std::string nestedScene(int levels, const std::string& prefab = "") {
    std::string leaf = prefab.empty() ? R"({"name": "leaf"})" : R"({"prefab": ")" + prefab + "\"}";
    return R"({"objects": [)" + repeat(R"({"name": "o", "children": [)", levels - 1) + leaf +
           repeat("]}", levels - 1) + "]}";
}

class NestingTest : public testing_support::SimFixture {
protected:
    NestingTest() {
        root_ = fs::temp_directory_path() /
                ("wildshot-nesting-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "prefabs");
        useAssets(root_);
    }
    ~NestingTest() override { fs::remove_all(root_); }

    void writePrefab(const std::string& name, const std::string& json) {
        std::ofstream(root_ / "prefabs" / (name + ".json")) << json;
    }
    // p0 ... p{count-1}: each has the next as its child (asChild) or is the next placed as it is.
    void writeChain(const std::string& stem, int count, bool asChild) {
        for (int i = 0; i < count; ++i) {
            const std::string next = stem + std::to_string(i + 1);
            std::string json = R"({"name": "end"})";
            if (i + 1 < count)
                json = asChild ? R"({"name": "p", "children": [{"prefab": ")" + next + "\"}]}"
                               : R"({"prefab": ")" + next + "\"}";
            writePrefab(stem + std::to_string(i), json);
        }
    }

    fs::path root_;
};

TEST_F(NestingTest, ObjectsNestUpToTheLimitAndNoDeeper) {
    struct Case {
        const char* name;
        int levels;
        std::string path;  // of the first object too deep; empty: it loads
        const char* message;
    };
    const std::vector<Case> cases = {
        {"at the limit", kLimit, "", ""},
        {"one past it", kLimit + 1, "/objects/0" + repeat("/children/0", kLimit), kTooDeep},
        // Refused as the file is read, before any walk over it.
        // The 1001st list or object in the file: an object, level 3 + 2k for objects/0 and its
        // k-th descendant.
        {"eight thousand levels", 8000, "/objects/0" + repeat("/children/0", 499),
         "nests deeper than 1000 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataResult err = loadSceneText(nestedScene(c.levels), "deep.json");
        if (c.path.empty()) {
            ASSERT_TRUE(err.ok()) << err.text();
            EXPECT_EQ(world().objects().size(), static_cast<std::size_t>(c.levels));
            continue;
        }
        ASSERT_FALSE(err.ok());
        EXPECT_EQ(err.error().file, "deep.json");
        EXPECT_EQ(err.error().jsonPath, c.path);
        EXPECT_EQ(err.error().message, c.message);
    }
}

// Each prefab of a chain is fine alone; placed inside each other they count as one hierarchy.
TEST_F(NestingTest, PrefabsPlacedInPrefabsCountTowardTheLimit) {
    writeChain("child", 300, true);
    writeChain("root", 300, false);
    struct Case {
        const char* name;
        const char* scene;
        const char* file;
        const char* path;
    };
    const Case cases[] = {
        {"each the child of the one before", R"({"objects": [{"prefab": "child0"}]})",
         "assets/prefabs/child255.json", "/children/0"},
        {"each the root of the one before", R"({"objects": [{"prefab": "root0"}]})",
         "assets/prefabs/root255.json", "/prefab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataResult err = loadSceneText(c.scene);
        ASSERT_FALSE(err.ok());
        EXPECT_EQ(err.error().file, c.file);
        EXPECT_EQ(err.error().jsonPath, c.path);
        EXPECT_EQ(err.error().message, kTooDeep);
    }
}

TEST_F(NestingTest, APrefabReadBeforeMustStillFitWhereItIsPlaced) {
    writeChain("p", 200, true);
    ASSERT_TRUE(loadSceneText(R"({"objects": [{"prefab": "p0"}]})").ok());
    EXPECT_TRUE(loadSceneText(nestedScene(kLimit - 199, "p0")).ok());
    const DataResult err = loadSceneText(nestedScene(kLimit - 198, "p0"));
    ASSERT_FALSE(err.ok());
    EXPECT_EQ(err.error().file, "test.json");
    EXPECT_EQ(err.error().jsonPath, "/objects/0" + repeat("/children/0", kLimit - 199));
    EXPECT_EQ(err.error().message, kTooDeep);
}

// A chain of 200 prefabs, each the child of the one before: each file keeps its own two
// objects (its root and the next one placed), not a copy of all below it.
TEST_F(NestingTest, NestedPrefabsKeepOneCopyOfEachFile) {
    writeChain("p", 200, true);
    ASSERT_TRUE(loadSceneText(R"({"objects": [{"prefab": "p0"}]})").ok());
    EXPECT_EQ(world().objects().size(), 200u);
    EXPECT_EQ(useAssets().cachedPlanObjects(), 2u * 200 - 1);

    DataError error;
    const Prefab p0 = useAssets().loadPrefab("p0", error);
    ASSERT_TRUE(p0);
    SceneObject& copy = instantiate(p0);
    std::vector<const SceneObject*> hierarchy;
    copy.collectHierarchy(hierarchy, true);
    EXPECT_EQ(hierarchy.size(), 200u);
}

}  // namespace
