/*
 * Looks the network up afresh on each call; no runtime gives null.
 */
#include "ads/AdNetwork.h"

namespace ads {

AdNetwork* AdNetwork::current() {
    engine::Runtime* rt = engine::Runtime::current();
    return rt ? rt->service<AdNetwork>() : nullptr;
}

}  // namespace ads
