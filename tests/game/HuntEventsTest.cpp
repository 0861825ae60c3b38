// The hunt's events as the HUD reads them: each reader takes each event once, an event
// stays to the end of the frame after its own (a reader whose update ran before the shot
// sees it there), and a reader that starts late begins with what happens from then on.

#include <gtest/gtest.h>

#include "common/SimFixture.h"
#include "game/GameModule.h"
#include "game/HuntEvents.h"

namespace {

class HuntEventsTest : public testing_support::SimFixture {
protected:
    HuntEventsTest() { installGameRules(rt()); }
    HuntEvents& events() { return *HuntEvents::current(); }
};

TEST_F(HuntEventsTest, EachReaderTakesEachEventOnceUpToTheEndOfTheNextFrame) {
    HuntEventReader early, late, tooLate;
    events().kill({1, 0, 0}, 250);
    step();  // the frame of the kill ends; what runs now is the next one's
    EXPECT_EQ(early.take().size(), 1u);
    EXPECT_TRUE(early.take().empty()) << "taken already";
    const auto seen = late.take();
    ASSERT_EQ(seen.size(), 1u) << "every reader gets it";
    EXPECT_EQ(seen[0].kind, HuntEvent::Kind::Kill);
    EXPECT_EQ(seen[0].points, 250);
    EXPECT_EQ(seen[0].position, engine::Vec3(1, 0, 0));
    step();
    EXPECT_TRUE(tooLate.take().empty()) << "gone at the end of the next frame";
}

TEST_F(HuntEventsTest, AReaderThatStartsNowSkipsWhatWentBefore) {
    events().fleshHit({});
    HuntEventReader reader;
    reader.startNow();
    events().playerHurt(0.5f, std::nullopt);
    const auto seen = reader.take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, HuntEvent::Kind::PlayerHurt);
    EXPECT_FALSE(seen[0].hasPosition);
    EXPECT_FLOAT_EQ(seen[0].amount, 0.5f);
}

}  // namespace
