#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// The world's standard pull. Particles are looks, not bodies: they do not follow a
// physics world whose gravity a level changes.
constexpr Vec3 kGravity{0, -9.81f, 0};

std::string share(const float& v) { return v >= 0 && v <= 1 ? "" : "must be from 0 to 1"; }

}  // namespace

static std::span<const EnumName<ParticleSpace>> enumNames(ParticleSpace) {
    static const EnumName<ParticleSpace> names[] = {
        {"World", ParticleSpace::World},
        {"Local", ParticleSpace::Local},
    };
    return names;
}

void ParticleSystem::reflect(Reflector<ParticleSystem>& r) {
    r.field("maxParticles", &ParticleSystem::maxParticles,
            [](int v) -> std::string {
                return v >= 1 && v <= kMaxParticlesCap
                           ? ""
                           : "must be from 1 to " + std::to_string(kMaxParticlesCap);
            })
        .field("emissionRate", &ParticleSystem::emissionRate, valid::notNegative)
        .field("emitting", &ParticleSystem::emitting)
        .field("burstOnStart", &ParticleSystem::burstOnStart, valid::notNegative)
        .field("lifetime", &ParticleSystem::lifetime, valid::positive)
        .field("lifetimeJitter", &ParticleSystem::lifetimeJitter, share)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("speedJitter", &ParticleSystem::speedJitter, share)
        .field("spreadAngle", &ParticleSystem::spreadAngle,
               [](float v) -> std::string {
                   return v >= 0 && v <= 180 ? "" : "must be from 0 to 180 degrees";
               })
        .field("shapeRadius", &ParticleSystem::shapeRadius, valid::notNegative)
        .field("gravityFactor", &ParticleSystem::gravityFactor)
        .field("drag", &ParticleSystem::drag, valid::notNegative)
        .field("startSize", &ParticleSystem::startSize, valid::notNegative)
        .field("endSize", &ParticleSystem::endSize, valid::notNegative)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("simulationSpace", &ParticleSystem::simulationSpace)
        .field("additive", &ParticleSystem::additive)
        .field("seed", &ParticleSystem::seed)
        .field("destroyWhenDone", &ParticleSystem::destroyWhenDone)
        .method("clear", &ParticleSystem::clear);
}

void ParticleSystem::awake() {
    // Code may set a bad count before waking; the pool still has to be a sane size.
    const int size = std::clamp(maxParticles, 1, kMaxParticlesCap);
    pool_.clear();
    pool_.reserve(static_cast<std::size_t>(size));
    pool_.resize(static_cast<std::size_t>(size));
    live_ = 0;
    const std::uint32_t s =
        seed != 0 ? static_cast<std::uint32_t>(seed)
                  : static_cast<std::uint32_t>(Random::range(1, std::numeric_limits<int>::max()));
    state_ = s != 0 ? s : 1u;
}

void ParticleSystem::start() {
    if (burstOnStart > 0) emit(burstOnStart);
    if (!destroyWhenDone) return;
    // Once, so that the check each frame walks no hierarchy and allocates nothing.
    children_.clear();
    for (ParticleSystem* ps : getComponentsInChildren<ParticleSystem>(true))
        if (ps != this) children_.emplace_back(ps);
}

void ParticleSystem::update() {
    simulate(Time::deltaTime());
    if (destroyWhenDone && doneWithChildren()) engine::destroy(sceneObject());
}

bool ParticleSystem::doneWithChildren() const {
    auto busy = [](const ParticleSystem& ps) {
        return ps.live_ > 0 || (ps.emitting && ps.emissionRate > 0);
    };
    if (busy(*this)) return false;
    // A system that has not emitted yet is waiting for its cue (emit() from code), not done.
    bool anyEmitted = everEmitted_;
    for (const Ref<ParticleSystem>& ref : children_) {
        const ParticleSystem* ps = ref.get();
        if (!ps) continue;
        if (busy(*ps)) return false;
        anyEmitted = anyEmitted || ps->everEmitted_;
    }
    return anyEmitted;
}

