#pragma once
// The fine zoom while the scope is up: its slider spans the ten degrees below the gun's
// zoom angle, so pulling the handle down narrows the view by up to ten degrees, and the
// angle never widens through it.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
}
namespace engine::ui {
class Slider;
}
class FPSPlayer;

class Zoomhold : public engine::Component {
public:
    static constexpr float kFineRangeDegrees = 10;

    engine::Ref<FPSPlayer> fps;
    engine::Ref<engine::ui::Slider> sliderVAlues;

    // While zoomed: logs the gun's zoomFOV, moves the slider's range to the ten degrees
    // below it, and takes the slider's value as the new zoomFOV.
    void update() override;

    static void reflect(engine::Reflector<Zoomhold>& r);
};
