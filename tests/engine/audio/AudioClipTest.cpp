/*
 * Covers where clips come from and how scenes refer to them. Built-in clips are looked up by name
 * and their samples measured, and a clip made from given samples derives its length from their
 * count. The remaining tests load small scenes with an AudioSource, checking that a bad clip name
 * makes the load fail with a useful message, while out-of-range numbers are only logged and
 * clamped.
 */
#include <cmath>

#include "engine/audio/AudioTestSupport.h"

namespace {

using engine::AudioClip;
using testing_support::AudioTest;

class AudioClipTest : public AudioTest {};

TEST_F(AudioClipTest, BuiltInClipsAreAudibleBoundedAndTheSameEachTime) {
    struct Case {
        const char* name;
        bool loops;  // played looped, so its ends must meet without a jump
    };
    const std::vector<Case> cases = {{"shot", false},  {"reload", false},  {"roar", false},
                                     {"bite", false},  {"rotor", true},    {"engine", true},
                                     {"click", false}, {"shotgun", false}, {"ak47", false},
                                     {"m4", false},    {"sniper", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::find(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate(), 44100);
        const auto& s = clip->samples();
        // The length is a float, so length x 44100 can land a hair below a whole number. Rounding
        // recovers the sample count, where a plain cast would cut it one short.
        EXPECT_EQ(s.size(), static_cast<std::size_t>(std::lround(clip->lengthSeconds() * 44100)));
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        // The lower bound catches a clip that is silent or nearly so; the upper one keeps samples
        // within full scale, -1 to 1.
        EXPECT_GT(peak, 0.5f);
        EXPECT_LE(peak, 1.0f);
        // Made once and kept: the mixer holds on to these samples.
        EXPECT_EQ(&clip->samples(), &s);
        if (c.loops) {
            EXPECT_LT(std::fabs(s.back() - s.front()), 0.05f);
        }
    }
    // An unknown name gives null rather than some default sound, so callers of find have to check
    // the result.
    EXPECT_EQ(AudioClip::find("growl"), nullptr);
}

TEST_F(AudioClipTest, LengthOfGivenSamplesFollowsFromTheirCount) {
    // No rate is passed, so the default one applies: 22050 samples lasting 0.5 s means 44100 per
    // second.
    auto clip = AudioClip::fromSamples("beep", std::vector<float>(22050, 0.1f));
    EXPECT_EQ(clip->lengthSeconds(), 0.5f);
    EXPECT_EQ(clip->samples().size(), 22050u);
}

TEST_F(AudioClipTest, SceneClipNamesAreReadOrRejectedWithTheKnownNames) {
    struct Case {
        const char* why;
        const char* value;
        const char* clip;     // expected clip name, empty for none
        const char* mention;  // expected in the error, null when it loads
    };
    const std::vector<Case> cases = {
        {"a built-in clip by name", R"("roar")", "roar", nullptr},
        {"null leaves the field empty", "null", "", nullptr},
        {"an unknown name lists the good ones", R"("growl")", "", "shot, reload, roar"},
        {"the unknown name itself is quoted", R"("growl")", "", "'growl'"},
        {"a number is not a clip", "7", "", "sound clip name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The value is pasted into the JSON as it stands, which is why the names in the table
        // carry their own quotes while null and 7 do not. playOnAwake is off so that loading a
        // good clip does not also start it.
        auto error = loadSceneText(std::string(R"({"name": "t", "objects": [{"id": "a",
            "name": "Lion", "components": [{"type": "AudioSource",
            "fields": {"playOnAwake": false, "clip": )") +
                                   c.value + "}}]}]}");
        if (c.mention) {
            ASSERT_FALSE(error.ok());
            EXPECT_NE(error.text().find(c.mention), std::string::npos) << error.text();
            // The path must lead to the clip field as well, so that someone editing the scene can
            // find the spot and not just read the complaint.
            EXPECT_NE(error.error().jsonPath.find("clip"), std::string::npos)
                << error.error().jsonPath;
            continue;
        }
        ASSERT_TRUE(error.ok()) << error.text();
        auto* s = world().findObjectOfType<engine::AudioSource>();
        ASSERT_NE(s, nullptr);
        // A source without a clip is compared as an empty name, which also avoids dereferencing
        // null.
        EXPECT_EQ(s->clip ? s->clip->name() : std::string(), c.clip);
    }
}

TEST_F(AudioClipTest, OutOfRangeSourceValuesInASceneAreReportedAndBroughtInRange) {
    ASSERT_TRUE(loadSceneText(R"({"name": "t", "objects": [{"id": "a", "name": "Lion",
        "components": [{"type": "AudioSource", "fields": {"volume": 3, "spatialBlend": -1}}]}]})")
                    .ok());
    auto* s = world().findObjectOfType<engine::AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->volume(), 1.0f);
    EXPECT_EQ(s->spatialBlend, 0.0f);
    // One line for each corrected field: volume 3 became 1 and spatialBlend -1 became 0.
    EXPECT_EQ(log().lines().size(), 2u);
}

}  // namespace
