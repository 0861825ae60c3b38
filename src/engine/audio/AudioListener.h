#pragma once
// The ears of the scene, usually on the camera: the backend places 3D sounds
// relative to it. One per scene; more is reported and the first is used. The
// master volume (the game's sound toggle) lives here too.

#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    // Master volume of the running game, 0..1, applied over every voice. Each runtime
    // keeps its own (in its AudioSystem); with none running it is a process-wide value.
    static float volume();
    // Kept within 0..1.
    static void setVolume(float v);
};

}  // namespace engine
