#include "autoplay/HuntAutoplay.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/MathUtil.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "game/GameScenes.h"
#include "game/PrefKeys.h"
#include "game/gamecontroller.h"
#include "game/mainmenu.h"
#include "kit/FPSPlayer.h"
#include "kit/FPSRigidBodyWalker.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

using engine::formatInt;

namespace {

constexpr engine::InputSource kSource = engine::InputSource::Autoplay;
constexpr std::size_t kWinPanel = 0;
constexpr std::size_t kFailPanel = 1;
// Farther than this the rifle's shot still lands, but a person would walk closer first.
constexpr float kSightRange = 250;
// Close enough on the target that the crosshair should be on it.
constexpr float kOnTargetDegrees = 1.5f;
// The name the level gives the sniper rifle in hand.
constexpr std::string_view kSniperName = "Sniper rifle";
// More presses of the Gun key than a level has weapons: the sniper rifle cannot be reached.
constexpr int kMaxGunPresses = 12;

engine::SceneObject* panel(const gamecontroller& level, std::size_t i) {
    return i < level.main_menu.size() ? level.main_menu[i].get() : nullptr;
}

bool shown(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }

// A living animal: on show, with its body's box still taking shots (a kill turns it off).
engine::BoxCollider* livingBox(const engine::SceneObject& o) {
    if (!o.activeInHierarchy()) return nullptr;
    engine::BoxCollider* box = o.getComponent<engine::BoxCollider>();
    return box && box->enabled() ? box : nullptr;
}

engine::Vec3 aimPoint(const engine::SceneObject& o, const engine::BoxCollider& box) {
    return o.transform().position() + engine::Vec3{0, box.center().y, 0};
}

}  // namespace

void HuntAutoplay::beforeUpdate(engine::Runtime& rt) {
    if (played_ && quitAtMenu && rt.scenes().activeScene().index == kMenuSceneIndex &&
        !rt.quitRequested()) {
        engine::Log::write("Hunt over: back at the menu after " +
                           formatInt(static_cast<long long>(won_.size())) + " levels won");
        rt.platform().quit(0);
        return;
    }
    if (!played_ && shopAtMenu && rt.scenes().activeScene().index == kMenuSceneIndex &&
        !store_.done()) {
        // One level with what the store gave, then home.
        if (store_.step(rt)) homeAfterLevel = 1;
        return;
    }
    gamecontroller* level = gamecontroller::instance.get();
    if (!level || rt.scenes().activeScene().index == kMenuSceneIndex) {
        autoplay::closeOpenAd(rt, clicker_);
        return;
    }
    played_ = true;
    if (level != level_.get()) {
        level_ = level;
        levelNumber_ = mainmenu::currentlevel;
        kills_ = 0;
        weaponKills_ = 0;
        resultTold_ = false;
        clicked_ = false;
        hidden_.clear();
        if (nextPending_) engine::Log::write("Next level: " + formatInt(levelNumber_));
        nextPending_ = false;
        engine::Log::write("Level " + formatInt(levelNumber_) +
                           " started: " + formatInt(gamecontroller::total_) + " to kill");
        gunPresses_ = 0;
        scopeTold_ = false;
        tellWeapons();
    }
    watchLevel(rt, *level);
}

void HuntAutoplay::watchLevel(engine::Runtime& rt, gamecontroller& level) {
    if (WeaponBehavior* gun = WeaponBehavior::instance.get()) {
        // A gun that starts later begins its own count; only its rises are new kills.
        if (gun->Add < weaponKills_) weaponKills_ = 0;
        for (; weaponKills_ < gun->Add; ++weaponKills_) {
            ++kills_;
            engine::Log::write("Kill " + formatInt(kills_) + ": " +
                               formatInt(engine::Prefs::getInt(prefkeys::kTotalPoints)) +
                               " points");
        }
    }
    engine::SceneObject* won = panel(level, kWinPanel);
    engine::SceneObject* lost = panel(level, kFailPanel);
    // What the panels say is told at once, even with an ad over them.
    if (!resultTold_ && (shown(lost) || shown(won))) {
        resultTold_ = true;
        if (shown(lost)) {
            engine::Log::write("Level " + formatInt(levelNumber_) + " failed");
        } else {
            engine::Log::write("Level " + formatInt(levelNumber_) + " won");
            won_.push_back(levelNumber_);
        }
    }
    if (autoplay::closeOpenAd(rt, clicker_)) return;
    if (shown(lost)) {
        // A release and a new press in one frame would look like one long hold.
        if (fireDown_) return setFire(rt, false);
        clickOnce(rt, *lost, "Restart");
        return;
    }
    if (shown(won)) {
        if (fireDown_) return setFire(rt, false);
        if (levelNumber_ == homeAfterLevel) {
            clickOnce(rt, *won, "Home");
            return;
        }
        // The level that follows reports itself.
        if (!clicked_ && clickOnce(rt, *won, "Next")) nextPending_ = true;
        return;
    }
    if (takeScopedSniper(rt)) return;
    hunt(rt);
}

void HuntAutoplay::tellWeapons() {
    const PlayerWeapons* weapons = PlayerWeapons::instance.get();
    if (!weapons) return;
    std::string line = "Weapons:";
    for (const auto& gun : weapons->weaponOrder)
        if (gun) line += (line.back() == ':' ? " " : ", ") + gun->name();
    engine::Log::write(line);
}

