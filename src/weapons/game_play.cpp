#include "weapons/game_play.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/input/InputState.h"
#include "engine/io/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PrefsStore.h"
#include "game/PrefKeys.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

namespace {

constexpr std::size_t kRoles = 9;
// The gun the level starts with: the weapon manager's own second gun.
constexpr int kFirstSelection = 1;

bool carried(std::string_view key) { return engine::Prefs::getInt(key) == 1; }

}  // namespace

void game_play::start() {
    engine::Prefs::setInt(prefkeys::kCarryStarterGun, 1);
    // M4, shotgun, AK-47, sniper rifle: the order they go to the weapon manager in.
    const std::pair<std::size_t, std::string_view> handOver[] = {{0, prefkeys::kCarryM4},
                                                                 {1, prefkeys::kCarryShotgun},
                                                                 {2, prefkeys::kCarryAk47},
                                                                 {3, prefkeys::kCarrySniper}};
    PlayerWeapons* weapons = PlayerWeapons::instance.get();
    if (weapons) {
        for (const auto& [element, key] : handOver)
            if (element < weapon_.size() && carried(key))
                weapons->weaponOrder.push_back(weapon_[element]);
        startRoutine(weapons->SelectWeapon(kFirstSelection));
    }
    GunAddFunc();
}

void game_play::update() {
    if (engine::Input::keyDown(engine::KeyCode::J)) Gun_switch();
}

void game_play::GunAddFunc() {
    for (std::size_t e = 0; e <= 5; ++e) add(e);
    if (carried(prefkeys::kCarryShotgun)) add(6);
    if (carried(prefkeys::kCarryAk47)) add(7);
    if (carried(prefkeys::kCarrySniper)) add(8);
}

void game_play::add(std::size_t element) {
    if (element >= weapon_.size()) return;
    const ObjectRef& o = weapon_[element];
    const bool listed = std::any_of(weapon.begin(), weapon.end(),
                                    [&](const ObjectRef& w) { return w.get() == o.get(); });
    if (!listed) weapon.push_back(o);
}

void game_play::Gun_switch() {
    const std::size_t n = weapon.size();
    if (n < 2) return;
    for (std::size_t i = 0; i < n; ++i) {
        engine::SceneObject* current = weapon[i].get();
        if (!current || !current->activeSelf()) continue;
        // A gun that was never handed over is not the player's to switch to: bought guns
        // only come out of the store's carry marks.
        std::size_t j = (i + 1) % n;
        for (std::size_t k = 1; k < n && !mayHold(weapon[j].get()); ++k) j = (j + 1) % n;
        engine::SceneObject* next = weapon[j].get();
        if (next == current) return;
        if (next) next->setActive(true);
        current->setActive(false);
        // The weapon manager takes the gun up from where the switch left it, so the gun in
        // hand, its magazine on the HUD and its scope are the one on show.
        if (PlayerWeapons* weapons = PlayerWeapons::instance.get()) {
            const int index = weapons->indexOf(next);
            if (index >= 0) startRoutine(weapons->SelectWeapon(index));
        }
        return;
    }
}

bool game_play::mayHold(const engine::SceneObject* o) const {
    if (!o || !o->getComponentInChildren<WeaponBehavior>(true)) return true;
    const PlayerWeapons* weapons = PlayerWeapons::instance.get();
    return !weapons || weapons->indexOf(o) >= 0;
}

void game_play::reflect(engine::Reflector<game_play>& r) {
    r.field("weapon_", &game_play::weapon_,
            [](const std::vector<ObjectRef>& list) -> std::string {
                if (list.size() >= kRoles) return "";
                return "needs at least 9 entries, one per role (it has " +
                       engine::formatInt(static_cast<long long>(list.size())) + ")";
            })
        .field("weapon", &game_play::weapon)
        .required("weapon_")
        .method("GunAddFunc", &game_play::GunAddFunc)
        .method("Gun_switch", &game_play::Gun_switch);
}
