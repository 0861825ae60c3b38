/*
 * Finds its row of the level table by number, once in awake to fill the two texts and again in
 * choose to hand the row to the menu, so the row itself is never stored. In between, update keeps
 * the lock icon the opposite of the button's interactable flag. A number the table lacks leaves
 * the texts as they were and makes the click do nothing.
 */
#include "game/LevelButton.h"

#include "engine/core/Format.h"
#include "engine/io/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/LevelCatalog.h"
#include "game/mainmenu.h"

void LevelButton::awake() {
    const LevelChoice* c = findLevelChoice(level);
    if (!c) return;
    if (label)
        label->text = c->level == kChallengeFirstStage ? "Challenge" : engine::formatInt(c->level);
    if (detail) detail->text = engine::formatInt(c->killTarget) + " to kill";
}

void LevelButton::update() {
    // Icon and flag being equal means the icon is wrong, so setActive is called only when the lock
    // has to change.
    if (lockIcon)
        if (const engine::ui::Button* b = button())
            if (lockIcon->activeSelf() == b->interactable) lockIcon->setActive(!b->interactable);
}

void LevelButton::choose() {
    const LevelChoice* c = findLevelChoice(level);
    if (!c || !menu) return;
    // For level 7 the menu gets 20, then 1, then 7.
    menu->fnc_totalEnemy(c->killTarget);
    menu->EnvironmentSelection(c->environment);
    menu->levelselection(c->level);
}

engine::ui::Button* LevelButton::button() const { return getComponent<engine::ui::Button>(); }

void LevelButton::reflect(engine::Reflector<LevelButton>& r) {
    r.field("menu", &LevelButton::menu)
        .field("level", &LevelButton::level,
               [](int l) { return findLevelChoice(l) ? std::string() : noSuchLevel(l); })
        .field("label", &LevelButton::label)
        .field("detail", &LevelButton::detail)
        .field("lockIcon", &LevelButton::lockIcon)
        .required("menu")
        .required("level")
        .needs<engine::ui::Button>()
        .method("choose", &LevelButton::choose);
}
