#pragma once
// How the desktop's local ad network behaves: all of it is settings (the "network"
// object of the "ads" section in config.json), so a test or a player can make loads
// slow, make them fail, or change what a reward is.

#include <cstdint>
#include <string>

namespace ads {

struct AdNetworkSettings {
    // Real seconds from a load to its loaded or failed event (0: the next frame).
    float loadSeconds = 1.5f;
    // Share of loads that succeed, 0 to 1, drawn from the network's own generator.
    double fillRate = 1.0;
    // The message of every failed load.
    std::string failureMessage = "No fill";
    // Real seconds a full-screen ad stays on before its close button works; a rewarded
    // video earns its reward at the same moment.
    float closeAfterSeconds = 3;
    // Starts the fill generator, so that a run is the same every time.
    std::uint32_t seed = 1;
    std::string rewardType = "coins";
    double rewardAmount = 10;
    // The page a click on an ad opens.
    std::string clickUrl = "https://wildshot.example/";
};

}  // namespace ads
