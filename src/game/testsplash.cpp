#include "game/testsplash.h"

#include "engine/io/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "game/GameScenes.h"

namespace {
constexpr float kSplashSeconds = 6;
}

void testsplash::start() {
    // The timer runs on scaled time, so a frozen clock would hold the splash forever.
    engine::Time::setTimeScale(1);
    invoke("levelload", kSplashSeconds);
}

void testsplash::levelload() { engine::Scenes::load(kMenuSceneName); }

void testsplash::reflect(engine::Reflector<testsplash>& r) {
    r.method("levelload", &testsplash::levelload);
}
