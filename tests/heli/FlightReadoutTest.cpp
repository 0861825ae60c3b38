// The flight readout on the shipped helicopter: attitude, track, lever and the assist.

#include <string>

#include "ShippedHelicopterFixture.h"
#include "engine/ui/Text.h"

namespace heli_test {
namespace {

class FlightReadoutTest : public ShippedHelicopterFixture {
protected:
    // The test world with a readout of the helicopter, refreshed every frame.
    void loadWithReadout() {
        const Json fields = {{"helicopter", {{"ref", "Helicopter"}}},
                             {"text", {{"ref", "Readout"}, {"component", "Text"}}},
                             {"refreshSeconds", 0}};
        const Json readout = {
            {"id", "Readout"},
            {"name", "Readout"},
            {"transform", {{"type", "RectTransform"}}},
            {"components",
             Json::array({{{"type", "Text"}}, {{"type", "FlightReadout"}, {"fields", fields}}})}};
        const engine::DataResult error = load(true, {}, 10, Json::array({readout}));
        ASSERT_TRUE(error.ok()) << error.text();
    }

    std::string readout() {
        return world().find("Readout")->getComponent<engine::ui::Text>()->text;
    }
};

TEST_F(FlightReadoutTest, ItShowsAttitudeTrackLeverAndTheAssist) {
    loadWithReadout();
    // Nose 5 degrees down, banked 10 degrees right, drifting east.
    place({5, 0, -10}, 20);
    body->setVelocity({10, 0, 0});
    step(1, 0.02);
    const std::string shown = readout();
    for (const char* part :
         {"PITCH 5 DOWN", "BANK 10 RIGHT", "TRACK 90", "COLLECTIVE 50 %", "\nASSIST ON"})
        EXPECT_NE(shown.find(part), std::string::npos) << part << " in\n" << shown;

    input().keyDown(engine::KeyCode::T, engine::InputSource::Test);
    step(1, 0.02);
    EXPECT_NE(readout().find("\nASSIST OFF"), std::string::npos) << readout();
}

TEST_F(FlightReadoutTest, StandingStillItHasNoTrack) {
    loadWithReadout();
    place({}, 0.01f);
    step(1, 0.02);
    EXPECT_NE(readout().find("PITCH 0   BANK 0   TRACK ---"), std::string::npos) << readout();
}

}  // namespace
}  // namespace heli_test
