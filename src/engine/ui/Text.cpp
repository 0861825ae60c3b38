/*
 * Lists the alignment names, raises a font size that is too small on waking, and registers the
 * text's fields on top of those of its base.
 */
#include "engine/ui/Text.h"

#include "engine/core/Format.h"
#include "engine/io/Reflect.h"
#include "engine/platform/Log.h"

namespace engine::ui {

// The parameter has no name because only its type matters: it picks this overload.
std::span<const EnumName<TextAnchor>> enumNames(TextAnchor) {
    static const EnumName<TextAnchor> names[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return names;
}

void Text::awake() {
    Graphic::awake();
    // Checked only on waking: a loaded size of 0 becomes 1, but a size assigned in code afterwards
    // is not raised here.
    if (fontSize < 1) {
        Log::write("wildshot: Text on '" + sceneObject().name() + "': fontSize " +
                   formatInt(fontSize) + " is below 1; using 1");
        fontSize = 1;
    }
}

void Text::reflect(Reflector<Text>& r) {
    r.inherit<Graphic>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold)
        .field("shadow", &Text::shadow);
}

}  // namespace engine::ui