float ParticleSystem::nextUnit() {
    // xorshift32: each system keeps its own sequence, so one effect does not change the
    // next shot's spread or the animals' chances.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (1.0f / 16777215.0f);
}

void ParticleSystem::spawn(Particle& p) {
    // A direction in the cone around +z, even over the cap of the sphere it cuts.
    const float cosMax = std::cos(spreadAngle * math::kDeg2Rad);
    const float cz = 1 - nextUnit() * (1 - cosMax);
    const float sz = std::sqrt(std::max(0.0f, 1 - cz * cz));
    const float around = nextUnit() * 2 * math::kPi;
    Vec3 dir{sz * std::cos(around), sz * std::sin(around), cz};
    // Evenly over the disc's area, not bunched at its centre.
    const float rr = shapeRadius * std::sqrt(nextUnit());
    const float ra = nextUnit() * 2 * math::kPi;
    Vec3 offset{rr * std::cos(ra), rr * std::sin(ra), 0};
    const float speed = startSpeed * (1 - speedJitter * nextUnit());
    p.age = 0;
    p.lifetime = lifetime * (1 - lifetimeJitter * nextUnit());
    if (simulationSpace == ParticleSpace::Local) {
        p.position = offset;
        p.velocity = dir * speed;
        return;
    }
    const Transform& t = transform();
    const Quat rot = t.rotation();
    p.position = t.position() + rot * offset;
    p.velocity = rot * dir * speed;
}

int ParticleSystem::emit(int n) {
    int made = 0;
    while (made < n && live_ < pool_.size()) {
        spawn(pool_[live_++]);
        ++made;
    }
    if (made > 0) everEmitted_ = true;
    return made;
}

void ParticleSystem::clear() {
    live_ = 0;
    emitDebt_ = 0;
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    Vec3 g = kGravity * gravityFactor;
    // Local particles feel gravity in the object's frame.
    if (simulationSpace == ParticleSpace::Local) g = transform().inverseTransformDirection(g);
    // v' = -drag v + g solved over the step: v tends to g / drag, so a long frame lands
    // where many short ones would.
    const float decay = drag > 0 ? std::exp(-drag * dt) : 1.0f;
    const Vec3 terminal = drag > 0 ? g * (1.0f / drag) : Vec3{};
    const float reach = drag > 0 ? (1 - decay) / drag : dt;
    for (std::size_t i = 0; i < live_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Swap the last live one in: no gaps, no moves of the rest.
            p = pool_[--live_];
            continue;
        }
        if (drag > 0) {
            p.position += terminal * dt + (p.velocity - terminal) * reach;
            p.velocity = terminal + (p.velocity - terminal) * decay;
        } else {
            p.position += p.velocity * dt + g * (0.5f * dt * dt);
            p.velocity += g * dt;
        }
        ++i;
    }
    if (emitting && emissionRate > 0) {
        emitDebt_ += emissionRate * dt;
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        emit(due);
    }
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return simulationSpace == ParticleSpace::Local ? transform().transformPoint(p.position)
                                                   : p.position;
}

float ParticleSystem::sizeOf(const Particle& p) const {
    const float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    return math::lerp(startSize, endSize, t);
}

Color ParticleSystem::colorOf(const Particle& p) const {
    const float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    return Color::lerp(startColor, endColor, t);
}

Bounds ParticleSystem::worldBounds() const {
    if (live_ == 0) return Bounds(transform().position(), {});
    Vec3 lo = worldPosition(pool_[0]), hi = lo;
    float biggest = 0;
    for (std::size_t i = 0; i < live_; ++i) {
        const Vec3 w = worldPosition(pool_[i]);
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], w[k]);
            hi[k] = std::max(hi[k], w[k]);
        }
        biggest = std::max(biggest, sizeOf(pool_[i]));
    }
    // Local particles are sized in the object's scale too.
    if (simulationSpace == ParticleSpace::Local) {
        const Vec3 s = transform().lossyScale();
        biggest *= std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    }
    const Vec3 pad{biggest, biggest, biggest};
    return Bounds((lo + hi) * 0.5f, hi - lo + pad);
}

}  // namespace engine
