// The gun store: prices, the balance, ownership and carry marks, the pages and their Buy
// buttons, and a purchase that a failing disk cannot turn into lost points or a lost gun.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/SimFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/PrefKeys.h"
#include "weapons/StoreGunCard.h"
#include "weapons/StoreGuns.h"
#include "weapons/WeaponsModule.h"
#include "weapons/storescreen.h"

namespace {

using engine::Prefs;
namespace fs = std::filesystem;

// Puts a gun store together by hand, calls its button handlers directly and checks what they leave
// in Prefs and which objects are shown. One gun number, 0 to 3, picks the page, the Buy button,
// the handler and the entry in storegun::kGuns, so all of these must keep the same order. The
// handlers work on Prefs without the store being active; open() is for tests that need what
// happens at start or in a frame. The on-disk fixtures further down reuse this setup but point
// Prefs at a real file, which they then read back through a second store.
class StoreScreenTest : public testing_support::SimFixture {
protected:
    StoreScreenTest() {
        registerWeaponsTypes();
        engine::SceneObject& o = world().createObject("Store");
        o.setActive(false);  // wired first, then awake and start, as a scene load does
        store = &o.addComponent<storescreen>();
        for (int g = 0; g < 4; ++g) {
            pages[g] = &world().createObject(std::string(storegun::kGuns[g].name));
            pages[g]->setActive(false);
            // A child of its page, as the Buy button is turned off separately from the page it
            // sits on.
            buys[g] = &world().createObject("Buy", &pages[g]->transform());
        }
        store->shotgun = pages[0];
        store->ak47 = pages[1];
        store->m4 = pages[2];
        store->sniper = pages[3];
        store->buyyshotgun = buys[0];
        store->buyak477 = buys[1];
        store->buym44 = buys[2];
        store->buysniperr = buys[3];
        panel = &world().createObject("StorePanel");
        panel->setActive(false);
        menu = &world().createObject("TitlePanel");
        store->storescreened = panel;
        store->mainmenu = menu;
        balance = &world().createObject("Balance").addComponent<engine::ui::Text>();
        store->totalScore = balance;
    }
    // Activating the object wakes the store with all references set; the step then gives it its
    // first frame.
    void open() {
        store->sceneObject().setActive(true);
        step();
    }
    bool shown(int g) const { return pages[g]->activeSelf(); }
    // Reads the button's own flag, so a button can count as shown while its page is hidden.
    bool buyShown(int g) const { return buys[g]->activeSelf(); }
    // Stands in for a click on the Buy button of gun g, which must be 0 to 3.
    void buy(int g) {
        void (storescreen::*handlers[])() = {&storescreen::buyshotgun, &storescreen::buyak47,
                                             &storescreen::buym4, &storescreen::buysniper};
        (store->*handlers[g])();
    }

