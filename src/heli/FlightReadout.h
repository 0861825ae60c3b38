#pragma once
// The flight scene's plain-text readout until the cockpit displays come: height above
// the ground (or the water), climb rate, speed, heading; pitch, bank, the direction of
// travel over the ground and the collective lever; engine, rotor and fuel; and whether
// the stability assist is on. Refreshed a few times a second so that it can be read.

#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

class FlightReadout : public engine::Component {
public:
    engine::Ref<engine::SceneObject> helicopter;  // carries the flight model
    engine::Ref<engine::ui::Text> text;
    // What counts as ground for the height: the flight model's terrain layers.
    engine::LayerMask groundLayers = engine::LayerMask::all();
    float refreshSeconds = 0.25f;

    void update() override;

    static void reflect(engine::Reflector<FlightReadout>& r);

private:
    float untilRefresh_ = 0;
};
