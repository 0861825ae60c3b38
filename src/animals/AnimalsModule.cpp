/*
 * Makes the animals' components known to the engine by name.
 */
#include "animals/AnimalsModule.h"

#include "animals/StandOnGround.h"
#include "animals/stag_AI.h"
#include "engine/io/Reflect.h"
#include "game/GameModule.h"

// The static's initializer runs once; later calls only repeat registerGameTypes().
void registerAnimalsTypes() {
    registerGameTypes();
    static const bool done = [] {
        engine::registerComponent<stag_AI>("stag_AI");
        engine::registerComponent<StandOnGround>("StandOnGround");
        return true;
    }();
    (void)done;
}
