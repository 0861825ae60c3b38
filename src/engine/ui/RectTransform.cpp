#include "engine/ui/RectTransform.h"

#include "engine/io/Reflect.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {

// A local point p (relative to the element's pivot, in its own units) lands at
// origin + scale * p on the surface, in pixels.
struct Placement {
    Vec2 origin;
    Vec2 scale{1, 1};
};

const RectTransform* parentRectTransform(const RectTransform& t) {
    Transform* p = t.parent();
    return p ? engine::detail::componentAs<RectTransform>(p) : nullptr;
}

// Where the pivot sits in the parent's space: the anchor box's point at the pivot
// fraction, then the anchored offset.
Vec2 pivotInParent(const RectTransform& t) {
    const Rect pr = t.parentRect();
    const Vec2 lo = pr.position() + Vec2::scale(t.anchorMin, pr.size());
    const Vec2 hi = pr.position() + Vec2::scale(t.anchorMax, pr.size());
    return lo + Vec2::scale(hi - lo, t.pivot) + t.anchoredPosition();
}

Placement placement(const RectTransform& t) {
    if (const Canvas* c = t.ownCanvas()) {
        // The surface's bottom-left corner is pixel (0, 0) whatever the canvas pivot.
        const float s = c->scaleFactor();
        return {Vec2::scale(t.pivot, c->pixelSize()), {s, s}};
    }
    const Vec3 ls = t.localScale();
    const Vec2 own{ls.x, ls.y};
    const Vec2 at = pivotInParent(t);
    if (const RectTransform* p = parentRectTransform(t)) {
        const Placement pp = placement(*p);
        return {pp.origin + Vec2::scale(pp.scale, at), Vec2::scale(pp.scale, own)};
    }
    return {at, own};
}

}  // namespace

Vec2 RectTransform::anchoredPosition() const {
    const Vec3 p = localPosition();
    return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    const Vec3 old = localPosition();
    setLocalPosition({p.x, p.y, old.z});
}

Rect RectTransform::parentRect() const {
    if (const RectTransform* p = parentRectTransform(*this)) return p->rect();
    const Platform* platform = Platform::current();
    return {Vec2::zero(), platform ? platform->screenSize() : Vec2::zero()};
}

Rect RectTransform::rect() const {
    Vec2 size;
    if (const Canvas* c = ownCanvas()) {
        size = c->pixelSize() / c->scaleFactor();
    } else {
        size = sizeDelta + Vec2::scale(anchorMax - anchorMin, parentRect().size());
    }
    return {{-pivot.x * size.x, -pivot.y * size.y}, size};
}

Rect RectTransform::screenRect() const {
    const Placement pl = placement(*this);
    const Rect r = rect();
    const Vec2 a = pl.origin + Vec2::scale(pl.scale, r.position());
    const Vec2 b = pl.origin + Vec2::scale(pl.scale, r.position() + r.size());
    // A negative scale mirrors the element; the covered pixels are the same box.
    return Rect::fromCorners(a, b);
}

float RectTransform::worldRotationZ() const { return eulerAngles().z; }

void RectTransform::refreshCanvases() const {
    const std::uint64_t now = world().hierarchyVersion();
    if (canvasVersion_ == now) return;
    ownCanvas_ = sceneObject().getComponent<Canvas>();
    canvas_ = ownCanvas_ ? ownCanvas_ : sceneObject().getComponentInParent<Canvas>();
    canvasVersion_ = now;
}

Canvas* RectTransform::ownCanvas() const {
    refreshCanvases();
    return ownCanvas_.get();
}

Canvas* RectTransform::canvas() const {
    refreshCanvases();
    return canvas_.get();
}

void RectTransform::reflect(Reflector<RectTransform>& r) {
    // anchoredPosition is the local position and goes through its setter; the module
    // adds that field when it registers the type.
    r.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine::ui
