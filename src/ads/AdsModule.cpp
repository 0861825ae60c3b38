/*
 * Registers the ad component type and gives a runtime its ad services; the overload taking the
 * game config parses it first, then hands over to the other.
 */
#include "ads/AdsModule.h"

#include <memory>

#include "ads/AdDeployment.h"
#include "ads/DemoScripty.h"
#include "ads/LocalAdNetwork.h"
#include "engine/io/Reflect.h"
#include "engine/scene/LaunchDefaults.h"
#include "engine/scene/Runtime.h"

namespace {

void restoreAdsLaunchDefaults() { DemoScripty::ins = nullptr; }

}  // namespace

void registerAdsTypes() {
    // The static runs the lambda once, on the first call, so later calls register nothing twice.
    static const bool done = [] {
        engine::registerLaunchDefaults(restoreAdsLaunchDefaults);
        engine::registerComponent<DemoScripty>("DemoScripty");
        return true;
    }();
    (void)done;
}

namespace ads {

void installAdNetwork(engine::Runtime& runtime, const AdConfig& config) {
    // This also skips AdDeployment, so a runtime that came with its own network keeps its own
    // identifiers, or none.
    if (runtime.service<AdNetwork>()) return;
    // Under the interface's type, which is what the game looks the network up by.
    runtime.addService<AdNetwork>(std::make_unique<LocalAdNetwork>(runtime, config.network));
    if (!runtime.service<AdDeployment>())
        runtime.addService(std::make_unique<AdDeployment>(config.ids));
}

engine::DataResult installAdNetwork(engine::Runtime& runtime, const engine::GameConfig& config) {
    AdConfig parsed;
    if (engine::DataResult e = parseAdConfig(config, parsed); !e.ok()) return e;
    installAdNetwork(runtime, parsed);
    return std::nullopt;
}

}  // namespace ads
