#include "kit/PlayerWeapons.h"

#include <algorithm>
#include <string>

#include "engine/input/InputState.h"
#include "engine/io/KeyCodeCodec.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/physics/PhysicsCodec.h"
#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "kit/FPSPlayer.h"
#include "kit/WeaponBehavior.h"

void PlayerWeapons::awake() {
    // Already here for the level's other starts, whichever of them runs first: the loadout
    // hands its guns over in its own start.
    instance = this;
    for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i)
        if (engine::SceneObject* gun = entry(i)) gun->setActive(i == currentWeapon);
}

void PlayerWeapons::start() { instance = this; }

void PlayerWeapons::update() {
    // Paused, the key belongs to the panel; mid-switch, the gun being raised is the next
    // one to switch from.
    if (switchKey == engine::KeyCode::None || switching_ || engine::Time::timeScale() <= 0) return;
    if (!engine::Input::keyDown(switchKey)) return;
    const int next = nextWeaponIndex();
    if (next >= 0 && next != currentWeapon) startRoutine(SelectWeapon(next));
}

engine::Routine PlayerWeapons::SelectWeapon(int index) {
    // The routine may run on another component and outlive this one.
    const engine::Ref<PlayerWeapons> self(this);
    engine::SceneObject* target = entry(index);
    if (!target) {
        engine::Log::write(
            "PlayerWeapons: cannot select weapon " + std::to_string(index) + " on '" + name() +
            "': weaponOrder has " + std::to_string(weaponOrder.size()) + " entries" +
            (index >= 0 && index < int(weaponOrder.size()) ? " and that one is empty" : ""));
        co_return;
    }
    const int serial = ++switchSerial_;
    // However the routine ends (done, taken over, or stopped with its owner's object),
    // the switch key must work again; a frame of a stopped routine is destroyed.
    struct SwitchUnderWay {
        engine::Ref<PlayerWeapons> weapons;
        int serial;
        ~SwitchUnderWay() {
            if (weapons && weapons->switchSerial_ == serial) weapons->switching_ = false;
        }
    } underWay{self, serial};
    switching_ = true;
    const engine::Ref<engine::SceneObject> next(target);
    const engine::Ref<engine::SceneObject> old(entry(currentWeapon));
    const engine::Vec3 down{0, -lowerDepth, 0};
    if (FPSPlayer* player = getComponentInParent<FPSPlayer>()) player->cancelZoom();

    if (engine::SceneObject* o = old.get(); o && o != target && o->activeInHierarchy()) {
        const engine::Vec3 rest = restPosition(*o);
        co_await moveGun(old, rest, rest + down, serial);
        if (!self || switchSerial_ != serial) co_return;
        if (engine::SceneObject* gone = old.get()) gone->transform().setLocalPosition(rest);
    }
    engine::SceneObject* gun = next.get();
    if (!gun) co_return;
    // Every other gun goes away, so that one in hand is all there is, whatever the scene
    // or an earlier loadout left out.
    for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i)
        if (engine::SceneObject* other = entry(i); other && other != gun) other->setActive(false);
    currentWeapon = index;
    if (old.get() == gun && gun->activeSelf()) co_return;
    const engine::Vec3 rest = restPosition(*gun);
    gun->transform().setLocalPosition(rest + down);
    gun->setActive(true);
    co_await moveGun(next, rest + down, rest, serial);
}

engine::Routine PlayerWeapons::moveGun(engine::Ref<engine::SceneObject> gun, engine::Vec3 from,
                                       engine::Vec3 to, int serial) {
    const engine::Ref<PlayerWeapons> self(this);
    const float duration = std::max(0.0f, switchTime * 0.5f);
    float elapsed = 0;
    // At least one frame each way, so a switch is never a cut even with no switchTime.
    do {
        co_await engine::nextFrame();
        engine::SceneObject* g = gun.get();
        if (!self || switchSerial_ != serial || !g) co_return;
        elapsed += engine::Time::deltaTime();
        const float t = duration > 0 ? std::min(1.0f, elapsed / duration) : 1.0f;
        g->transform().setLocalPosition(engine::Vec3::lerpUnclamped(from, to, t));
    } while (elapsed < duration);
}

int PlayerWeapons::nextWeaponIndex() const {
    const int n = static_cast<int>(weaponOrder.size());
    if (n == 0) return -1;
    const int base = ((currentWeapon % n) + n) % n;
    for (int k = 1; k <= n; ++k) {
        const int i = (base + k) % n;
        if (entry(i)) return i;
    }
    return -1;
}

int PlayerWeapons::indexOf(const engine::SceneObject* gun) const {
    if (!gun) return -1;
    for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i)
        if (entry(i) == gun) return i;
    return -1;
}

WeaponBehavior* PlayerWeapons::currentWeaponBehavior() const {
    engine::SceneObject* gun = entry(currentWeapon);
    return gun ? gun->getComponentInChildren<WeaponBehavior>(true) : nullptr;
}

engine::SceneObject* PlayerWeapons::entry(int index) const {
    if (index < 0 || index >= static_cast<int>(weaponOrder.size())) return nullptr;
    return weaponOrder[static_cast<std::size_t>(index)].get();
}

engine::Vec3 PlayerWeapons::restPosition(engine::SceneObject& gun) {
    std::erase_if(rests_, [](const Rest& r) { return !r.gun; });
    for (const Rest& r : rests_)
        if (r.gun.get() == &gun) return r.position;
    rests_.push_back({engine::Ref<engine::SceneObject>(gun), gun.transform().localPosition()});
    return rests_.back().position;
}

void PlayerWeapons::reflect(engine::Reflector<PlayerWeapons>& r) {
    r.field("weaponOrder", &PlayerWeapons::weaponOrder)
        .field("currentWeapon", &PlayerWeapons::currentWeapon)
        .field("switchKey", &PlayerWeapons::switchKey)
        .field("switchTime", &PlayerWeapons::switchTime, engine::valid::notNegative)
        .field("lowerDepth", &PlayerWeapons::lowerDepth);
}
