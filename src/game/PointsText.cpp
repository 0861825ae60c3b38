/*
 * Reads the saved points on each update but touches the text only when the number differs from the
 * one last shown; shown_ starts at -1, so a saved 0 is still written.
 */
#include "game/PointsText.h"

#include "engine/core/Format.h"
#include "engine/io/Reflect.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/PrefKeys.h"

void PointsText::update() {
    const int points = engine::Prefs::getInt(prefkeys::kTotalPoints);
    if (points == shown_) return;
    shown_ = points;
    if (auto* text = getComponent<engine::ui::Text>())
        text->text = engine::formatInt(points) + (points == 1 ? " point" : " points");
}

void PointsText::reflect(engine::Reflector<PointsText>& r) { r.needs<engine::ui::Text>(); }
