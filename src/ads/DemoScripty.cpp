#include "ads/DemoScripty.h"

#include "engine/io/Reflect.h"

void DemoScripty::start() { ins = this; }

void DemoScripty::GameOver() { ++interstitialRequests; }

void DemoScripty::reflect(engine::Reflector<DemoScripty>& r) {
    r.method("GameOver", &DemoScripty::GameOver);
}
