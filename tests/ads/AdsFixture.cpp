/*
 * Registers the ad types, installs the local network on request, and reads results back from two
 * places: the captured log and the world's root objects. Simulated clicks and key taps each spend
 * two frames, so ad timers move on while they run. A network must be installed before network() is
 * called, which throws otherwise.
 */
#include "ads/AdsFixture.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace testing_support {

namespace {

// Picks handler lines by their shared wording, so other log output does not upset exact
// comparisons.
bool isHandlerLine(const std::string& line) {
    return line.find(" event received") != std::string::npos;
}

// An overlay marked for destruction can still be among the roots, so it is filtered out here.
std::vector<engine::SceneObject*> overlays(const engine::World& world) {
    std::vector<engine::SceneObject*> out;
    for (engine::SceneObject* o : world.roots())
        if (o->name() == "Ad Overlay" && o->activeInHierarchy() && !o->destroyPending())
            out.push_back(o);
    return out;
}

}  // namespace

AdsFixture::AdsFixture() : log_(rt().log()) { registerAdsTypes(); }

ads::LocalAdNetwork& AdsFixture::installNetwork(const ads::AdNetworkSettings& settings) {
    ads::AdConfig config;
    config.network = settings;
    // If the settings are refused nothing is installed, and network() below throws.
    ads::installAdNetwork(rt(), config);
    return network();
}

ads::LocalAdNetwork& AdsFixture::network() {
    auto* net = dynamic_cast<ads::LocalAdNetwork*>(ads::AdNetwork::current());
    if (!net) throw std::runtime_error("no local ad network installed");
    return *net;
}

DemoScripty& AdsFixture::manager(const std::string& name) {
    return world().createObject(name).addComponent<DemoScripty>();
}

std::vector<std::string> AdsFixture::adLines() const {
    std::vector<std::string> out;
    for (const std::string& line : log_.lines())
        if (isHandlerLine(line)) out.push_back(line);
    return out;
}

int AdsFixture::countLines(const std::string& line) const {
    const auto lines = adLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

int AdsFixture::overlayCount() { return static_cast<int>(overlays(rt().world()).size()); }

engine::ui::Button* AdsFixture::closeButton() {
    const auto up = overlays(rt().world());
    if (up.empty()) return nullptr;
    // The last overlay in root order counts as the topmost.
    for (engine::ui::Button* b : up.back()->getComponentsInChildren<engine::ui::Button>())
        if (b->sceneObject().name() == "Close") return b;
    return nullptr;
}

std::string AdsFixture::closeLabel() {
    const engine::ui::Button* b = closeButton();
    const engine::ui::Text* t = b ? b->getComponentInChildren<engine::ui::Text>() : nullptr;
    return t ? t->text : "";
}

void AdsFixture::clickAt(engine::Vec2 at) {
    input().pointerPosition(at);
    input().pointerDown(0);
    step();
    input().pointerUp(0);
    step();
}

void AdsFixture::clickClose() {
    engine::ui::Button* b = closeButton();
    // ASSERT_NE only leaves this helper; the calling test records the failure and carries on.
    ASSERT_NE(b, nullptr) << "no ad overlay up";
    clickAt(static_cast<engine::ui::RectTransform&>(b->transform()).screenRect().center());
}

void AdsFixture::tapKey(engine::KeyCode key) {
    input().keyDown(key);
    step();
    input().keyUp(key);
    step();
}

}  // namespace testing_support
