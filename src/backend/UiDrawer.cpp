/*
 * Translates the engine's UI into ImGui draw-list calls: canvases of images and texts,
 * health-bar-like sliders standing in the world, and a list of immediate GUI commands. loadFonts
 * fills the four font pointers, and the drawing methods, which are const, pick from them through
 * font(). Canvas rects are converted with the surface height before drawing, while GUI commands
 * are used as they come, in ImGui's top-left pixels. What is added to a list later covers what
 * came before, so the order of calls decides what is on top.
 */
#include "backend/UiDrawer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "backend/UiGeometry.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace backend {

using engine::Color;
using engine::Rect;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

// Pixel sizes at which the fonts are loaded; font() chooses between them and ImGui scales the
// glyphs to the size asked for.
constexpr float kSmallPixels = 16;
constexpr float kLargePixels = 40;
// The focus ring at canvas scale 1: its distance from the control and its width.
constexpr float kFocusGapPixels = 3;
constexpr float kFocusWidthPixels = 3;
// A text's shadow sits this far below and right of it at canvas scale 1.
constexpr float kShadowOffsetPixels = 2;
const char* const kFontDir = "/usr/share/fonts/truetype/dejavu/";

// Each channel is clamped first, because IM_COL32 packs by shifting and a value above 255 would
// spill into the next channel. 0.5 becomes 128.
ImU32 colour(Color c) {
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

ImVec2 im(Vec2 v) { return {v.x, v.y}; }

// Lines of text as wrapped into `width`, each with its own width for alignment.
struct Line {
    // Both pointers lead into the wrapped string, so a Line is good only while that string lives
    // unchanged.
    const char* begin;
    const char* end;
    float width;
};

// Splits at newlines first, then wraps each paragraph; a width of zero or less turns wrapping off.
// ImGui's wrap call takes a scale relative to the font's loaded size, while its measuring call
// takes the size in pixels.
std::vector<Line> wrapLines(ImFont* f, float size, const std::string& text, float width) {
    std::vector<Line> lines;
    const char* s = text.c_str();
    const char* const end = s + text.size();
    // The test includes end, so a text finishing in a newline gets an empty last line: "a\n" makes
    // two.
    while (s <= end) {
        const char* nl = std::find(s, end, '\n');
        const char* p = s;
        do {
            // A rect too narrow for one word still shows the word, overflowing.
            const char* brk =
                width > 0 ? f->CalcWordWrapPositionA(size / f->FontSize, p, nl, width) : nl;
            // Takes at least one byte when the wrap makes no headway, or the loop would never
            // finish. On an empty line p equals nl and nothing is taken.
            if (brk == p) brk = std::min(nl, p + 1);
            // Spaces at the break are left out of the measured width; otherwise centred and
            // right-aligned lines would sit too far left.
            const char* lineEnd = brk;
            while (lineEnd > p && lineEnd[-1] == ' ') --lineEnd;
            lines.push_back({p, lineEnd, f->CalcTextSizeA(size, FLT_MAX, 0, p, lineEnd).x});
            p = brk;
            while (p < nl && *p == ' ') ++p;
        } while (p < nl);
        s = nl + 1;
    }
    return lines;
}

void drawText(ImDrawList* list, ImFont* f, float size, const std::string& text, Rect box,
              ui::TextAnchor anchor, ImU32 col) {
    if (text.empty() || !f) return;
    const std::vector<Line> lines = wrapLines(f, size, text, box.width);
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    const float lineHeight = size;
    const Vec2 block{widest, lineHeight * static_cast<float>(lines.size())};
    const Vec2 origin = alignText(box, block, anchor);
    const float fx = static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
    float y = origin.y;
    for (const Line& l : lines) {
        const float x = box.x + (box.width - l.width) * fx;
        // Glyphs start on whole pixels to stay sharp. y itself is kept unrounded, so rounding
        // errors do not add up from line to line.
        list->AddText(f, size, ImVec2(std::floor(x), std::floor(y)), col, l.begin, l.end);
        y += lineHeight;
    }
}

// The control an element belongs to: the first enabled Selectable on its object or
// above it, up to its canvas.
const ui::Selectable* controlOf(const ui::Graphic& g, const ui::Canvas& canvas) {
    // A disabled Selectable is passed over and the walk goes on upwards. The canvas's own object
    // is still examined before the walk stops.
    for (const engine::SceneObject* o = &g.sceneObject(); o; o = o->parentObject()) {
        for (const ui::Selectable* s : o->getComponents<ui::Selectable>())
            if (s->enabled()) return s;
        if (o == &canvas.sceneObject()) break;
    }
    return nullptr;
}

// The tint of the control the image belongs to (held down, greyed out, hovered,
// focused), or white for a plain image.
Color stateTint(const ui::Image& image) {
    // Looks only at the image's own object, unlike controlOf, so an icon placed inside a button
    // does not take the button's tint.
    const auto* s = image.getComponent<ui::Selectable>();
    return s ? s->tint() : Color::white();
}

void drawImage(ImDrawList* list, const ui::Image& image, float surfaceHeight, float scale) {
    const ui::RectTransform* rt = image.rectTransform();
    if (!rt) return;
    const Color tint = stateTint(image);
    const Color fill = ui::multiply(image.color, tint);
    const float outlinePx = image.outlineWidth * scale;
    const Color line = ui::multiply(image.outlineColor, tint);
    const bool outlined = outlinePx > 0 && line.a > 0;
    // A transparent fill alone is no reason to stop, as an image may be nothing but its outline.
    if (fill.a <= 0 && !outlined) return;
    Rect r = rt->screenRect();
    // Cut before the outline is drawn, so the outline goes round the filled part rather than the
    // whole image.
    if (image.type == ui::ImageType::Filled) r = filledPart(r, image.fillAmount);
    if (r.width <= 0 || r.height <= 0) return;
    const float rot = rt->worldRotationZ();
    // The remainder lies between -180 and 180, so 359.995 degrees counts as upright just like
    // 0.005.
    if (std::fabs(std::remainder(rot, 360.0f)) < 0.01f) {
        const Rect t = toTopLeft(r, surfaceHeight);
        const float rounding = roundingPixels(t, image.cornerRadius, scale);
        if (fill.a > 0)
            list->AddRectFilled(ImVec2(t.x, t.y), ImVec2(t.xMax(), t.yMax()), colour(fill),
                                rounding);
        if (outlined) {
            // ImGui strokes along the middle of the path; half a line in keeps the outline
            // inside the image, where the layout put it.
            const float w = std::min(outlinePx, std::min(t.width, t.height) * 0.5f);
            // A negative outset shrinks the rect. A 10 x 4 image with a 6-pixel outline gets w = 2
            // and a path of 8 x 2, whose stroke just fills the image. The rounding drops by the
            // same half width to keep the corners concentric.
            const Rect in = outset(t, -w * 0.5f);
            list->AddRect(ImVec2(in.x, in.y), ImVec2(in.xMax(), in.yMax()), colour(line),
                          std::max(0.0f, rounding - w * 0.5f), 0, w);
        }
        return;
    }
    // Turned images (needles, compass cards) are drawn square: ImGui rounds only upright
    // rects. A filled part turns about the whole image's pivot, as the image does.
    const Rect whole = rt->screenRect();
    const Vec2 pivotPx{whole.x + rt->pivot.x * whole.width, whole.y + rt->pivot.y * whole.height};
    // The pivot as a fraction of the part, which may lie at or beyond its edge. If the part is the
    // left half of an image 100 wide with its pivot at 0.5, the pivot is at 50 / 50 = 1 in the
    // part.
    const Vec2 pivotInPart{r.width > 0 ? (pivotPx.x - r.x) / r.width : 0,
                           r.height > 0 ? (pivotPx.y - r.y) / r.height : 0};
    const auto q = elementCorners(r, pivotInPart, rot, surfaceHeight);
    if (fill.a > 0) list->AddQuadFilled(im(q[0]), im(q[1]), im(q[2]), im(q[3]), colour(fill));
    if (outlined) {
        const ImVec2 points[4] = {im(q[0]), im(q[1]), im(q[2]), im(q[3])};
        list->AddPolyline(points, 4, colour(line), ImDrawFlags_Closed, outlinePx);
    }
}

// A bright rounded ring a few pixels outside the focused control, over a dark halo so
// it shows on light and dark menus alike.
void drawFocusRing(ImDrawList* list, const ui::Selectable& focused, float surfaceHeight,
                   float scale) {
    const ui::RectTransform* rt = focused.rectTransform();
    if (!rt) return;
    const Rect t = toTopLeft(rt->screenRect(), surfaceHeight);
    if (t.width <= 0 || t.height <= 0) return;
    // Never below 1, so the ring stays visible when the canvas is scaled down.
    const float px = std::max(1.0f, scale);
    const float gap = kFocusGapPixels * px;
    const float width = kFocusWidthPixels * px;
    const auto* image = focused.getComponent<ui::Image>();
    const float inner = image ? roundingPixels(t, image->cornerRadius, scale) : 0;
    // The path runs along the middle of the stroke. At scale 1 it lies 4.5 pixels out, so the ring
    // covers 3 to 6 pixels from the control and the halo, 5 wide, covers 2 to 7.
    const Rect ring = outset(t, gap + width * 0.5f);
    const float rounding = inner + gap + width * 0.5f;
    // The halo goes first, so that the bright ring is drawn over its middle.
    list->AddRect(ImVec2(ring.x, ring.y), ImVec2(ring.xMax(), ring.yMax()), IM_COL32(0, 0, 0, 140),
                  rounding, 0, width + 2 * px);
    list->AddRect(ImVec2(ring.x, ring.y), ImVec2(ring.xMax(), ring.yMax()),
                  IM_COL32(255, 210, 60, 255), rounding, 0, width);
}

}  // namespace

