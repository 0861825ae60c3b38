/*
 * Keeps a timer that restarts whenever the component is enabled and writes its share of `seconds`
 * to the Image on the same object.
 */
#include "game/FillOverTime.h"

#include <algorithm>

#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"

void FillOverTime::onEnable() {
    elapsed_ = 0;
    if (auto* image = getComponent<engine::ui::Image>()) image->fillAmount = 0;
}

void FillOverTime::update() {
    elapsed_ += engine::Time::deltaTime();
    // With seconds = 2, half a second gives 0.25; past 2 the clamp holds 1.
    if (auto* image = getComponent<engine::ui::Image>())
        image->fillAmount = std::clamp(elapsed_ / seconds, 0.0f, 1.0f);
}

void FillOverTime::reflect(engine::Reflector<FillOverTime>& r) {
    r.field("seconds", &FillOverTime::seconds, engine::valid::positive)
        .needs<engine::ui::Image>();
}
