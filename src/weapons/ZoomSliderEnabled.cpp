/*
 * Turns the shared isZoomSliderOn flag into the scope view each frame. The slider object's own
 * active state serves as the record of which view is up, so the guns, the slider and the field of
 * view are switched only when flag and state differ. While scoped, the wheel moves the slider, and
 * SliderFunction() carries the slider's value to the camera.
 */
#include "weapons/ZoomSliderEnabled.h"

#include "engine/core/Format.h"
#include "engine/input/InputState.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"

void ZoomSliderEnabled::start() {
    isZoomSliderOn = false;
    if (engine::ui::Slider* s = zoomSlid.get()) s->setValue(s->maxValue());
}

void ZoomSliderEnabled::update() {
    engine::ui::Slider* slider = zoomSlid.get();
    // Without a slider there is no record of the current view, so the guns and the camera are left
    // alone too.
    if (!slider) return;
    engine::SceneObject& shown = slider->sceneObject();
    if (isZoomSliderOn && !shown.activeSelf()) {
        showGuns(false);
        shown.setActive(true);
        setFieldOfView(kScopedFieldOfView);
    } else if (!isZoomSliderOn && shown.activeSelf()) {
        shown.setActive(false);
        showGuns(true);
        setFieldOfView(kOpenFieldOfView);
    }
    // Wheel up brings the target closer: a narrower view, a lower value.
    if (isZoomSliderOn) {
        const float notches = engine::Input::mouseScrollDelta();
        // With wheelStep at 1, two notches up take a value of 50 to 48.
        if (notches != 0) slider->setValue(slider->value() - notches * wheelStep);
    }
}

void ZoomSliderEnabled::SliderFunction() {
    // The flag test leaves the open view alone when the value changes while unscoped, as when
    // start() moves the slider to its top.
    if (isZoomSliderOn && zoomSlid) setFieldOfView(zoomSlid->value());
}

void ZoomSliderEnabled::setFieldOfView(float degrees) {
    if (engine::Camera* camera = getComponent<engine::Camera>()) camera->fieldOfView = degrees;
}

void ZoomSliderEnabled::showGuns(bool shown) {
    // Every gun model the scene lists, not only the first four: a fifth left drawn would
    // fill the scope.
    for (const auto& gun : HideGuns)
        if (gun) gun->setActive(shown);
}

void ZoomSliderEnabled::reflect(engine::Reflector<ZoomSliderEnabled>& r) {
    r.field("zoomSlid", &ZoomSliderEnabled::zoomSlid)
        .field("HideGuns", &ZoomSliderEnabled::HideGuns,
               [](const std::vector<engine::Ref<engine::SceneObject>>& list) -> std::string {
                   if (list.size() >= 4) return "";
                   return "needs at least 4 entries (it has " +
                          engine::formatInt(static_cast<long long>(list.size())) + ")";
               })
        .field("wheelStep", &ZoomSliderEnabled::wheelStep, engine::valid::notNegative)
        .required("zoomSlid")
        .required("HideGuns")
        .method("SliderFunction", &ZoomSliderEnabled::SliderFunction);
}