// Needs a live ImGui context, and must run before the font atlas is built. Returns an empty note
// when the regular font is there; a missing font is not a failure, since text still draws.
std::string UiDrawer::loadFonts() {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    namespace fs = std::filesystem;
    const fs::path regular = fs::path(kFontDir) / "DejaVuSans.ttf";
    const fs::path bold = fs::path(kFontDir) / "DejaVuSans-Bold.ttf";
    std::string note;
    auto load = [&](const fs::path& file, float pixels) -> ImFont* {
        if (fs::exists(file)) return atlas->AddFontFromFileTTF(file.c_str(), pixels);
        ImFontConfig cfg;
        cfg.SizePixels = pixels;
        return atlas->AddFontDefault(&cfg);
    };
    if (!fs::exists(regular))
        note =
            "wildshot: no font at " + regular.string() + "; UI text uses the built-in pixel font";
    // The first font added is ImGui's default, used by the frame-rate figure.
    small_ = load(regular, kSmallPixels);
    large_ = load(regular, kLargePixels);
    // Without the bold file, bold text uses the regular font already loaded, so it loses its
    // weight but keeps its size. The note does not mention this.
    smallBold_ = fs::exists(bold) ? load(bold, kSmallPixels) : small_;
    largeBold_ = fs::exists(bold) ? load(bold, kLargePixels) : large_;
    return note;
}