bool HuntAutoplay::takeScopedSniper(engine::Runtime& rt) {
    engine::InputFeed feed = rt.inputFeed();
    // What was pressed last frame is let go first: a press is a frame long.
    if (keyHeld_) {
        feed.keyUp(engine::KeyCode::J, kSource);
        keyHeld_ = 0;
        return true;
    }
    if (zoomHeld_) {
        feed.pointerUp(1, kSource);
        zoomHeld_ = false;
        return true;
    }
    const PlayerWeapons* weapons = PlayerWeapons::instance.get();
    FPSPlayer* player = FPSPlayer::instance.get();
    if (!weapons || !player) return false;
    const int sniper = [&] {
        for (int i = 0; i < static_cast<int>(weapons->weaponOrder.size()); ++i)
            if (const auto& g = weapons->weaponOrder[i]; g && g->name() == kSniperName) return i;
        return -1;
    }();
    if (sniper < 0) return false;
    if (weapons->switching()) return true;
    if (weapons->currentWeapon != sniper) {
        // The Gun key steps through every weapon of the level; give up after a full round.
        if (gunPresses_ >= kMaxGunPresses) return false;
        if (fireDown_) {
            setFire(rt, false);
            return true;
        }
        feed.keyDown(engine::KeyCode::J, kSource);
        keyHeld_ = 1;
        ++gunPresses_;
        return true;
    }
    const WeaponBehavior* gun = weapons->currentWeaponBehavior();
    if (player->zoomed || (gun && gun->reloading())) return false;
    if (fireDown_) {
        setFire(rt, false);
        return true;
    }
    feed.pointerPosition(rt.platform().screenSize() * 0.5f);
    feed.pointerDown(1, kSource);
    zoomHeld_ = true;
    if (!scopeTold_) {
        scopeTold_ = true;
        engine::Log::write("Scope: the sniper rifle's, hunting through it");
    }
    return true;
}

bool HuntAutoplay::clickOnce(engine::Runtime& rt, engine::SceneObject& panelObject,
                             const std::string& label) {
    if (clicked_) return false;
    engine::ui::Button* button =
        clicker_.pressing() ? nullptr : autoplay::findButton(panelObject, label);
    if (clicker_.click(rt, button) == autoplay::UiClicker::Step::Pressed) return false;
    clicked_ = true;
    return true;
}

void HuntAutoplay::setFire(engine::Runtime& rt, bool down) {
    if (down == fireDown_) return;
    engine::InputFeed feed = rt.inputFeed();
    if (down) {
        // The middle of the screen is the crosshair, which takes no clicks.
        feed.pointerPosition(rt.platform().screenSize() * 0.5f);
        feed.pointerDown(0, kSource);
    } else {
        feed.pointerUp(0, kSource);
    }
    fireDown_ = down;
}

float HuntAutoplay::degreesPerPixel(engine::Runtime& rt, const char* axis,
                                    float walkerSensitivity) const {
    for (const engine::AxisDef& def : rt.input().axes()) {
        if (def.name != axis) continue;
        for (const engine::AxisSource& s : def.sources)
            if (s.kind == engine::AxisSourceKind::Mouse) return s.sensitivity * walkerSensitivity;
    }
    return 0;
}

void HuntAutoplay::hunt(engine::Runtime& rt) {
    engine::Camera* camera = engine::Camera::main();
    FPSRigidBodyWalker* walker = rt.world().findObjectOfType<FPSRigidBodyWalker>();
    if (!camera || !walker) return;
    const engine::Vec3 eye = camera->transform().position();

    // The nearest animal in sight range that has not turned out to be hidden.
    const engine::SceneObject* target = nullptr;
    engine::Vec3 point;
    float best = std::numeric_limits<float>::max();
    for (int pass = 0; pass < 2 && !target; ++pass) {
        for (engine::SceneObject* o : rt.world().findObjectsWithTag("Flesh")) {
            engine::BoxCollider* box = livingBox(*o);
            if (!box) continue;
            auto h = hidden_.find(o);
            if (pass == 0 && h != hidden_.end() && h->second >= hiddenAfterFrames) continue;
            const engine::Vec3 p = aimPoint(*o, *box);
            const float d = (p - eye).magnitude();
            if (d > kSightRange || d >= best) continue;
            best = d;
            target = o;
            point = p;
        }
        // Every one is hidden: look at them all again, the herd may have moved.
        if (!target && pass == 0) hidden_.clear();
    }

    // What the crosshair is on now: the first thing along the view that is not the player.
    const engine::Ray ray = camera->viewportPointToRay({0.5f, 0.5f, 0});
    const engine::Transform& self = walker->transform();
    bool onAnimal = false;
    for (const engine::RaycastHit& h :
         engine::Physics::raycastAll(ray.origin, ray.direction, kSightRange + 50)) {
        const engine::Transform& t = h.collider->transform();
        if (&t == &self || t.isChildOf(self)) continue;
        onAnimal = h.collider->sceneObject().compareTag("Flesh") && h.collider->enabled();
        break;
    }
    // Non-automatic guns fire on a press, so the button goes down and up in turn. With
    // the counter at 0 the level is won and only waits to say so.
    setFire(rt, onAnimal && !fireDown_ && gamecontroller::total_ > 0);
    if (!target) return;

    const engine::Vec3 to = point - eye;
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    const float yawError = engine::math::deltaAngle(
        camera->transform().eulerAngles().y, std::atan2(to.x, to.z) * engine::math::kRad2Deg);
    // Positive pitch looks down.
    const float pitchError = -std::atan2(to.y, flat) * engine::math::kRad2Deg - walker->pitch();
    const float xScale = degreesPerPixel(rt, "Mouse X", walker->sensitivityX);
    const float yScale = degreesPerPixel(rt, "Mouse Y", walker->sensitivityY);
    if (xScale > 0 && yScale > 0)
        rt.inputFeed().mouseDelta({yawError * turnGain / xScale, -pitchError * turnGain / yScale});

    if (std::abs(yawError) < kOnTargetDegrees && std::abs(pitchError) < kOnTargetDegrees &&
        !onAnimal)
        ++hidden_[target];
}
