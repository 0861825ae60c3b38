#pragma once
// The local network's ads on the screen: ordinary UI objects in the running scene, so
// the window draws them like any canvas and a scene load takes them away with the rest.
// Full-screen ads are a canvas "Ad Overlay" whose close button is the object "Close"
// with a child Text that reads exactly "Close" once it works; banners are a canvas
// "Ad Banner". All text is plain ASCII (the UI font has Latin-1 glyphs only).

#include <functional>
#include <string>

#include "ads/AdFormats.h"
#include "ads/AdNetworkSettings.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class World;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace ads::local {

inline constexpr const char* kOverlayName = "Ad Overlay";
inline constexpr const char* kBannerName = "Ad Banner";
inline constexpr const char* kCloseName = "Close";
inline constexpr const char* kCloseWorks = "Close";
// Full-screen ads draw above banners, banners above the game's own canvases.
inline constexpr int kBannerSortingOrder = 29000;
inline constexpr int kFullScreenSortingOrder = 30000;

enum class OverlayKind { Interstitial, RewardedVideo };

struct FullScreenOverlay {
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Text> closeLabel;
    // The video's reward line; empty for an interstitial.
    engine::Ref<engine::ui::Text> status;
};

// A backdrop over the whole screen that takes every press, a house-ad card (a click on
// it runs onBody) and the close button (a working one runs onClose), greyed until
// showCountdown says otherwise.
FullScreenOverlay buildFullScreenOverlay(engine::World& world, OverlayKind kind,
                                         const AdNetworkSettings& settings, int sortingOrder,
                                         std::function<void()> onClose,
                                         std::function<void()> onBody);

// Greyed "Close in N" while secondsLeft > 0 (N rounded up), then a working "Close"; a
// video's reward line follows the same clock.
void showCountdown(FullScreenOverlay& overlay, double secondsLeft,
                   const AdNetworkSettings& settings);

// A plate of `size` canvas units at `position` with a house ad; a click runs onClick.
engine::Ref<engine::SceneObject> buildBannerOverlay(engine::World& world, AdSize size,
                                                    AdPosition position,
                                                    std::function<void()> onClick);

// Destroyed, or due to be at the end of this frame (a scene load, or game code).
bool overlayGone(const engine::Ref<engine::SceneObject>& root);

// Destroys the overlay (at the end of the frame) and lets go of it.
void takeDown(engine::Ref<engine::SceneObject>& root);

}  // namespace ads::local