// The switch comes at 22.4 pixels: text of 20 is scaled up from 16, text of 24 down from 40. If
// the chosen pointer is still null, ImGui's current font stands in.
ImFont* UiDrawer::font(float pixels, bool bold) const {
    // Scaling a glyph down blurs less than scaling one up, so big text uses the big atlas.
    const bool big = pixels > kSmallPixels * 1.4f;
    ImFont* f = bold ? (big ? largeBold_ : smallBold_) : (big ? large_ : small_);
    return f ? f : ImGui::GetFont();
}

// Surface height has to be that of the target the canvas was laid out for, as positions are
// flipped against it. The focused control may belong to another canvas; the ring is drawn only by
// its own.
void UiDrawer::drawCanvas(const ui::Canvas& canvas, ImDrawList* list, float surfaceHeight,
                          const ui::Selectable* focused) const {
    const float scale = canvas.scaleFactor();
    // Graphics that are neither Image nor Text draw nothing here.
    for (ui::Graphic* g : canvas.graphicsInDrawOrder()) {
        if (auto* image = dynamic_cast<ui::Image*>(g)) {
            drawImage(list, *image, surfaceHeight, scale);
        } else if (auto* text = dynamic_cast<ui::Text*>(g)) {
            const ui::RectTransform* rt = text->rectTransform();
            if (!rt || text->color.a <= 0) continue;
            const float pixels = static_cast<float>(std::max(text->fontSize, 1)) * scale;
            ImFont* f = font(pixels, text->bold);
            const Rect box = toTopLeft(rt->screenRect(), surfaceHeight);
            // A greyed-out button's label greys with it; other states tint the plate only,
            // so labels stay crisp white under the pointer.
            Color c = text->color;
            // The label usually sits on a child of the button, hence the search upwards. This
            // happens before the shadow, whose alpha follows the label's.
            if (const ui::Selectable* s = controlOf(*text, canvas); s && !s->acceptsPointer())
                c = ui::multiply(c, s->colors.disabledColor);
            if (text->shadow) {
                const float off = kShadowOffsetPixels * scale;
                const Color dark{0, 0, 0, 0.6f * c.a};
                drawText(list, f, pixels, text->text,
                         {box.x + off, box.y + off, box.width, box.height}, text->alignment,
                         colour(dark));
            }
            drawText(list, f, pixels, text->text, box, text->alignment, colour(c));
        }
    }
    // Last, so no later sibling hides it; the focused control is topmost at its centre.
    if (focused && focused->rectTransform() && focused->rectTransform()->canvas() == &canvas)
        drawFocusRing(list, *focused, surfaceHeight, scale);
}

