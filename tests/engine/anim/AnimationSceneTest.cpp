/*
 * Checks how an Animation component written in scene JSON comes to life. Each test wraps a fields
 * object in a one-object scene named Door, loads it through the fixture and then looks at the
 * component, the returned error or the log. Malformed clip records must fail the load, while a
 * default clip that names nothing must let it succeed and only be logged.
 */
#include "engine/anim/AnimTestSupport.h"

namespace {

using testing_support::AnimTest;

class AnimationSceneTest : public AnimTest {
protected:
    // The text is spliced in unquoted, so it must be a complete JSON object, braces included.
    engine::DataResult load(const std::string& fields) {
        return loadSceneText(R"({"name": "t", "objects": [{"id": "a", "name": "Door",
            "components": [{"type": "Animation", "fields": )" +
                             fields + "}]}]}");
    }
};

TEST_F(AnimationSceneTest, DeclaredClipsLoadAndTheDefaultPlaysAutomatically) {
    ASSERT_TRUE(load(R"({"clip": "open", "clips": [
        {"name": "open", "length": 1.5, "wrapMode": "ClampForever", "speed": 2},
        {"name": "close", "length": 1}]})")
                    .ok());
    auto* a = world().findObjectOfType<engine::Animation>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isPlaying("open"));
    engine::AnimationState* open = a->state("open");
    EXPECT_EQ(open->length(), 1.5f);
    EXPECT_EQ(open->wrapMode, engine::WrapMode::ClampForever);
    EXPECT_EQ(open->speed, 2.0f);
    EXPECT_EQ(a->state("close")->wrapMode, engine::WrapMode::Once);  // the default
    // A quarter second at speed 2 moves the clip's clock by half a second.
    step(1, kQuarter);
    EXPECT_EQ(open->time(), 0.5f);
}

TEST_F(AnimationSceneTest, PlayAutomaticallyOffLeavesItStill) {
    ASSERT_TRUE(load(R"({"clip": "open", "playAutomatically": false,
        "clips": [{"name": "open", "length": 1}]})")
                    .ok());
    // With no name, isPlaying asks about the clips as a whole, so this also rules out some other
    // clip having started.
    EXPECT_FALSE(world().findObjectOfType<engine::Animation>()->isPlaying());
}

TEST_F(AnimationSceneTest, BadClipRecordsAreErrorsAtTheirPath) {
    struct Case {
        const char* why;
        const char* fields;
        const char* mention;
    };
    // Each case spoils one thing in the first and only clip, which is why the path of every error
    // must contain clips/0. The mention is a word the message has to carry to be of use to whoever
    // wrote the scene.
    const std::vector<Case> cases = {
        {"an unknown wrap mode lists the good ones",
         R"({"clips": [{"name": "open", "wrapMode": "Bounce"}]})", "PingPong"},
        {"an unknown key in a clip is named", R"({"clips": [{"name": "open", "loop": true}]})",
         "loop"},
        {"a length must be a number", R"({"clips": [{"name": "open", "length": "long"}]})",
         "number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto error = load(c.fields);
        ASSERT_FALSE(error.ok());
        EXPECT_NE(error.text().find(c.mention), std::string::npos) << error.text();
        EXPECT_NE(error.error().jsonPath.find("clips/0"), std::string::npos)
            << error.error().jsonPath;
    }
}

TEST_F(AnimationSceneTest, UnknownDefaultClipIsReported) {
    // The misspelt name is still valid JSON of the right type, so the load itself succeeds.
    ASSERT_TRUE(load(R"({"clip": "opne", "clips": [{"name": "open", "length": 1}]})").ok());
    EXPECT_EQ(linesMentioning({"'Door'", "'opne'"}), 1);
}

}  // namespace
