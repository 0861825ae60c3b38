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
    EXPECT_FALSE(ok.has_value());
}

}  // namespace