// Canvases in other render modes are skipped. The focused control is handed to each overlay, and
// drawCanvas finds out whether it is the owner.
void UiDrawer::drawOverlays(const engine::World& world, ImDrawList* list, float screenHeight,
                            const ui::Selectable* focused) const {
    for (const ui::Canvas* c : ui::canvasesInDrawOrder(world))
        if (c->renderMode == ui::RenderMode::ScreenSpaceOverlay)
            drawCanvas(*c, list, screenHeight, focused);
}

// Draws each slider that has no canvas as a flat bar facing the viewer, sized by its distance. w
// and h are the target's size in pixels.
void UiDrawer::drawWorldBars(const engine::World& world, const engine::Camera& camera,
                             ImDrawList* list, float w, float h) const {
    // Beyond this a bar is a few pixels wide and tells nothing.
    constexpr float kFarthest = 150;
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    for (const ui::Slider* slider : world.findObjectsOfType<ui::Slider>()) {
        if (!slider->isActiveAndEnabled() || !camera.drawsLayer(slider->sceneObject().layer()))
            continue;
        const ui::RectTransform* rt = slider->getComponent<ui::RectTransform>();
        // Sliders under a canvas are left to drawCanvas, which draws their images.
        if (!rt || rt->canvas()) continue;
        const engine::Vec3 at = rt->position();
        const engine::Vec3 v = camera.worldToViewportPoint(at);
        if (v.z <= camera.nearClipPlane || v.z > kFarthest) continue;
        // A tenth of the view is allowed on each side, because a bar whose centre is just outside
        // can still reach in.
        if (v.x < -0.1f || v.x > 1.1f || v.y < -0.1f || v.y > 1.1f) continue;
        // At depth z the view is 2 * z * tanHalf metres tall. With 60 degrees, 720 pixels and z =
        // 10 that is 11.5 metres, or about 62 pixels per metre. The lower limit avoids dividing by
        // zero.
        const float pixelsPerMetre = h / (2 * v.z * std::max(tanHalf, 1e-3f));
        const engine::Vec3 scale = rt->lossyScale();
        // The minimum of 8 x 3 pixels keeps far bars readable, and the absolute value lets a
        // mirrored object keep a positive width.
        const float bw = std::max(8.0f, rt->sizeDelta.x * std::fabs(scale.x) * pixelsPerMetre);
        const float bh = std::max(3.0f, rt->sizeDelta.y * std::fabs(scale.y) * pixelsPerMetre);
        // Viewport y grows upwards and ImGui's downwards, hence 1 - v.y.
        const float cx = v.x * w, cy = (1 - v.y) * h;
        const ImVec2 a(cx - bw / 2, cy - bh / 2), b(cx + bw / 2, cy + bh / 2);
        list->AddRectFilled(a, b, IM_COL32(20, 20, 20, 170));
        const float fill = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
        if (fill > 0)
            list->AddRectFilled(a, ImVec2(a.x + bw * fill, b.y), IM_COL32(220, 30, 30, 230));
    }
}

