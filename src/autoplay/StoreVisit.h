#pragma once
// The built-in hunter's way through the menu when it starts there: it opens the gun store,
// goes through the pages from the one the store opens on, buys every gun the balance
// reaches and selects every gun it owns, leaves the store and starts level 1 with the lion,
// all by clicking the buttons' labels as a person would. It tells the log what it bought.

#include <string>

#include "autoplay/UiClicker.h"

namespace engine {
class Runtime;
}

namespace autoplay {

class StoreVisit {
public:
    // One frame of the visit, in the menu scene; true once level 1 has been chosen.
    bool step(engine::Runtime& rt);
    bool done() const { return step_ == Step::Done; }

private:
    enum class Step { OpenStore, Page, LeaveStore, ChooseHunt, ChooseAnimal, ChooseLevel, Done };
    // Clicks the labelled button; true once the click has landed.
    bool click(engine::Runtime& rt, const char* label);
    // The name of the store page on show, or empty.
    std::string pageOnShow(engine::Runtime& rt) const;

    Step step_ = Step::OpenStore;
    UiClicker clicker_;
    // What has been done on the page on show.
    std::string page_;
    bool bought_ = false, selected_ = false;
};

}  // namespace autoplay
