#pragma once
// Marks the object whose descendants are the flight-plan waypoints.
// It is found by its type, so it carries nothing.

#include "engine/scene/Component.h"

namespace Kestrel::ObjectIdentifiers {

class FlightPlan : public engine::Component {};

}  // namespace Kestrel::ObjectIdentifiers
