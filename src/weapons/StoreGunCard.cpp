/*
 * Reads the balance and the gun's owned and carried flags from the saved preferences every frame,
 * and rewrites the card's button, labels and mark only when one of the three has changed. A widget
 * that is not set is skipped.
 */
#include "weapons/StoreGunCard.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/io/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "weapons/StoreGuns.h"

namespace {

// "15 000": prices and balances read at a glance.
std::string grouped(int n) {
    // Widened before the minus, as the lowest int has no positive int counterpart.
    std::string digits = engine::formatInt(n < 0 ? -static_cast<long long>(n) : n);
    // Works from the right, so an insert does not shift the places still to come: 1234567 gets
    // spaces at 4, then 1, giving "1 234 567".
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, " ");
    return (n < 0 ? "-" : "") + digits;
}

}  // namespace

void StoreGunCard::update() {
    const storegun::Entry& entry = storegun::kGuns[static_cast<std::size_t>(gun)];
    const int points = engine::Prefs::getInt(prefkeys::kTotalPoints);
    const int owned = engine::Prefs::getInt(entry.ownedKey) == 1;
    const int carriedNow = engine::Prefs::getInt(entry.carryKey) == 1;
    // The shown flags start at -1, which 0 or 1 never equals, so the first update always fills the
    // card.
    if (points == shownPoints_ && owned == shownOwned_ && carriedNow == shownCarried_) return;
    shownPoints_ = points;
    shownOwned_ = owned;
    shownCarried_ = carriedNow;

    const bool affordable = points >= entry.price;
    if (engine::ui::Button* b = buy.get()) b->interactable = affordable;
    if (engine::ui::Text* t = buyLabel.get())
        t->text = affordable ? "Buy" : "Need " + grouped(entry.price - points) + " more";
    if (engine::ui::Text* t = status.get())
        t->text = owned ? "Owned" : grouped(entry.price) + " points";
    if (engine::SceneObject* mark = carriedMark.get()) mark->setActive(carriedNow);
}

void StoreGunCard::reflect(engine::Reflector<StoreGunCard>& r) {
    r.field("gun", &StoreGunCard::gun,
            [](int g) -> std::string { return g >= 0 && g < 4 ? "" : "must be 0 to 3"; })
        .field("buy", &StoreGunCard::buy)
        .field("buyLabel", &StoreGunCard::buyLabel)
        .field("status", &StoreGunCard::status)
        .field("carriedMark", &StoreGunCard::carriedMark);
}