// Commands are drawn in list order at a fixed text size, with no canvas scale applied.
void UiDrawer::drawGui(const std::vector<ui::GuiCommand>& commands, ImDrawList* list) const {
    using Kind = ui::GuiCommand::Kind;
    ImFont* f = font(kSmallPixels, false);
    const ImU32 white = IM_COL32(255, 255, 255, 255);
    for (const ui::GuiCommand& c : commands) {
        const Rect r = c.rect;
        const ImVec2 a(r.x, r.y), b(r.xMax(), r.yMax());
        switch (c.kind) {
            case Kind::Box:
                list->AddRectFilled(a, b, IM_COL32(20, 20, 24, 150), 3);
                list->AddRect(a, b, IM_COL32(255, 255, 255, 70), 3);
                // The title is pushed 3 pixels down to clear the border.
                drawText(list, f, kSmallPixels, c.text, {r.x, r.y + 3, r.width, r.height},
                         ui::TextAnchor::UpperCenter, white);
                break;
            case Kind::Label:
                drawText(list, f, kSmallPixels, c.text, r, ui::TextAnchor::UpperLeft, white);
                break;
            case Kind::Button:
                list->AddRectFilled(
                    a, b, c.held ? IM_COL32(40, 40, 46, 235) : IM_COL32(70, 72, 80, 235), 4);
                list->AddRect(a, b, IM_COL32(255, 255, 255, 110), 4);
                drawText(list, f, kSmallPixels, c.text, r, ui::TextAnchor::MiddleCenter, white);
                break;
            case Kind::HorizontalSlider: {
                // The track is 4 pixels thick whatever the rect's height; only the knob uses all
                // of it.
                const float midY = r.y + r.height * 0.5f;
                list->AddRectFilled(ImVec2(r.x, midY - 2), ImVec2(r.xMax(), midY + 2),
                                    IM_COL32(30, 30, 34, 220), 2);
                // A range running backwards works too: from 10 to 0, the value 7.5 gives -2.5 /
                // -10 = 0.25. An empty range puts the knob at the left end instead of dividing by
                // zero.
                const float span = c.maxValue - c.minValue;
                const float t =
                    span != 0 ? std::clamp((c.value - c.minValue) / span, 0.0f, 1.0f) : 0.0f;
                const float x = r.x + t * r.width;
                // Centred on x, so at either end of the track the knob sticks out 5 pixels beyond
                // the rect.
                list->AddRectFilled(
                    ImVec2(x - 5, r.y), ImVec2(x + 5, r.yMax()),
                    c.held ? IM_COL32(200, 200, 210, 255) : IM_COL32(160, 162, 170, 255), 3);
                break;
            }
        }
    }
}

}  // namespace backend
