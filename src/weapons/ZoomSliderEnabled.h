#pragma once
// The scope view, on the player's camera: while the scope is wanted the gun models are
// hidden, the zoom slider shows and the view narrows; the slider (dragged, or turned with
// the mouse wheel) then sets the camera's field of view. The kit's zoom button sets and
// clears isZoomSliderOn.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
}
namespace engine::ui {
class Slider;
}

class ZoomSliderEnabled : public engine::Component {
public:
    static constexpr float kScopedFieldOfView = 25;
    static constexpr float kOpenFieldOfView = 75;

    // The scope view is wanted: follows the player's zoom button.
    static inline bool isZoomSliderOn = false;

    // Its object shows only while scoped.
    engine::Ref<engine::ui::Slider> zoomSlid;
    // Hidden while scoped; at least 4.
    std::vector<engine::Ref<engine::SceneObject>> HideGuns;
    // Slider units one notch of the mouse wheel moves; wheel up narrows the view.
    float wheelStep = 1;

    // Starts unscoped with the slider at its top.
    void start() override;
    // Into and out of the scope view on the frame isZoomSliderOn changes; the wheel.
    void update() override;

    // zoomSlid's value-changed handler: the value becomes the field of view while scoped.
    void SliderFunction();

    static void reflect(engine::Reflector<ZoomSliderEnabled>& r);

private:
    void setFieldOfView(float degrees);
    void showGuns(bool shown);
};
