#include "kit/TouchControlsVisibility.h"

#include "engine/input/InputState.h"
#include "engine/io/Reflect.h"
#include "engine/scene/SceneObject.h"

void TouchControlsVisibility::start() { apply(); }

void TouchControlsVisibility::lateUpdate() { apply(); }

void TouchControlsVisibility::apply() {
    const engine::InputState* in = engine::InputState::current();
    shown_ = in && in->touchControlsShown();
    // Only a change is applied: switching an object off and on again every frame would
    // let go of a stick held by the finger.
    for (const engine::Ref<engine::SceneObject>& c : controls)
        if (c && c->activeSelf() != shown_) c->setActive(shown_);
}

void TouchControlsVisibility::reflect(engine::Reflector<TouchControlsVisibility>& r) {
    r.field("controls", &TouchControlsVisibility::controls);
}
