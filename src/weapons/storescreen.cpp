/*
 * Turns the store's pages, sells guns and marks them for carrying; the numbered handlers only
 * forward to a few private helpers that take a page number. That number picks the page object and
 * Buy button through two switches, and the price and saved keys through kGuns, so all of them must
 * agree on the page order. Points, ownership and carry marks are read from and written to Prefs at
 * each use, which is why a purchase reaches the balance text by way of the polling in update() and
 * not by a direct call.
 */
#include "weapons/storescreen.h"

#include <initializer_list>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCodec.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/io/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/PrefKeys.h"
#include "weapons/StoreGuns.h"

using namespace storegun;

// Returns the member itself, which may be an unset reference, so callers test it before use. The
// default branch stands for kSniper and would also take any number outside the four pages.
storescreen::ObjectRef& storescreen::pageObject(int page) {
    switch (page) {
        case kShotgun:
            return shotgun;
        case kAk47:
            return ak47;
        case kM4:
            return m4;
        default:
            return sniper;
    }
}

storescreen::ObjectRef& storescreen::buyButton(int page) {
    switch (page) {
        case kShotgun:
            return buyyshotgun;
        case kAk47:
            return buyak477;
        case kM4:
            return buym44;
        default:
            return buysniperr;
    }
}

void storescreen::start() {
    // Written before the loop, so hideBuyIfOwned(kSniper) already reads 1 and hides that button on
    // the very first run.
    engine::Prefs::setInt(prefkeys::kOwnsSniper, 1);
    for (int page : {kShotgun, kAk47, kM4, kSniper}) hideBuyIfOwned(page);
}

void storescreen::update() {
    const int points = engine::Prefs::getInt(prefkeys::kTotalPoints);
    // shownPoints_ starts at -1, so a balance of 0 still gets written on the first frame. While
    // totalScore is unset shownPoints_ is left alone, and the text is filled in as soon as the
    // reference holds.
    if (points == shownPoints_ || !totalScore) return;
    shownPoints_ = points;
    totalScore->text = engine::formatInt(points);
}

// leave() hides the panel but not the page that was open, so all four pages are set here;
// otherwise the page last seen would still show beside the sniper rifle's.
void storescreen::storedd() {
    showPage(kSniper, true);
    showPage(kM4, false);
    showPage(kAk47, false);
    if (storescreened) storescreened->setActive(true);
    showPage(kShotgun, false);
    hideBuyIfOwned(kShotgun);
}

// Pages run shotgun, AK-47, M4, sniper rifle, and the number in a handler's name is the position
// of the page it leaves. The ends do not wrap: there is no next4 and no back1.
void storescreen::next1() {
    clickSound();
    showPage(kShotgun, false);
    openPage(kAk47);
}

void storescreen::next2() {
    clickSound();
    showPage(kAk47, false);
    openPage(kM4);
}

void storescreen::next3() {
    clickSound();
    showPage(kM4, false);
    openPage(kSniper);
}

void storescreen::back2() {
    clickSound();
    openPage(kShotgun);
    showPage(kAk47, false);
}

void storescreen::back3() {
    clickSound();
    openPage(kAk47);
    showPage(kM4, false);
}

void storescreen::back4() {
    clickSound();
    openPage(kM4);
    showPage(kSniper, false);
}

// The page being left does not matter, because storedd() sets every page again on the next
// opening.
void storescreen::mainback1() { leave(); }
void storescreen::mainback2() { leave(); }
void storescreen::mainback3() { leave(); }
void storescreen::mainback4() { leave(); }

void storescreen::buyshotgun() { buy(kShotgun); }
void storescreen::buyak47() { buy(kAk47); }
void storescreen::buym4() { buy(kM4); }
void storescreen::buysniper() { buy(kSniper); }

void storescreen::selectshotgun() { select(kShotgun); }
void storescreen::selectak47() { select(kAk47); }
void storescreen::selectm4() { select(kM4); }
void storescreen::selectsniper() { select(kSniper); }

// The points are not touched, and the shotgun's carry mark is only ever added, never cleared. The
// AK-47 and M4 Buy buttons change when openPage() next shows their pages.
void storescreen::PlayGunSelection() {
    engine::Prefs::setInt(prefkeys::kOwnsSniper, 1);
    engine::Prefs::setInt(prefkeys::kOwnsM4, 1);
    engine::Prefs::setInt(prefkeys::kOwnsAk47, 1);
    engine::Prefs::setInt(prefkeys::kCarryAk47, 1);
    engine::Prefs::setInt(prefkeys::kCarrySniper, 1);
    engine::Prefs::setInt(prefkeys::kCarryM4, 1);
    if (engine::Prefs::getInt(prefkeys::kOwnsShotgun) == 1)
        engine::Prefs::setInt(prefkeys::kCarryShotgun, 1);
}

