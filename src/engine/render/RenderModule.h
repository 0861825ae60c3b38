#pragma once
// Wiring the render module into a game: its components for scene files, and the
// visibility pass in the frame.

namespace engine {

class Runtime;

// Camera, MeshRenderer, Light and ParticleSystem, by those names (idempotent).
void registerRenderTypes();
// Adds the visibility pass unless the runtime has it already.
void installRenderServices(Runtime& runtime);

}  // namespace engine
