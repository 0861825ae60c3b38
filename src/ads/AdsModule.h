#pragma once
// The ad manager's entry points for putting a game together.

#include "ads/AdConfig.h"
#include "engine/core/Error.h"

namespace engine {
class Runtime;
struct GameConfig;
}  // namespace engine

// Registers the ad manager's component type for scene files (idempotent), and the launch
// default of its static instance (DemoScripty::ins), which every fresh runtime restores.
void registerAdsTypes();

namespace ads {

// Gives the runtime its ad network (the desktop's LocalAdNetwork, found as
// AdNetwork::current()) and the deployment's identifiers (AdDeployment). A runtime that
// has a network keeps it.
void installAdNetwork(engine::Runtime& runtime, const AdConfig& config);

// The same from the settings file's "ads" section, checked first: on a bad section
// nothing is installed and the error names the file and the JSON path.
[[nodiscard]] engine::DataResult installAdNetwork(engine::Runtime& runtime,
                                                  const engine::GameConfig& config);

}  // namespace ads
