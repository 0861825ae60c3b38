#pragma once
// The app and ad unit identifiers this deployment of the game uses, per runtime, for
// the ad manager to ask the network with.

#include "ads/AdConfig.h"
#include "engine/scene/Runtime.h"

namespace ads {

class AdDeployment : public engine::RuntimeService {
public:
    explicit AdDeployment(AdUnitIds ids) : ids_(std::move(ids)) {}

    const AdUnitIds& ids() const { return ids_; }

    // The current runtime's identifiers; the defaults when it has none installed.
    static const AdUnitIds& currentIds();

private:
    AdUnitIds ids_;
};

}  // namespace ads
