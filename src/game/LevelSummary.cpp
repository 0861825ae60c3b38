/*
 * Adds up kill events and rewrites one result line into the given texts on each update, whether or
 * not a kill came in, because the time in it moves on.
 */
#include "game/LevelSummary.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/io/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"

using engine::formatInt;

namespace {

// "m:ss", the way a level's time is read.
std::string minutesAndSeconds(double seconds) {
    // Negative times become 0 and fractions are cut off: 65.9 gives 65, then 1 minute and 5
    // seconds, padded to "1:05".
    const auto whole = static_cast<long long>(std::floor(std::max(0.0, seconds)));
    const long long s = whole % 60;
    return formatInt(whole / 60) + ":" + (s < 10 ? "0" : "") + formatInt(s);
}

}  // namespace

void LevelSummary::start() {
    // The reader and the clock start together, so kills and time cover the same stretch.
    events_.startNow();
    startedAt_ = engine::Time::time();
}

double LevelSummary::seconds() const { return engine::Time::time() - startedAt_; }

std::string LevelSummary::summary() const {
    return "Kills " + formatInt(kills_) + "   Points " + formatInt(points_) + "   Time " +
           minutesAndSeconds(seconds());
}

void LevelSummary::update() {
    for (const HuntEvent& e : events_.take()) {
        // Other kinds of event are taken from the reader too, but dropped uncounted.
        if (e.kind != HuntEvent::Kind::Kill) continue;
        ++kills_;
        points_ += e.points;
    }
    const std::string line = summary();
    for (const auto& text : lines)
        if (engine::ui::Text* t = text.get()) t->text = line;
}

void LevelSummary::reflect(engine::Reflector<LevelSummary>& r) {
    r.field("lines", &LevelSummary::lines);
}
