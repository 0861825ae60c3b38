/*
 * Registers the animation components once per process and gives a runtime its AnimationSystem,
 * looking for one first so that a repeated install adds nothing.
 */
#include "engine/anim/AnimModule.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/io/Reflect.h"

namespace engine {

void registerAnimTypes() {
    static const bool done = [] {
        registerComponent<Animation>("Animation");
        registerComponent<Animator>("Animator");
        return true;
    }();
    (void)done;
}

void installAnimServices(Runtime& runtime) {
    if (!runtime.service<AnimationSystem>())
        runtime.addService(std::make_unique<AnimationSystem>());
}

}  // namespace engine
