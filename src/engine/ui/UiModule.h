#pragma once
// The UI module's entry points for putting a runtime together.

namespace engine {
class Runtime;
}

namespace engine::ui {

// Registers every UI component type for scene files by its class name (idempotent).
void registerUiTypes();

// Adds the event system and the immediate-mode GUI state to a runtime (idempotent).
void installUiServices(engine::Runtime& runtime);

}  // namespace engine::ui
