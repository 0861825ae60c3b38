#pragma once
// A small hunting scene with everything the level controller is wired to, loaded as
// build index 2 beside code-made menu (1) and start-up (0) scenes, so that the loads the
// controller asks for can be seen. An ad manager that outlives scene loads counts the
// ad requests, as the game's one does.

#include <array>
#include <string>

#include "ads/DemoScripty.h"
#include "common/SimFixture.h"
#include "game/gamecontroller.h"

namespace testing_support {

struct HuntSceneOptions {
    // The landscapes' active flags as the scene is authored.
    std::array<bool, 5> landsActive{true, true, false, false, false};
    // Entries of main_menu; fewer than 3 makes a faulty scene on purpose.
    int panels = 4;
    bool withPlayer = true;
};

class HuntSceneFixture : public SimFixture {
protected:
    HuntSceneFixture();

    // Builds the hunting scene and loads it now (the controller wakes at once; it starts in
    // the next step()).
    void loadHunt(const HuntSceneOptions& options = {});
    // The scene text loadHunt uses.
    static std::string huntSceneText(const HuntSceneOptions& options);

    gamecontroller& ctrl();
    // An active or inactive object of the running scene by name.
    engine::SceneObject& object(const std::string& name);
    bool shown(const std::string& name) { return object(name).activeSelf(); }
    // Ads asked for since the ad manager was made.
    int adRequests() const { return ads_->interstitialRequests; }
    // Put into the running scene; gone once another scene (or the same again) is loaded.
    void dropMarker();
    bool markerGone();

private:
    DemoScripty* ads_ = nullptr;
};

}  // namespace testing_support
