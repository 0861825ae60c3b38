// The ad manager stand-in: who takes the game's ad requests.

#include <gtest/gtest.h>

#include "ads/AdsModule.h"
#include "ads/DemoScripty.h"
#include "common/SimFixture.h"
#include "engine/ui/Button.h"

namespace {

class AdsTest : public testing_support::SimFixture {
protected:
    AdsTest() {
        registerAdsTypes();
        resetAdsStateForTests();
    }
    ~AdsTest() override { resetAdsStateForTests(); }
};

TEST_F(AdsTest, TheManagerTakesRequestsOnceStartedAndTheLatestStartedWins) {
    engine::SceneObject& a = world().createObject("Ads A");
    DemoScripty& first = a.addComponent<DemoScripty>();
    EXPECT_FALSE(DemoScripty::ins);
    step();
    ASSERT_EQ(DemoScripty::ins.get(), &first);
    DemoScripty::ins->GameOver();
    DemoScripty::ins->GameOver();
    EXPECT_EQ(first.interstitialRequests, 2);

    DemoScripty& second = world().createObject("Ads B").addComponent<DemoScripty>();
    step();
    EXPECT_EQ(DemoScripty::ins.get(), &second);
    world().destroy(second.sceneObject());
    step();
    // A destroyed manager is not left behind to be called.
    EXPECT_FALSE(DemoScripty::ins);
}

TEST_F(AdsTest, ScenesReachGameOverByName) {
    ASSERT_FALSE(loadSceneText(R"({"name": "t", "objects": [
      {"id": "ads", "name": "Ads", "components": [{"type": "DemoScripty"}]},
      {"name": "HUD", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
       "children": [{"name": "Ad", "transform": {"type": "RectTransform"},
         "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
           {"target": {"ref": "ads", "component": "DemoScripty"},
            "method": "GameOver"}]}}]}]}]})"));
    step();
    world().find("HUD/Ad")->getComponent<engine::ui::Button>()->click();
    ASSERT_TRUE(DemoScripty::ins);
    EXPECT_EQ(DemoScripty::ins->interstitialRequests, 1);
}

}  // namespace