    storescreen* store = nullptr;
    engine::SceneObject* pages[4]{};
    engine::SceneObject* buys[4]{};
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* menu = nullptr;
    engine::ui::Text* balance = nullptr;
};

TEST_F(StoreScreenTest, ABalanceOfThePriceBuysAndOnePointShortChangesNothing) {
    for (int g = 0; g < 4; ++g) {
        const storegun::Entry& gun = storegun::kGuns[static_cast<std::size_t>(g)];
        SCOPED_TRACE(std::string(gun.name));
        struct Case {
            int balance;
            bool bought;
        };
        for (const Case c : {Case{gun.price, true}, Case{gun.price - 1, false}}) {
            // Put back for every row: the purchase in the row before has set the ownership key and
            // hidden the button.
            Prefs::setInt(gun.ownedKey, 0);
            buys[g]->setActive(true);
            Prefs::setInt(prefkeys::kTotalPoints, c.balance);
            buy(g);
            // A balance equal to the price is enough and leaves exactly 0; with one point less,
            // the balance, the key and the button all stay as they were.
            EXPECT_EQ(Prefs::getInt(prefkeys::kTotalPoints), c.bought ? 0 : c.balance);
            EXPECT_EQ(Prefs::getInt(gun.ownedKey), c.bought ? 1 : 0);
            EXPECT_EQ(buyShown(g), !c.bought);
        }
    }
}

TEST_F(StoreScreenTest, NoRunOfClicksTakesTheBalanceBelowZero) {
    // The same Buy reached again and again (a handler bound twice, a quick double click).
    Prefs::setInt(prefkeys::kTotalPoints, 25000);
    // Five clicks charge 15000 once: 25000 becomes 10000, which no longer covers the price.
    for (int i = 0; i < 5; ++i) buy(storegun::kShotgun);
    EXPECT_EQ(Prefs::getInt(prefkeys::kTotalPoints), 10000);
    EXPECT_EQ(Prefs::getInt(prefkeys::kOwnsShotgun), 1);
}

TEST_F(StoreScreenTest, TheSniperRifleIsOwnedFromTheFirstStartAndOwnedGunsLoseTheirBuyButton) {
    // Stored before open(), since the store hides the Buy buttons of owned guns as it starts. The
    // sniper rifle's key is not set here: the store writes it itself.
    Prefs::setInt(prefkeys::kOwnsM4, 1);
    open();
    EXPECT_EQ(Prefs::getInt(prefkeys::kOwnsSniper), 1);
    EXPECT_FALSE(buyShown(storegun::kSniper));
    EXPECT_FALSE(buyShown(storegun::kM4));
    EXPECT_TRUE(buyShown(storegun::kShotgun));
    EXPECT_TRUE(buyShown(storegun::kAk47));
}

TEST_F(StoreScreenTest, OpensOnTheSniperRifleAndThePagesTurnBothWays) {
    open();
    // Stored after open(), so the start has not hidden this Buy button; turning to the page has to
    // do it.
    Prefs::setInt(prefkeys::kOwnsAk47, 1);
    store->storedd();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(shown(storegun::kSniper));
    for (int g : {storegun::kShotgun, storegun::kAk47, storegun::kM4}) EXPECT_FALSE(shown(g));
    store->back4();
    store->back3();
    // Turned to, an owned gun's page has no Buy button.
    EXPECT_TRUE(shown(storegun::kAk47));
    EXPECT_FALSE(buyShown(storegun::kAk47));
    EXPECT_FALSE(shown(storegun::kM4));
    // The digit is the page being left: back from 2 to 1, then forward from 1 to 2 and from 2 to
    // 3, the M4.
    store->back2();
    store->next1();
    store->next2();
    EXPECT_TRUE(shown(storegun::kM4));
    // The flags add up as 0 or 1 each, so a sum of 0 means that none of the other pages is still
    // open.
    EXPECT_EQ(shown(storegun::kShotgun) + shown(storegun::kAk47) + shown(storegun::kSniper), 0);
    store->mainback3();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(menu->activeSelf());
}

TEST_F(StoreScreenTest, SelectingASecondGunKeepsTheFirst) {
    store->selectm4();
    // Each gun has a carry key of its own, so this must not clear the M4's.
    store->selectshotgun();
    EXPECT_EQ(Prefs::getInt(prefkeys::kCarryM4), 1);
    EXPECT_EQ(Prefs::getInt(prefkeys::kCarryShotgun), 1);
    // Selecting asks nothing of ownership, as the store always has.
    EXPECT_EQ(Prefs::getInt(prefkeys::kOwnsM4), 0);
}

TEST_F(StoreScreenTest, PlayGunSelectionCarriesTheShotgunOnlyWhenBought) {
    for (bool shotgunOwned : {false, true}) {
        SCOPED_TRACE(shotgunOwned);
        // The bool is stored as 0 or 1, the form the ownership keys take.
        Prefs::setInt(prefkeys::kOwnsShotgun, shotgunOwned);
        Prefs::setInt(prefkeys::kCarryShotgun, 0);
        Prefs::setInt(prefkeys::kTotalPoints, 3);
        store->PlayGunSelection();
        // These six become 1 in both rounds; the shotgun's carry mark alone depends on what was
        // bought.
        for (auto key : {prefkeys::kOwnsSniper, prefkeys::kOwnsM4, prefkeys::kOwnsAk47,
                         prefkeys::kCarryAk47, prefkeys::kCarrySniper, prefkeys::kCarryM4})
            EXPECT_EQ(Prefs::getInt(key), 1) << key;
        EXPECT_EQ(Prefs::getInt(prefkeys::kCarryShotgun), shotgunOwned ? 1 : 0);
        EXPECT_EQ(Prefs::getInt(prefkeys::kTotalPoints), 3) << "it costs nothing";
    }
}

TEST_F(StoreScreenTest, TheBalanceTextFollowsThePointsByTheNextFrame) {
    open();
    EXPECT_EQ(balance->text, "0");
    Prefs::setInt(prefkeys::kTotalPoints, 7750);
    // The text is refreshed by a frame, not by the write to Prefs, so without this step it would
    // still read "0".
    step();
    EXPECT_EQ(balance->text, "7750");
}

TEST_F(StoreScreenTest, AGunCardGreysBuyOutOnePointShortAndMarksACarriedGun) {
    engine::SceneObject& page = *pages[storegun::kM4];
    // Keeps the card asleep until its gun, button, label and mark are all set.
    page.setActive(false);
    auto& card = page.addComponent<StoreGunCard>();
    card.gun = storegun::kM4;
    auto& button = buys[storegun::kM4]->addComponent<engine::ui::Button>();
    card.buy = &button;
    card.buyLabel = &world()
                         .createObject("Label", &buys[storegun::kM4]->transform())
                         .addComponent<engine::ui::Text>();
    engine::SceneObject& mark = world().createObject("Carried", &page.transform());
    card.carriedMark = &mark;
    page.setActive(true);
    // One short of the M4's 7500, which gives the 1 in "Need 1 more".
    Prefs::setInt(prefkeys::kTotalPoints, 7499);
    step();
    EXPECT_FALSE(button.interactable);
    EXPECT_EQ(card.buyLabel->text, "Need 1 more");
    EXPECT_FALSE(mark.activeSelf());
    Prefs::setInt(prefkeys::kTotalPoints, 7500);
    // Sets the M4's carry key, from which the card shows its mark. The store object stays inactive
    // here, so the changes on the page are the card's own work.
    store->selectm4();
    step();
    EXPECT_TRUE(button.interactable);
    EXPECT_EQ(card.buyLabel->text, "Buy");
    EXPECT_TRUE(mark.activeSelf());
}

// A store on disk whose file refuses the balance's write, as a full disk or a crash in the
// middle would leave it: the purchase must leave the file with both keys or neither.
class StorePurchaseOnDiskTest : public StoreScreenTest {
protected:
    void SetUp() override {
        // Seed and test name make up the directory name. A repeat with the same seed gets the same
        // one, so leftovers are removed before the store is opened.
        dir = fs::temp_directory_path() /
              ("wildshot-store-purchase-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        disk = engine::PrefsStore::open(dir / engine::kPrefsFileName, nullptr);
        // With a store that is not on disk, reading the file back would prove nothing.
        ASSERT_TRUE(disk->onDisk());
        // Static Prefs calls go to this store from here on, while the fixture keeps ownership of
        // it.
        engine::PrefsStore::setCurrent(disk.get());
    }
    void TearDown() override {
        // Must come before disk.reset(), or Prefs would be left pointing at a destroyed store. The
        // directory goes last, once the file is closed.
        engine::PrefsStore::setCurrent(&rt().prefs());
        disk.reset();
        fs::remove_all(dir);
    }
    // Another SQLite client makes every later write of `key` fail.
    void refuseWritesOf(const std::string& key) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / engine::kPrefsFileName).c_str(), &db), SQLITE_OK);
        // Writing a key is an INSERT when its row is new and an UPDATE when it exists, so both
        // need a trigger.
        for (const char* when : {"INSERT", "UPDATE"}) {
            // The key goes into the SQL as it is, so it must not contain a quote. RAISE(ABORT)
            // undoes the failing statement alone; undoing the other key's write as well is up to
            // the purchase.
            const std::string sql = std::string("CREATE TRIGGER refuse_") + when + " BEFORE " +
                                    when + " ON prefs WHEN NEW.key = '" + key +
                                    "' BEGIN SELECT RAISE(ABORT, 'disk refused'); END;";
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        }
        // Triggers are part of the database file, so they stay in force for the open store after
        // this connection is gone.
        sqlite3_close(db);
    }
    // The values as the next launch reads them.
    std::pair<int, int> reopened(std::string_view owned) {
        // A second store on the same file sees what was really written, not what the running store
        // holds in memory.
        auto again = engine::PrefsStore::open(dir / engine::kPrefsFileName, nullptr);
        return {again->getInt(prefkeys::kTotalPoints), again->getInt(owned)};
    }

    fs::path dir;
    std::unique_ptr<engine::PrefsStore> disk;
};

