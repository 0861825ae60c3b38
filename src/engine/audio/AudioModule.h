#pragma once
// Wiring the audio module into a game: its components for scene files, and its
// part of the frame.

namespace engine {

class Runtime;

// AudioSource and AudioListener, by those names (idempotent).
void registerAudioTypes();
// Adds the audio service unless the runtime has it already.
void installAudioServices(Runtime& runtime);

}  // namespace engine
