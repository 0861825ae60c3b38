#pragma once
// Marks a child of the helicopter whose audio source plays the rotor sound.
// It is found by its type, so it carries nothing.

#include "engine/scene/Component.h"

namespace Kestrel::ObjectIdentifiers {

class RotorSound : public engine::Component {};

}  // namespace Kestrel::ObjectIdentifiers
