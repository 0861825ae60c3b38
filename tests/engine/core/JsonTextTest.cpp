// Reading JSON text: nesting limits named by their JSON path, parse errors on one line.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/JsonText.h"

using engine::kMaxJsonDepth;
using Json = nlohmann::json;

namespace {

std::string nestedLists(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string zeros(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "/0";
    return out;
}

TEST(ParseJsonText, NestingPastTheLimitIsNamedByItsPath) {
    struct Case {
        const char* name;
        std::string text;
        std::string path;  // of the first list or object past the limit; empty: it reads
    };
    const std::vector<Case> cases = {
        {"lists at the limit", nestedLists(kMaxJsonDepth), ""},
        {"one list past it", nestedLists(kMaxJsonDepth + 1), zeros(kMaxJsonDepth)},
        {"a hundred thousand lists", nestedLists(100000), zeros(kMaxJsonDepth)},
        // Three levels of keys and elements above, so the lists' 998th is one too many.
        {"below keys and later elements",
         R"({"a~b/c": [1, {"k": )" + nestedLists(kMaxJsonDepth) + "}]}",
         "/a~0b~1c/1/k" + zeros(kMaxJsonDepth - 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json j;
        const engine::DataResult err = engine::parseJsonText(c.text, "deep.json", j);
        if (c.path.empty()) {
            EXPECT_TRUE(err.ok()) << err.text();
            continue;
        }
        ASSERT_FALSE(err.ok());
        EXPECT_EQ(err.error().file, "deep.json");
        EXPECT_EQ(err.error().jsonPath, c.path);
        EXPECT_EQ(err.error().message, "nests deeper than 1000 levels");
        EXPECT_TRUE(j.is_null()) << "nothing is kept of a refused document";
    }
}

// A string left open, two megabytes long with a newline in it: the parser's message quotes
// all it read; ours stays short and on one line.
TEST(ParseJsonText, SyntaxErrorsQuoteLittleOfTheText) {
    const std::string text = R"({"name": ")" + std::string(2 << 20, 'x') + "\n";
    Json j;
    const engine::DataResult err = engine::parseJsonText(text, "open.json", j);
    ASSERT_FALSE(err.ok());
    const std::string line = err.text();
    EXPECT_EQ(line.rfind("open.json: not valid JSON: parse error at line 2", 0), 0u) << line;
    EXPECT_NE(line.find("last read: '\"xxxx"), std::string::npos) << line;
    EXPECT_LT(line.size(), 300u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST(DeeperThan, FindsTheFirstValueNestedTooDeep) {
    struct Case {
        const char* name;
        std::string json;
        int maxDepth;
        std::optional<std::string> path;
    };
    const std::vector<Case> cases = {
        {"a number has no depth", "7", 1, std::nullopt},
        {"a list is level 1", "[1, 2]", 1, std::nullopt},
        {"a list in a list is level 2", "[1, [2]]", 1, std::string("/1")},
        {"the first of two too deep", R"({"a": [[1]], "b": [[[2]]]})", 2, std::string("/a/0")},
        {"keys escaped", R"({"x/y": {"~": {}}})", 2, std::string("/x~1y/~0")},
        {"five thousand levels, walked without recursion", nestedLists(5000), 64, zeros(64)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::deeperThan(Json::parse(c.json), c.maxDepth), c.path);
    }
}

}  // namespace
