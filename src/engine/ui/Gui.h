#pragma once
// Immediate-mode GUI for debug overlays and quick menus, called from a component's
// onGUI(). Rects are in screen pixels with the origin TOP-left and y down. Each call
// records a draw command; the backend draws this frame's list after the GUI pass.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Runtime.h"

namespace engine::ui {

struct GuiCommand {
    enum class Kind { Box, Label, Button, HorizontalSlider };
    Kind kind = Kind::Box;
    Rect rect;  // GUI pixels: origin top-left, y down
    std::string text;
    float value = 0, minValue = 0, maxValue = 0;  // sliders
    bool held = false;                            // a button or slider the current press started on
};

struct Gui {
    // True in the frame pointer button 0 is released inside r after being pressed inside r.
    static bool button(Rect r, std::string_view caption);
    static void label(Rect r, std::string_view text);
    static void box(Rect r, std::string_view text);
    // While a press that started inside r is held (and in the frame it ends), the value
    // follows the pointer's x across r from minValue to maxValue; otherwise it comes
    // back as given, clamped to the range.
    static float horizontalSlider(Rect r, float value, float minValue, float maxValue);

    // This frame's commands in call order; cleared just before each GUI pass.
    static const std::vector<GuiCommand>& commands();
    // The pointer in GUI pixels.
    static Vec2 pointerPosition();
};

// The per-frame state behind Gui: samples the pointer and clears the command list in
// afterLateUpdate, which runs just before the GUI pass.
class GuiService : public engine::RuntimeService {
public:
    void afterLateUpdate(engine::Runtime& runtime) override;

    // The current runtime's GUI state, or null when none is installed.
    static GuiService* current();

private:
    friend struct Gui;

    std::vector<GuiCommand> commands_;
    Vec2 pointer_;           // GUI pixels
    Vec2 pressedAt_;         // where the held (or just ended) press began, GUI pixels
    bool pressing_ = false;  // a press began and has not been over for a whole frame
    bool held_ = false;      // button 0 is down now
    bool released_ = false;  // button 0 went up this frame
};

}  // namespace engine::ui
