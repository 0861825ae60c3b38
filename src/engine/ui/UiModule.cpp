#include "engine/ui/UiModule.h"

#include <memory>
#include <string>
#include <type_traits>

#include "engine/io/Reflect.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// A scene-file field that goes through a setter, for values that live in state the
// class does not own as a member (a RectTransform's anchored position is its local
// position). Reflector only takes members, so the field is added to the type here.
template <class T, class V>
void addSetterField(ComponentType& type, std::string name, void (T::*set)(V)) {
    using Value = std::remove_cvref_t<V>;
    FieldInfo f;
    f.name = std::move(name);
    f.kind = Codec<Value>::kind();
    f.decode = [set](Component& c, const Json& j, FieldDecoder& d) {
        Value v{};
        if (!Codec<Value>::decode(j, v, d)) return false;
        (static_cast<T&>(c).*set)(v);
        return true;
    };
    f.check = [](const Json& j, FieldDecoder& d) {
        Value scratch{};
        return Codec<Value>::decode(j, scratch, d);
    };
    for (auto& existing : type.fields)
        if (existing.name == f.name) {
            existing = std::move(f);
            return;
        }
    type.fields.push_back(std::move(f));
}

}  // namespace

void registerUiTypes() {
    static const bool done = [] {
        ComponentType& rect = registerComponent<RectTransform>("RectTransform");
        addSetterField(rect, "anchoredPosition", &RectTransform::setAnchoredPosition);
        registerComponent<Canvas>("Canvas");
        // The bases cannot be created; registered so that errors about references
        // to them read "reference to Graphic".
        registerComponent<Graphic>("Graphic");
        registerComponent<Image>("Image");
        registerComponent<Text>("Text");
        registerComponent<Selectable>("Selectable");
        registerComponent<Button>("Button");
        registerComponent<Slider>("Slider");
        return true;
    }();
    (void)done;
}

void installUiServices(engine::Runtime& runtime) {
    if (!runtime.service<EventSystem>()) runtime.addService(std::make_unique<EventSystem>(runtime));
    if (!runtime.service<GuiService>()) runtime.addService(std::make_unique<GuiService>());
}

}  // namespace engine::ui
