#pragma once
// A runtime with the desktop's ad network in it, set up the way a test says, and the
// means to look at its ads and work them as a player would: through the pointer and
// the keyboard, frame by frame.

#include <memory>
#include <string>
#include <vector>

#include "ads/AdNetworkSettings.h"
#include "ads/AdsModule.h"
#include "ads/DemoScripty.h"
#include "ads/LocalAdNetwork.h"
#include "common/SimFixture.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Log.h"

namespace engine::ui {
class Button;
}

namespace testing_support {

// Quick, sure loads and a close button that waits 3 s, so the tests see each step.
inline ads::AdNetworkSettings quickAds() {
    ads::AdNetworkSettings s;
    s.loadSeconds = 0;
    s.closeAfterSeconds = 3;
    return s;
}

class AdsFixture : public SimFixture {
protected:
    AdsFixture();

    // Installs the local network with these settings; call before making managers.
    ads::LocalAdNetwork& installNetwork(const ads::AdNetworkSettings& settings = quickAds());
    ads::LocalAdNetwork& network();
    // A manager on a new object; it starts in the next step().
    DemoScripty& manager(const std::string& name = "AdManager");

    // The handlers' log lines since the last clearAdLines().
    std::vector<std::string> adLines() const;
    void clearAdLines() { log_.clear(); }
    int countLines(const std::string& line) const;

    // The full-screen overlays on the screen (active and not due to go).
    int overlayCount();
    // The close button of the topmost overlay, or null when none is up.
    engine::ui::Button* closeButton();
    // Its label's text; empty when none is up.
    std::string closeLabel();

    // Press in one frame, release in the next, through the event system.
    void clickAt(engine::Vec2 screenPixels);
    void clickClose();
    // Down in one frame, up in the next.
    void tapKey(engine::KeyCode key);

private:
    engine::LogCapture log_;
};

}  // namespace testing_support
