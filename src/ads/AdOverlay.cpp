/*
 * Builds the house ads as trees of UI objects in the running scene, then updates or removes them
 * through the refs it hands back. Small helpers turn a Place into a RectTransform and hang images,
 * texts and buttons on it; the two build functions compose these under a canvas of their own.
 * buildFullScreenOverlay leaves its label and button state to showCountdown, which can be run
 * again with less time left. Nothing is kept here between calls: the state is the scene objects
 * and the caller's refs.
 */
#include "ads/AdOverlay.h"

#include <cmath>

#include "ads/AdEvent.h"
#include "engine/core/Color.h"
#include "engine/core/Format.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ads::local {

namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAnchor;

// The house style of Wildshot's own ads: forest dark with an amber accent.
constexpr Color kBackdrop{0.02f, 0.03f, 0.02f, 0.92f};
constexpr Color kCard{0.09f, 0.14f, 0.08f, 1};
constexpr Color kAccent{0.96f, 0.62f, 0.12f, 1};
constexpr Color kInk{0.95f, 0.95f, 0.9f, 1};
constexpr Color kDarkInk{0.08f, 0.08f, 0.06f, 1};
constexpr Color kMutedInk{0.62f, 0.66f, 0.58f, 1};
constexpr Color kCloseFace{0.93f, 0.93f, 0.9f, 1};
constexpr Color kGreyInk{0.3f, 0.3f, 0.3f, 1};

// Sizes and offsets in this file are units of this layout, which each canvas scales to the screen,
// so they are not pixels.
constexpr Vec2 kReferenceLayout{1280, 720};
constexpr Vec2 kCardSize{760, 440};
constexpr Vec2 kCloseSize{160, 48};
constexpr float kScreenMargin = 24;

const char* const kTitle = "WILDSHOT";
const char* const kCopy = "Hunt across five wild lands, then take the helicopter up.";
const char* const kCallToAction = "PLAY FREE";

// Where an element sits in its parent, in the order the brace lists below rely on: both anchors,
// pivot, size, offset. Where the anchors differ on an axis the size is added to the span between
// them, so 0 fills it and a negative value insets it.
struct Place {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};
    Vec2 position;
};

Place stretched() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}}; }

Place centred(Vec2 size, Vec2 position = {}) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position};
}

// A band across the parent at a height from its top, for lines of text.
Place band(float fromTop, float height) {
    // Offsets grow upwards, so going down from the top edge is negative. The -40 leaves 20 units
    // free on each side: band(80, 90) on the 760 wide card is 720 wide and runs from 80 to 170
    // below its top.
    return {{0, 1}, {1, 1}, {0.5f, 1}, {-40, height}, {0, -fromTop}};
}

engine::SceneObject& element(engine::World& world, const std::string& name,
                             engine::SceneObject* parent, const Place& p) {
    // Asking for a RectTransform here is what makes the static_cast below valid; with a plain
    // transform it would be undefined behaviour. A null parent makes a root object.
    engine::SceneObject& o = world.createObject(name, parent ? &parent->transform() : nullptr,
                                                &engine::componentType<RectTransform>());
    auto& rt = static_cast<RectTransform&>(o.transform());
    rt.anchorMin = p.anchorMin;
    rt.anchorMax = p.anchorMax;
    rt.pivot = p.pivot;
    rt.sizeDelta = p.size;
    rt.setAnchoredPosition(p.position);
    return o;
}

Image& image(engine::SceneObject& o, Color c) {
    Image& i = o.addComponent<Image>();
    i.color = c;
    return i;
}

Text& text(engine::SceneObject& o, const std::string& s, int size, Color c, bool bold = false,
           TextAnchor align = TextAnchor::MiddleCenter) {
    Text& t = o.addComponent<Text>();
    t.text = s;
    t.fontSize = size;
    t.color = c;
    t.bold = bold;
    t.alignment = align;
    return t;
}

engine::SceneObject& canvas(engine::World& world, const char* name, int sortingOrder) {
    engine::SceneObject& o = element(world, name, nullptr, stretched());
    auto& c = o.addComponent<engine::ui::Canvas>();
    c.renderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
    c.scaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    c.referenceResolution = kReferenceLayout;
    c.matchWidthOrHeight = 0.5f;
    c.sortingOrder = sortingOrder;
    return o;
}

