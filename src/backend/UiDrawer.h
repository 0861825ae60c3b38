#pragma once
// Canvases and the immediate-mode GUI drawn with Dear ImGui draw lists. The engine
// decides what is hit by the pointer; this only paints what it has laid out.

#include <string>
#include <vector>

#include "engine/ui/Gui.h"

struct ImDrawList;
struct ImFont;

namespace engine {
class Camera;
class World;
}  // namespace engine
namespace engine::ui {
class Canvas;
class Selectable;
}  // namespace engine::ui

namespace backend {

class UiDrawer {
public:
    // Loads the UI fonts into ImGui's atlas; call once after ImGui has a context and
    // before its first frame. Returns a line for the console when a font file is missing.
    std::string loadFonts();

    // Every screen-overlay canvas, bottom first, with the focus ring around `focused`
    // (the event system's selected control; null for none).
    void drawOverlays(const engine::World& world, ImDrawList* list, float screenHeight,
                      const engine::ui::Selectable* focused) const;
    // Sliders in the world outside any canvas (the animals' health bars) as small bars
    // over their spot, sized by distance, seen from `camera` on a w x h screen.
    void drawWorldBars(const engine::World& world, const engine::Camera& camera, ImDrawList* list,
                       float w, float h) const;
    // One canvas's graphics in hierarchy order on a surface this many pixels high: images
    // rounded, outlined and tinted by their control's state, texts with their shadows,
    // then the focus ring when `focused` lies on this canvas.
    void drawCanvas(const engine::ui::Canvas& canvas, ImDrawList* list, float surfaceHeight,
                    const engine::ui::Selectable* focused = nullptr) const;
    // This frame's Gui:: commands (already top-left).
    void drawGui(const std::vector<engine::ui::GuiCommand>& commands, ImDrawList* list) const;

private:
    ImFont* font(float pixels, bool bold) const;

    ImFont* small_ = nullptr;
    ImFont* large_ = nullptr;
    ImFont* smallBold_ = nullptr;
    ImFont* largeBold_ = nullptr;
};

}  // namespace backend
