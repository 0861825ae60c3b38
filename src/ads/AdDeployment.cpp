/*
 * Gives ad unit ids by reference: the current runtime's, else static defaults that outlive the
 * call.
 */
#include "ads/AdDeployment.h"

namespace ads {

const AdUnitIds& AdDeployment::currentIds() {
    static const AdUnitIds defaults;
    engine::Runtime* rt = engine::Runtime::current();
    const AdDeployment* d = rt ? rt->service<AdDeployment>() : nullptr;
    return d ? d->ids() : defaults;
}

}  // namespace ads
