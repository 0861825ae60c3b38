// DataError text.

#include <gtest/gtest.h>

#include "engine/core/Error.h"

namespace {

TEST(DataError, TextWithAndWithoutPath) {
    engine::DataError e{"assets/scenes/hunt.json", "/objects/3/fields/speed", "expected a number"};
    EXPECT_EQ(e.text(), "assets/scenes/hunt.json: /objects/3/fields/speed: expected a number");
    e.jsonPath.clear();
    EXPECT_EQ(e.text(), "assets/scenes/hunt.json: expected a number");
    engine::DataResult ok;
    EXPECT_FALSE(ok.ok() == false);
}

}  // namespace

namespace {

// A path from a file nested thousands of levels deep, or a key two megabytes long, still
// makes a line a person can read.
TEST(DataError, TextKeepsAbsurdPathsOnOneReadableLine) {
    std::string deep = "/objects/0";
    for (int i = 0; i < 500; ++i) deep += "/children/0";
    engine::DataError e{"a.json", deep, "nests deeper than 256 levels"};
    EXPECT_EQ(e.text(),
              "a.json: /objects/0/children/0/children/0/children/0/.../children/0/children/0/"
              "children/0: nests deeper than 256 levels");
    EXPECT_EQ(e.jsonPath, deep) << "the path itself stays exact";

    e = {"a.json", "/objects/0/" + std::string(1000, 'k') + "\n", "unknown key"};
    EXPECT_EQ(e.text(), "a.json: /objects/0/" + std::string(59, 'k') + "...: unknown key");
    e = {"a.json", "", "line one\nline two"};
    EXPECT_EQ(e.text(), "a.json: line one\\nline two");
}

}  // namespace
