#pragma once
// How the built-in players work the menus: they find a button by the words on it, move
// the pointer to its middle and press, then let go in the next frame, as a person
// clicks. Only buttons a person could press count: on show and taking the pointer.

#include <string_view>

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Button;
}

namespace autoplay {

// The first button under `root` (itself included) whose label reads `label` and that a
// press would reach now; null when there is none.
engine::ui::Button* findButton(const engine::SceneObject& root, std::string_view label);
// The same over every object of the running scene.
engine::ui::Button* findButton(engine::Runtime& rt, std::string_view label);

class UiClicker {
public:
    enum class Step { Pressed, Released, NotFound };

    // One frame of a click on `button`: Pressed in the frame the pointer goes down,
    // Released in the next (the click has landed). The frame's UI events have already
    // run when a player's turn comes, so the event system is asked again.
    Step click(engine::Runtime& rt, engine::ui::Button* button);
    // Lets go of a press still held (a button that went away mid-click).
    void cancel(engine::Runtime& rt);
    bool pressing() const { return down_; }

private:
    bool down_ = false;
};

// A full-screen ad in the way: true while one is open (the game is suspended under it).
// Once its close button works it is clicked with `clicker`, as a player would.
bool closeOpenAd(engine::Runtime& rt, UiClicker& clicker);

}  // namespace autoplay