void storescreen::buy(int page) {
    const Entry& gun = kGuns[static_cast<std::size_t>(page)];
    // A balance equal to the price is enough: 300 points buy a gun priced 300 and leave 0.
    if (engine::Prefs::getInt(prefkeys::kTotalPoints) < gun.price) return;
    if (const ObjectRef& button = buyButton(page)) button->setActive(false);
    // The balance is read again just before it is written, as the store always has: the
    // two keys then go to the file together.
    const int balance = engine::Prefs::getInt(prefkeys::kTotalPoints);
    engine::Prefs::setInts({{gun.ownedKey, 1}, {prefkeys::kTotalPoints, balance - gun.price}});
}

// Writes 1, the value carried() in game_play.cpp tests for when it hands guns over.
void storescreen::select(int page) {
    engine::Prefs::setInt(kGuns[static_cast<std::size_t>(page)].carryKey, 1);
}

void storescreen::showPage(int page, bool shown) {
    if (const ObjectRef& o = pageObject(page)) o->setActive(shown);
}

void storescreen::openPage(int page) {
    showPage(page, true);
    hideBuyIfOwned(page);
}

// Only ever hides. For a gun not owned it returns with the button as it was, so nothing in this
// class brings a hidden Buy button back.
void storescreen::hideBuyIfOwned(int page) {
    if (engine::Prefs::getInt(kGuns[static_cast<std::size_t>(page)].ownedKey) != 1) return;
    if (const ObjectRef& button = buyButton(page)) button->setActive(false);
}

void storescreen::leave() {
    clickSound();
    if (storescreened) storescreened->setActive(false);
    if (mainmenu) mainmenu->setActive(true);
}

void storescreen::clickSound() {
    if (audio && clip) audio->playOneShot(clip, 1);
}

// Scenes reach these members by their strings, so renaming one here breaks the scenes that use it.
// The audio and clip fields are not in the required list because clickSound() copes without them.
void storescreen::reflect(engine::Reflector<storescreen>& r) {
    r.field("shotgun", &storescreen::shotgun)
        .field("ak47", &storescreen::ak47)
        .field("m4", &storescreen::m4)
        .field("sniper", &storescreen::sniper)
        .field("buyyshotgun", &storescreen::buyyshotgun)
        .field("buyak477", &storescreen::buyak477)
        .field("buym44", &storescreen::buym44)
        .field("buysniperr", &storescreen::buysniperr)
        .field("storescreened", &storescreen::storescreened)
        .field("mainmenu", &storescreen::mainmenu)
        .field("totalScore", &storescreen::totalScore)
        .field("audio", &storescreen::audio)
        .field("clip", &storescreen::clip);
    // A page or button left unset would make its handler silently do half its work.
    for (const char* f : {"shotgun", "ak47", "m4", "sniper", "buyyshotgun", "buyak477", "buym44",
                          "buysniperr", "storescreened", "mainmenu", "totalScore"})
        r.required(f);
    // The handlers share one signature, void with no arguments, which lets a single loop register
    // them; a handler with a parameter would need its own call.
    for (auto [name, fn] : std::initializer_list<std::pair<const char*, void (storescreen::*)()>>{
             {"storedd", &storescreen::storedd},
             {"next1", &storescreen::next1},
             {"next2", &storescreen::next2},
             {"next3", &storescreen::next3},
             {"back2", &storescreen::back2},
             {"back3", &storescreen::back3},
             {"back4", &storescreen::back4},
             {"mainback1", &storescreen::mainback1},
             {"mainback2", &storescreen::mainback2},
             {"mainback3", &storescreen::mainback3},
             {"mainback4", &storescreen::mainback4},
             {"buyshotgun", &storescreen::buyshotgun},
             {"buyak47", &storescreen::buyak47},
             {"buym4", &storescreen::buym4},
             {"buysniper", &storescreen::buysniper},
             {"selectshotgun", &storescreen::selectshotgun},
             {"selectak47", &storescreen::selectak47},
             {"selectm4", &storescreen::selectm4},
             {"selectsniper", &storescreen::selectsniper},
             {"PlayGunSelection", &storescreen::PlayGunSelection},
             {"rewardBtn", &storescreen::rewardBtn}})
        r.method(name, fn);
}
