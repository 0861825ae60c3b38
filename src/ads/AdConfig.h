#pragma once
// The "ads" section of config.json: the deployment's app and ad unit identifiers and
// how the local network behaves.
//
//   "ads": {"appId": "wildshot-desktop-app", "bannerUnit": "wildshot-banner",
//           "interstitialUnit": "wildshot-interstitial", "rewardedUnit": "wildshot-rewarded",
//           "network": {"loadSeconds": 1.5, "fillRate": 1.0, "failureMessage": "No fill",
//                       "closeAfterSeconds": 3, "seed": 1, "rewardType": "coins",
//                       "rewardAmount": 10, "clickUrl": "https://wildshot.example/"}}
//
// Every key may be left out (its default stays); an unknown key is an error.

#include "ads/AdNetworkSettings.h"
#include "engine/core/Error.h"
#include "engine/io/GameConfig.h"

namespace ads {

// The section's name in config.json.
inline constexpr const char* kConfigSection = "ads";

struct AdUnitIds {
    std::string appId = "wildshot-desktop-app";
    std::string bannerUnit = "wildshot-banner";
    std::string interstitialUnit = "wildshot-interstitial";
    std::string rewardedUnit = "wildshot-rewarded";
};

struct AdConfig {
    AdUnitIds ids;
    AdNetworkSettings network;
};

// Reads and checks the "ads" section of a parsed settings file (the defaults when the
// file has none). Errors name the file and the JSON path, e.g.
// "assets/config.json: /ads/network/fillRate: expected a number from 0 to 1".
[[nodiscard]] engine::DataResult parseAdConfig(const engine::GameConfig& config, AdConfig& out);

// The same for one section on its own.
[[nodiscard]] engine::DataResult parseAdConfig(const engine::ConfigSection& section, AdConfig& out);

}  // namespace ads
