/*
 * Names the image types, ties an image's fields to their names and brings fillAmount into range on
 * awake.
 */
#include "engine/ui/Image.h"

#include "engine/core/Format.h"
#include "engine/core/MathUtil.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/platform/Log.h"

namespace engine::ui {

std::span<const EnumName<ImageType>> enumNames(ImageType) {
    // Static, because the returned span only points at the array.
    static const EnumName<ImageType> names[] = {{"Simple", ImageType::Simple},
                                                {"Filled", ImageType::Filled}};
    return names;
}

void Image::awake() {
    Graphic::awake();
    // Written as a negated range test so that NaN, which fails both comparisons, is reported too.
    if (!(fillAmount >= 0 && fillAmount <= 1)) {
        Log::write("wildshot: Image on '" + sceneObject().name() + "': fillAmount " +
                   formatGeneral(fillAmount) + " is outside 0 to 1; clamped");
        fillAmount = math::clamp01(fillAmount);
    }
}

// The inherited Graphic fields come along through inherit; fillAmount carries no validator here,
// as awake handles its range.
void Image::reflect(Reflector<Image>& r) {
    r.inherit<Graphic>()
        .field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillAmount", &Image::fillAmount)
        .field("preserveAspect", &Image::preserveAspect)
        .field("cornerRadius", &Image::cornerRadius, valid::notNegative)
        .field("outlineColor", &Image::outlineColor)
        .field("outlineWidth", &Image::outlineWidth, valid::notNegative);
}

}  // namespace engine::ui
