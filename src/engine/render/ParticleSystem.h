#pragma once
// A small cloud of short-lived specks: muzzle smoke, a puff of dust or blood, the dust a
// rotor blows off the ground. Headless it is a simulation only; the backend draws each
// live particle as a camera-facing quad. Particles leave along the object's +z, within
// a cone, from a disc across that axis; gravity and drag bend them, and they grow or
// shrink and fade from the start to the end colour over their life.
//
// The pool is sized once, when the system wakes: emitting never allocates, and a burst
// that does not fit is cut short (emit() says how many it made).

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

template <class T>
class Reflector;

// World: particles stay where they were emitted when the object moves (smoke left behind
// a moving gun). Local: they ride along with it (a flash stuck to the muzzle).
enum class ParticleSpace { World, Local };

struct Particle {
    Vec3 position;       // in the system's space (see ParticleSpace)
    Vec3 velocity;       // m/s, same space
    float age = 0;       // s
    float lifetime = 1;  // s
};

class ParticleSystem : public Component {
public:
    // A pool above this is a scene mistake, not an effect a player could see.
    static constexpr int kMaxParticlesCap = 10000;

    int maxParticles = 100;
    float emissionRate = 0;  // particles a second while `emitting`
    bool emitting = true;
    int burstOnStart = 0;  // made at once when the system starts
    float lifetime = 1;    // s, more than 0
    // Each particle's life is shortened by up to this share at random (0 to 1).
    float lifetimeJitter = 0;
    float startSpeed = 1;     // m/s along the emission direction
    float speedJitter = 0;    // share of startSpeed taken off at random (0 to 1)
    float spreadAngle = 0;    // degrees from +z, 0 to 180 (180: every way)
    float shapeRadius = 0;    // m: a disc across +z the particles start from
    float gravityFactor = 0;  // times the world's gravity; negative rises (hot smoke)
    float drag = 0;           // per second: velocity decays as exp(-drag t)
    float startSize = 0.1f;   // m across
    float endSize = 0.1f;     // m across
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    ParticleSpace simulationSpace = ParticleSpace::World;
    // Added onto what is behind (fire, flashes) rather than laid over it (smoke, dust).
    bool additive = false;
    // 0: taken from the engine's Random when the system wakes, so a seeded run repeats.
    int seed = 0;
    // Once this system and every one under it have emitted, stopped emitting and lost
    // their last particle, the object goes with them (one-shot puffs, an explosion made
    // of several systems).
    bool destroyWhenDone = false;

    void awake() override;
    void start() override;
    // Steps the particles by the frame's game time.
    void update() override;

    // Makes up to n particles now; returns how many fitted in the pool.
    int emit(int n);
    // Advances every particle by dt seconds: the rate's emission, motion, ageing, deaths.
    // Exact for gravity with drag at any dt, so the frame rate does not change the paths.
    void simulate(float dt);
    void clear();

    int particleCount() const { return static_cast<int>(live_); }
    std::span<const Particle> particles() const { return {pool_.data(), live_}; }
    // The pool's size: fixed once the system has woken.
    std::size_t capacity() const { return pool_.capacity(); }
    // A particle's position in world space.
    Vec3 worldPosition(const Particle& p) const;
    // The size and colour a particle has at its age.
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;
    // World-aligned box around every live particle and its size; empty at the object
    // when there are none.
    Bounds worldBounds() const;

    static void reflect(Reflector<ParticleSystem>& r);

private:
    void spawn(Particle& p);
    bool doneWithChildren() const;
    float nextUnit();  // 0 to 1, from the system's own sequence

    std::vector<Particle> pool_;
    std::size_t live_ = 0;
    float emitDebt_ = 0;  // part of a particle the rate owes from earlier frames
    std::uint32_t state_ = 1;
    bool everEmitted_ = false;
    // The systems under this one, learnt when it starts, for destroyWhenDone.
    std::vector<Ref<ParticleSystem>> children_;
};

}  // namespace engine
