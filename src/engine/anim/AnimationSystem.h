#pragma once
// The animation module's part of the frame: clip clocks after update(), animator
// triggers taken at the end of the frame.

#include "engine/scene/Runtime.h"

namespace engine {

class AnimationSystem : public RuntimeService {
public:
    // Clips of enabled Animations on active objects advance by the scaled frame time.
    void afterUpdate(Runtime& runtime) override;
    void endFrame(Runtime& runtime) override;
};

}  // namespace engine
