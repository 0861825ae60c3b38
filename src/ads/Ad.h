#pragma once
// What every ad has: its format, its unit and the events it raises. An ad is the
// sender its handlers get, and unsubscribes them by the token subscribing gave.

#include <string>

#include "ads/AdEvent.h"
#include "ads/AdFormats.h"

namespace ads {

class Ad : public detail::AdEventRegistry {
public:
    virtual ~Ad() = default;

    AdFormat format() const { return format_; }
    // The ad unit it loads for; for the shared rewarded video, the latest load's.
    const std::string& unitId() const { return unitId_; }

protected:
    Ad(AdFormat format, std::string unitId) : format_(format), unitId_(std::move(unitId)) {}
    void setUnitId(std::string unitId) { unitId_ = std::move(unitId); }

private:
    AdFormat format_;
    std::string unitId_;
};

}  // namespace ads
