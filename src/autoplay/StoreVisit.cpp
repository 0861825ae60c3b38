/*
 * Walks through the gun store and on to level 1 as a state machine that gets one step a frame and
 * mostly advances when a click has landed. On a store page it buys if Buy can be pressed, then
 * selects, then turns to the previous page, until there is no such button. Two flags remember what
 * is done on a page and are cleared when the page's name changes. The visit's own clicks and the
 * closing of ads share one clicker, which finishes a press before it starts another.
 */
#include "autoplay/StoreVisit.h"

#include "engine/core/Format.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "game/PrefKeys.h"
#include "weapons/StoreGuns.h"
#include "weapons/storescreen.h"

namespace autoplay {

namespace {

// The menu's words for what the visit presses.
constexpr const char* kStoreButton = "Guns";
constexpr const char* kBuy = "Buy";
constexpr const char* kSelect = "Select";
constexpr const char* kPrevious = "< Previous";
constexpr const char* kLeave = "< Back";
constexpr const char* kHunt = "Hunt";
constexpr const char* kAnimal = "Lion";
constexpr const char* kFirstLevel = "1";

}  // namespace

bool StoreVisit::step(engine::Runtime& rt) {
    if (closeOpenAd(rt, clicker_)) return false;
    switch (step_) {
        case Step::OpenStore:
            if (click(rt, kStoreButton)) {
                engine::Log::write(
                    "Store: open with " +
                    engine::formatInt(engine::Prefs::getInt(prefkeys::kTotalPoints)) + " points");
                step_ = Step::Page;
            }
            break;
        case Step::Page: {
            const std::string page = pageOnShow(rt);
            // No store page is on show, so the step waits for the next frame and leaves the flags
            // alone.
            if (page.empty()) break;
            if (page != page_) {
                page_ = page;
                bought_ = selected_ = false;
            }
            // Without a pressable Buy button the page goes straight on to Select. The break below
            // holds the visit on buying until that click has landed.
            if (!bought_ && findButton(rt, kBuy)) {
                if (click(rt, kBuy)) {
                    bought_ = true;
                    engine::Log::write(
                        "Store: bought the " + page + ", " +
                        engine::formatInt(engine::Prefs::getInt(prefkeys::kTotalPoints)) +
                        " points left");
                }
                break;
            }
            if (!selected_) {
                if (click(rt, kSelect)) {
                    selected_ = true;
                    engine::Log::write("Store: selected the " + page);
                }
                break;
            }
            // The walk only goes backwards, so a page where this button cannot be pressed is the
            // last one.
            if (!findButton(rt, kPrevious)) {
                step_ = Step::LeaveStore;
                break;
            }
            // The result is not needed: a landed click shows itself as a new page name, which
            // clears the flags.
            click(rt, kPrevious);
            break;
        }
        case Step::LeaveStore:
            if (click(rt, kLeave)) step_ = Step::ChooseHunt;
            break;
        case Step::ChooseHunt:
            if (click(rt, kHunt)) step_ = Step::ChooseAnimal;
            break;
        case Step::ChooseAnimal:
            if (click(rt, kAnimal)) step_ = Step::ChooseLevel;
            break;
        case Step::ChooseLevel:
            if (click(rt, kFirstLevel)) step_ = Step::Done;
            break;
        case Step::Done:
            break;
    }
    return done();
}

bool StoreVisit::click(engine::Runtime& rt, const char* label) {
    // The second frame of a click only lets go of the pointer, so no button is looked up for it
    // and null is passed.
    engine::ui::Button* button = clicker_.pressing() ? nullptr : findButton(rt, label);
    if (!clicker_.pressing() && !button) return false;
    return clicker_.click(rt, button) == UiClicker::Step::Released;
}

std::string StoreVisit::pageOnShow(engine::Runtime& rt) const {
    const storescreen* store = rt.world().findObjectOfType<storescreen>();
    if (!store) return "";
    // The index of the active page picks its name, so this order must match storegun::kGuns, and
    // kGuns must not have more than these four entries.
    const engine::Ref<engine::SceneObject>* pages[] = {&store->shotgun, &store->ak47, &store->m4,
                                                       &store->sniper};
    for (std::size_t i = 0; i < storegun::kGuns.size(); ++i)
        if (const engine::SceneObject* p = pages[i]->get(); p && p->activeInHierarchy())
            return std::string(storegun::kGuns[i].name);
    return "";
}

}  // namespace autoplay
