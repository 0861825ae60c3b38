// The launch defaults a fresh runtime restores, and the running game a runtime built
// inside it leaves alone.

#include <gtest/gtest.h>

#include "common/SimFixture.h"
#include "engine/scene/LaunchDefaults.h"
#include "engine/scene/Runtime.h"

namespace {

using testing_support::quietRuntime;

// Stands in for a module's statics; the test owns it, so registering its reset for the
// rest of the process touches nothing else.
int gChosenLevel = 0;
int gResets = 0;

void restoreChosenLevel() {
    gChosenLevel = 0;
    ++gResets;
}

class LaunchDefaultsTest : public ::testing::Test {
protected:
    LaunchDefaultsTest() {
        // Twice, as two modules that both pull in a third would.
        engine::registerLaunchDefaults(restoreChosenLevel);
        engine::registerLaunchDefaults(restoreChosenLevel);
        gResets = 0;
    }
};

TEST_F(LaunchDefaultsTest, EachRuntimeBuiltInARowStartsFromTheLaunchDefaults) {
    for (int launch = 1; launch <= 3; ++launch) {
        SCOPED_TRACE(launch);
        engine::Runtime runtime(quietRuntime());
        EXPECT_EQ(gChosenLevel, 0);
        EXPECT_EQ(gResets, launch);  // once per runtime, however often it was registered
        gChosenLevel = 7;            // what the last game leaves behind
    }
}

TEST_F(LaunchDefaultsTest, ARuntimeBuiltInsideARunningOneLeavesItsStaticsAlone) {
    engine::Runtime game(quietRuntime());
    gChosenLevel = 7;
    {
        engine::Runtime inner(quietRuntime());
        EXPECT_EQ(gChosenLevel, 7);
    }
    EXPECT_EQ(gChosenLevel, 7);
    EXPECT_EQ(gResets, 1);
}

}  // namespace
