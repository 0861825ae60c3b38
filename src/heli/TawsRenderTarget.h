#pragma once
// Marks the object that shows the terrain-awareness image.
// It is found by its type, so it carries nothing.

#include "engine/scene/Component.h"

namespace Kestrel::ObjectIdentifiers {

class TawsRenderTarget : public engine::Component {};

}  // namespace Kestrel::ObjectIdentifiers