TEST_F(StorePurchaseOnDiskTest, APurchaseIsOnDiskWhole) {
    Prefs::setInt(prefkeys::kTotalPoints, 12000);
    store->buyak47();
    // 12000 less the AK-47's price of 10000 leaves 2000.
    EXPECT_EQ(reopened(prefkeys::kOwnsAk47), std::make_pair(2000, 1));
}

// Either key refused: the next launch has its points back and no gun, whatever this run
// goes on showing. Nothing is paid for that is not there.
class StorePurchaseRefusedTest : public StorePurchaseOnDiskTest,
                                 public ::testing::WithParamInterface<std::string_view> {};

TEST_P(StorePurchaseRefusedTest, LeavesNeitherKeyChangedOnDisk) {
    // Written before the triggers exist; afterwards the run that refuses the points key could not
    // store its starting balance.
    Prefs::setInt(prefkeys::kTotalPoints, 12000);
    refuseWritesOf(std::string(GetParam()));
    store->buyak47();
    EXPECT_EQ(reopened(prefkeys::kOwnsAk47), std::make_pair(12000, 0));
}

// One run refuses the balance, the other the ownership key, so a failure on either write is
// covered. The key also serves as the test's name suffix, where GoogleTest accepts just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Key, StorePurchaseRefusedTest,
                         ::testing::Values(prefkeys::kTotalPoints, prefkeys::kOwnsAk47),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