// A filled box with a word on it, drawn as part of whatever holds it (no control of its own).
void badge(engine::World& world, engine::SceneObject& parent, const std::string& name,
           const Place& p, Color face, const std::string& word, int size, Color ink) {
    engine::SceneObject& b = element(world, name, &parent, p);
    image(b, face);
    text(element(world, "Label", &b, stretched()), word, size, ink, true);
}

engine::ui::Button& clickable(engine::SceneObject& o, std::function<void()> onClick) {
    auto& b = o.addComponent<engine::ui::Button>();
    // An empty callback adds no listener, since calling an empty std::function throws; the object
    // still gets its button.
    if (onClick) b.onClick.addListener(std::move(onClick));
    return b;
}

std::string wholeSecondsLeft(double secondsLeft) {
    // Rounds up, so 2.4 gives 3. The small subtraction keeps a clock that is a rounding error over
    // a whole second from showing one too many: 2.0000001 gives 2, not 3.
    return engine::formatInt(static_cast<std::int64_t>(std::ceil(secondsLeft - 1e-6)));
}

// The pivot of a banner: its own corner or edge that sits on the screen's.
Vec2 anchorOf(AdPosition p) {
    // x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top. Center
    // leaves the switch and shares the final return with a value outside the enum.
    switch (p) {
        case AdPosition::Top:
            return {0.5f, 1};
        case AdPosition::Bottom:
            return {0.5f, 0};
        case AdPosition::TopLeft:
            return {0, 1};
        case AdPosition::TopRight:
            return {1, 1};
        case AdPosition::BottomLeft:
            return {0, 0};
        case AdPosition::BottomRight:
            return {1, 0};
        case AdPosition::Center:
            break;
    }
    return {0.5f, 0.5f};
}

// Sizes up to a strip get one line; boxes get the whole card.
constexpr int kStripHeightLimit = 100;

}  // namespace

FullScreenOverlay buildFullScreenOverlay(engine::World& world, OverlayKind kind,
                                         const AdNetworkSettings& settings, int sortingOrder,
                                         std::function<void()> onClose,
                                         std::function<void()> onBody) {
    FullScreenOverlay out;
    engine::SceneObject& root = canvas(world, kOverlayName, sortingOrder);
    // Modal: the keys and the pad work its close button only, and the window lets the
    // pointer go so that a hunter whose mouse turns the view can reach it.
    root.getComponent<engine::ui::Canvas>()->modal = true;
    out.root = root;
    // The backdrop is a raycast target with no control: a press anywhere off the card and
    // the close button lands on it and goes no further.
    image(element(world, "Backdrop", &root, stretched()), kBackdrop);

    engine::SceneObject& card = element(world, "Card", &root, centred(kCardSize));
    image(card, kCard);
    // Only the close button takes the keyboard's focus: Enter must never leave the game.
    clickable(card, std::move(onBody)).navigation = engine::ui::NavigationMode::None;
    image(element(world, "Accent", &card, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 10}, {}}), kAccent);
    badge(world, card, "Badge", {{0, 1}, {0, 1}, {0, 1}, {44, 24}, {20, -24}}, kAccent, "Ad", 14,
          kDarkInk);
    // An interstitial gets neither of the two extra lines, and its status ref stays empty, which
    // showCountdown tests for.
    const bool video = kind == OverlayKind::RewardedVideo;
    if (video)
        text(element(world, "Kind", &card, band(36, 30)), "REWARDED VIDEO", 18, kMutedInk, true);
    text(element(world, "Title", &card, band(80, 90)), kTitle, 72, kAccent, true);
    text(element(world, "Copy", &card, band(190, 60)), kCopy, 24, kInk);
    if (video)
        out.status = &text(element(world, "Status", &card, band(260, 36)), "", 22, kMutedInk);
    badge(world, card, "Play", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {260, 60}, {0, 36}}, kAccent,
          kCallToAction, 28, kDarkInk);

    engine::SceneObject& close =
        element(world, kCloseName, &root,
                {{1, 1}, {1, 1}, {1, 1}, kCloseSize, {-kScreenMargin, -kScreenMargin}});
    image(close, kCloseFace);
    out.closeButton = clickable(close, std::move(onClose));
    out.closeLabel = text(element(world, "Label", &close, stretched()), "", 22, kDarkInk, true);
    // Comes last because it needs the refs set above: it fills the empty texts and sets whether
    // the button works. With 3 seconds the label reads "Close in 3"; with 0 the button works at
    // once.
    showCountdown(out, settings.closeAfterSeconds, settings);
    return out;
}

