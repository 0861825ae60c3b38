#pragma once
// Marks the zoom slider's handle in the scene; it does nothing of its own.

#include "engine/scene/Component.h"

class SliderButton : public engine::Component {};
