#include "ads/AdsModule.h"

#include "ads/DemoScripty.h"
#include "engine/io/Reflect.h"

void registerAdsTypes() {
    static const bool done = [] {
        engine::registerComponent<DemoScripty>("DemoScripty");
        return true;
    }();
    (void)done;
}

void resetAdsStateForTests() { DemoScripty::ins = nullptr; }