void showCountdown(FullScreenOverlay& o, double secondsLeft, const AdNetworkSettings& s) {
    // Written as a negation so that a NaN counts as time over and leaves the ad closable.
    const bool works = !(secondsLeft > 0);
    // Each ref is tested on its own, so a part that is gone is skipped and the others still
    // update.
    if (engine::ui::Button* b = o.closeButton.get()) b->interactable = works;
    if (Text* t = o.closeLabel.get()) {
        t->text = works ? kCloseWorks : "Close in " + wholeSecondsLeft(secondsLeft);
        t->color = works ? kDarkInk : kGreyInk;
    }
    if (Text* t = o.status.get()) {
        const Reward reward{s.rewardType, s.rewardAmount};
        t->text = works ? "Reward earned: " + reward.amountText() + " " + s.rewardType
                        : "Watch to the end for " + reward.amountText() + " " + s.rewardType +
                              " (" + wholeSecondsLeft(secondsLeft) + ")";
        t->color = works ? kAccent : kMutedInk;
    }
}

engine::Ref<engine::SceneObject> buildBannerOverlay(engine::World& world, AdSize size,
                                                    AdPosition position,
                                                    std::function<void()> onClick) {
    engine::SceneObject& root = canvas(world, kBannerName, kBannerSortingOrder);
    const Vec2 at = anchorOf(position);
    const Vec2 plateSize{static_cast<float>(size.width), static_cast<float>(size.height)};
    // The same point serves as both anchors and the pivot, so the plate lies flush with its place:
    // TopRight puts the plate's top right corner on the screen's.
    engine::SceneObject& plate = element(world, "Plate", &root, {at, at, at, plateSize, {}});
    image(plate, kCard);
    // The arrows move between the game's own buttons, never onto an ad.
    clickable(plate, std::move(onClick)).navigation = engine::ui::NavigationMode::None;
    badge(world, plate, "Badge", {{1, 1}, {1, 1}, {1, 1}, {26, 16}, {-3, -3}}, kAccent, "Ad", 11,
          kDarkInk);
    // A height of 99 takes the strip layout, 100 the box.
    if (size.height < kStripHeightLimit) {
        image(element(world, "Accent", &plate, {{0, 0}, {0, 1}, {0, 0.5f}, {6, 0}, {}}), kAccent);
        text(element(world, "Title", &plate, stretched()), "WILDSHOT - hunt and fly", 18, kInk,
             true);
    } else {
        image(element(world, "Accent", &plate, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 8}, {}}), kAccent);
        // The title runs from 34 to 90 below the top, the copy from 96 to 156, and the badge takes
        // 22 to 66 above the bottom, so the three are clear of each other from a height of 222 up.
        text(element(world, "Title", &plate, band(34, 56)), kTitle, 40, kAccent, true);
        text(element(world, "Copy", &plate, band(96, 60)), "Hunt and fly: the wild is waiting.", 18,
             kInk);
        badge(world, plate, "Play", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {180, 44}, {0, 22}}, kAccent,
              kCallToAction, 20, kDarkInk);
    }
    return root;
}

bool overlayGone(const engine::Ref<engine::SceneObject>& root) {
    return !root || root->destroyPending();
}

void takeDown(engine::Ref<engine::SceneObject>& root) {
    // An object already due to go is not destroyed a second time; the ref is cleared either way,
    // so a repeated call does nothing.
    if (engine::SceneObject* o = root.get(); o && !o->destroyPending()) o->world().destroy(*o);
    root = nullptr;
}

}  // namespace ads::local
