/*
 * Checks which file names resolve under an assets folder, and how a faulty build list is reported.
 * The fixture lays out a small tree in the temporary directory, with files inside the assets
 * folder and others beside it, and removes it afterwards. Both tests open Assets on that folder
 * and run a table of cases, comparing the reason for a refusal by a part of its text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/Assets.h"
#include "engine/io/SceneLoader.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AssetsTest : public ::testing::Test {
protected:
    AssetsTest() {
        // The running test's name is part of the path, so the tests of this fixture don't share a
        // tree. The tree is removed before it is built, as a run that was cut short may have left
        // one behind.
        base_ = fs::temp_directory_path() /
                ("wildshot-assets-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(base_);
        fs::create_directories(base_ / "assets/scenes");
        // This sibling's name starts with "assets", so a check that only compared the beginning of
        // the path text would take its files for assets.
        fs::create_directories(base_ / "assets-old");
        std::ofstream(base_ / "assets/scenes/a.json") << "{}";
        std::ofstream(base_ / "assets-old/b.json") << "{}";
        std::ofstream(base_ / "secret.txt") << "no";
        // The link lies inside the folder but its target does not, so the name alone looks fine
        // and only following the link shows where it leads.
        fs::create_symlink(base_ / "secret.txt", base_ / "assets/link.txt");
    }
    ~AssetsTest() override { fs::remove_all(base_); }
    fs::path base_;
};

TEST_F(AssetsTest, NamesResolveInsideAssetsOnly) {
    struct Case {
        const char* name;
        const char* whyNot;  // empty when it resolves
    };
    const Case cases[] = {
        {"scenes/a.json", ""},
        {"scenes/../scenes/a.json", ""},
        {"../secret.txt", "leads out of assets/"},
        {"../assets-old/b.json", "leads out of assets/"},
        {"link.txt", "leads out of assets/"},
        {"/etc/passwd", "not an absolute path"},
        {"scenes/missing.json", "file not found"},
        {"scenes", "not a regular file"},
        {"", "empty file name"},
    };
    Assets assets(base_ / "assets");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        auto path = assets.resolve(c.name, why);
        if (*c.whyNot == 0) {
            EXPECT_TRUE(path) << why;
        } else {
            EXPECT_FALSE(path);
            EXPECT_NE(why.find(c.whyNot), std::string::npos) << why;
        }
    }
}

TEST_F(AssetsTest, BuildListIsChecked) {
    struct Case {
        const char* json;
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {R"({"scenes": [{"index": 0, "name": "a", "file": "scenes/a.json"},
                        {"index": 0, "name": "b", "file": "scenes/a.json"}]})",
         "/scenes/1/index", "used twice"},
        {R"({"scenes": [{"index": 0, "name": "a", "file": "scenes/a.json"},
                        {"index": 1, "name": "a", "file": "scenes/a.json"}]})",
         "/scenes/1/name", "used twice"},
        {R"({"scenes": [{"index": 0, "name": "a", "file": "scenes/nope.json"}]})", "/scenes/0/file",
         "file not found"},
        {R"({"scenes": [{"index": 0, "name": "a", "file": "../secret.txt"}]})", "/scenes/0/file",
         "leads out"},
        {R"({"scenes": [{"index": -1, "name": "a", "file": "scenes/a.json"}]})", "/scenes/0/index",
         "build index"},
        {R"({"levels": []})", "/scenes", "expected a list of scenes"},
    };
    Assets assets(base_ / "assets");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The temporary stream closes at the end of this statement, so the list is on disk before
        // it is loaded. Opening it empties the file, so nothing of the previous row remains.
        std::ofstream(base_ / "assets/scenes/build.json") << c.json;
        std::vector<BuildEntry> entries;
        DataResult err = loadBuildList(assets, "scenes/build.json", entries);
        ASSERT_FALSE(err.ok());
        // The error names the file with its assets/ prefix, although it was asked for without one.
        // For duplicates the path points at the second entry, index 1, not at the first.
        EXPECT_EQ(err.error().file, "assets/scenes/build.json");
        EXPECT_EQ(err.error().jsonPath, c.path);
        EXPECT_NE(err.error().message.find(c.message), std::string::npos) << err.error().message;
    }
}

}  // namespace
