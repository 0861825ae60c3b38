#include "engine/ui/Graphic.h"

#include "engine/io/Reflect.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const {
    return engine::detail::componentAs<RectTransform>(&transform());
}

Canvas* Graphic::canvas() const {
    const std::uint64_t now = world().hierarchyVersion();
    if (canvasVersion_ != now) {
        canvas_ = sceneObject().getComponentInParent<Canvas>();
        canvasVersion_ = now;
    }
    return canvas_.get();
}

void Graphic::awake() {
    // The transform type is fixed when the object is made, so this can only be a
    // scene or code mistake, never a passing state.
    if (!rectTransform())
        Log::write("wildshot: " + type().name + " on '" + sceneObject().name() +
                   "' has a plain Transform and will never be drawn or hit; give its object "
                   "\"transform\": {\"type\": \"RectTransform\"}");
}

void Graphic::reflect(Reflector<Graphic>& r) {
    r.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine::ui
