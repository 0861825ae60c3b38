#pragma once
// Marks a child of the helicopter whose audio source plays the engine sound.
// It is found by its type, so it carries nothing.

#include "engine/scene/Component.h"

namespace Kestrel::ObjectIdentifiers {

class EngineSound : public engine::Component {};

}  // namespace Kestrel::ObjectIdentifiers
