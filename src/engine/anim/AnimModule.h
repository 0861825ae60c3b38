#pragma once
// Wiring the animation module into a game: its components for scene files, and its
// part of the frame.

namespace engine {

class Runtime;

// Animation and Animator, by those names (idempotent).
void registerAnimTypes();
// Adds the animation service unless the runtime has it already.
void installAnimServices(Runtime& runtime);

}  // namespace engine
