/*
 * Advances each enabled Animation by the scaled frame time after the update, and has each enabled
 * Animator take its set triggers only when the frame ends.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

namespace engine {

void AnimationSystem::afterUpdate(Runtime& runtime) {
    const float dt = runtime.time().deltaTime;
    for (Animation* a : runtime.world().findObjectsOfType<Animation>())
        if (a->enabled()) a->advance(dt);
}

void AnimationSystem::endFrame(Runtime& runtime) {
    for (Animator* a : runtime.world().findObjectsOfType<Animator>())
        if (a->enabled()) a->consumeTriggers();
}

}  // namespace engine
