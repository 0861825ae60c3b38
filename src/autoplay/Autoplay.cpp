/*
 * Turns a built-in player's name into its start scene, the service that plays it, and the line
 * shown if its run stops too early. The name is checked first; the player is then added to the
 * runtime as a service, and after the run the same name finds that service again.
 */
#include "autoplay/Autoplay.h"

#include <memory>

#include "autoplay/FlightAutoplay.h"
#include "autoplay/HuntAutoplay.h"
#include "autoplay/MenuAutoplay.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"

namespace autoplay {

std::optional<std::string> checkAutoplay(std::string_view which) {
    if (which == "hunt" || which == "flight" || which == "menu") return std::nullopt;
    return "--autoplay " + std::string(which) +
           ": no such built-in player (there are: hunt, flight, menu)";
}

std::string autoplayScene(std::string_view which) {
    if (which == "menu") return "splash";
    // The hunter starts at the menu: the store first, then a level.
    return which == "flight" ? "flight" : "0";
}

void attachAutoplay(engine::Runtime& rt, std::string_view which, bool atKeyboard) {
    // Only the three known names get past this, so the last else below can only mean the hunter.
    if (auto problem = checkAutoplay(which)) {
        engine::Log::write("wildshot: " + *problem);
        return;
    }
    if (which == "flight") {
        auto pilot = std::make_unique<FlightAutoplay>();
        // Set before the move below, which leaves `pilot` null.
        if (atKeyboard) pilot->controls = FlightAutoplay::Controls::Keyboard;
        rt.addService(std::move(pilot));
    } else if (which == "menu") {
        rt.addService(std::make_unique<MenuAutoplay>());
    } else {
        rt.addService(std::make_unique<HuntAutoplay>());
    }
}

std::optional<std::string> unfinishedRun(engine::Runtime& rt, std::string_view which) {
    if (which == "menu") {
        const MenuAutoplay* player = rt.service<MenuAutoplay>();
        // A requested quit counts as the run having ended by itself; no player in the runtime also
        // means nothing to report.
        if (!player || rt.quitRequested()) return std::nullopt;
        return "--autoplay menu: the run ended before the menu run did (at " +
               std::string(MenuAutoplay::phaseName(player->phase())) + "); nothing was judged";
    }
    // A hunt cut short is not reported as unfinished.
    if (which != "flight") return std::nullopt;
    const FlightAutoplay* pilot = rt.service<FlightAutoplay>();
    if (!pilot || rt.quitRequested()) return std::nullopt;
    return "--autoplay flight: the run ended before the flight did (phase " +
           std::string(FlightAutoplay::phaseName(pilot->phase())) + "); nothing was judged";
}

}  // namespace autoplay
