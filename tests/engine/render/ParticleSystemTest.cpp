/*
 * Checks the life of particles: how many are emitted, how they move, look and die, and when a
 * finished effect removes its own object. Most tests take a sleeping system from makeSystem, set
 * its fields, then wake it, because the pool, the seed and the starting burst must be settled
 * before it starts. Time then moves on in one of two ways: step and run advance the whole world,
 * while simulate moves a single system by a chosen dt. Further tests load systems from scene text
 * and from the shipped prefabs.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTestSupport.h"

namespace {

using engine::DataResult;
using engine::Particle;
using engine::ParticleSpace;
using engine::ParticleSystem;
using engine::Vec3;
using testing_support::RenderTest;

class ParticleSystemTest : public RenderTest {
protected:
    // A system at `position` shooting along +z, woken with the fields a test set.
    ParticleSystem& makeSystem(Vec3 position = {}, int maxParticles = 100, int seed = 7) {
        engine::SceneObject& o = world().createObject("Fx");
        o.transform().setPosition(position);
        // Switched off before the component is added, so that the system does not start on default
        // fields; call wake once they are set.
        o.setActive(false);
        auto& ps = o.addComponent<ParticleSystem>();
        ps.maxParticles = maxParticles;
        ps.seed = seed;
        // With no spread the particles leave straight along +z, which makes their positions
        // predictable. Tests about spread set it again.
        ps.spreadAngle = 0;
        return ps;
    }
    void wake(ParticleSystem& ps) { ps.sceneObject().setActive(true); }
};

// The exact 12 also needs the rate to add nothing by default, as a single extra particle would
// break the count.
TEST_F(ParticleSystemTest, ABurstMakesThatManyAndTheyDieAtTheirLifetime) {
    ParticleSystem& ps = makeSystem();
    ps.lifetime = 0.5f;
    wake(ps);
    EXPECT_EQ(ps.emit(12), 12);
    step(29);  // 0.483 s
    EXPECT_EQ(ps.particleCount(), 12) << "all still inside their half second";
    step(2);  // 0.517 s
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, TheRateEmitsEvenlyAcrossFrameRates) {
    // At 30 frames a second the rate gives 0.67 of a particle per frame and at 144 about 0.14.
    // Rounding each frame down would therefore never emit any.
    for (double dt : {1.0 / 30, 1.0 / 144}) {
        SCOPED_TRACE(dt);
        ParticleSystem& ps = makeSystem();
        ps.emissionRate = 20;
        // Far longer than the second simulated, so nothing dies and the live count equals the
        // number emitted.
        ps.lifetime = 10;
        wake(ps);
        run(1.0, dt);
        // The leftover fraction carries over, so a second makes 20 whatever the frames.
        EXPECT_NEAR(ps.particleCount(), 20, 1);
        engine::destroy(ps.sceneObject());
        step();
    }
}

TEST_F(ParticleSystemTest, GravityAndDragFollowTheClosedFormAtAnyFrameRate) {
    struct Case {
        const char* why;
        float gravityFactor, drag;
        Vec3 expected;  // after 1 s, starting at 4 m/s along +z from the origin
    };
    // This is e^-kt with k = 2 and t = 1, about 0.135. The cases with drag then expect z = 4 *
    // 0.865 / 2 = 1.73, and the one that also has gravity expects y = -4.905 * (1 - 0.432) =
    // -2.78.
    const float e = std::exp(-2.0f);
    const Case cases[] = {
        // z = v t, y = -g t^2 / 2
        {"gravity alone is a parabola", 1, 0, {0, -9.81f / 2, 4}},
        // z = v (1 - e^-kt) / k
        {"drag alone slows to a stop", 0, 2, {0, 0, 4 * (1 - e) / 2}},
        // y = -(g / k) (t - (1 - e^-kt) / k)
        {"with both it falls towards its terminal speed",
         1,
         2,
         {0, -(9.81f / 2) * (1 - (1 - e) / 2), 4 * (1 - e) / 2}},
        {"a negative factor rises like warm smoke", -0.5f, 0, {0, 9.81f / 4, 4}},
    };
    for (const Case& c : cases) {
        // Adding up plain Euler steps would drift apart between 20 and 120 frames a second;
        // agreeing with the formula at both rates rules that out.
        for (double dt : {1.0 / 20, 1.0 / 120}) {
            SCOPED_TRACE(std::string(c.why) + " at dt " + std::to_string(dt));
            ParticleSystem& ps = makeSystem();
            ps.lifetime = 5;
            ps.startSpeed = 4;
            ps.gravityFactor = c.gravityFactor;
            ps.drag = c.drag;
            wake(ps);
            ps.emit(1);
            // Rounded rather than cut off, since 1.0 / dt may land a hair below the whole number
            // and lose a frame.
            const int frames = static_cast<int>(std::lround(1.0 / dt));
            for (int i = 0; i < frames; ++i) ps.simulate(static_cast<float>(dt));
            ASSERT_EQ(ps.particleCount(), 1);
            const Vec3 p = ps.particles()[0].position;
            EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
            EXPECT_NEAR(p.y, c.expected.y, 2e-3f);
            EXPECT_NEAR(p.z, c.expected.z, 2e-3f);
            engine::destroy(ps.sceneObject());
            step();
        }
    }
}

TEST_F(ParticleSystemTest, ThePoolNeverGrowsAndABurstTooBigIsCutShort) {
    ParticleSystem& ps = makeSystem({}, 50);
    ps.lifetime = 0.3f;
    // 400 a second living 0.3 s would keep about 120 alive, well over the 50 allowed, so the pool
    // stays under pressure throughout the loop.
    ps.emissionRate = 400;
    wake(ps);
    const std::size_t capacity = ps.capacity();
    // Kept to compare addresses: a reallocation could leave the capacity the same and still move
    // the particles.
    const Particle* storage = ps.particles().data();
    EXPECT_EQ(capacity, 50u);
    EXPECT_EQ(ps.emit(80), 50) << "only what fits";
    for (int i = 0; i < 120; ++i) {
        step();
        ASSERT_LE(ps.particleCount(), 50);
        ASSERT_EQ(ps.capacity(), capacity);
        ASSERT_EQ(ps.particles().data(), storage) << "same storage: nothing reallocated";
    }
}

// Builds a cloud, lets it move for ten frames and returns a copy of the positions, since the
// system is destroyed before the comparison.
TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto cloud = [&](int seed) {
        ParticleSystem& ps = makeSystem({1, 2, 3}, 30, seed);
        // Spread, radius and both jitters are turned on so that random draws shape the result;
        // without them, different seeds could give equal clouds.
        ps.spreadAngle = 40;
        ps.shapeRadius = 0.5f;
        ps.speedJitter = 0.5f;
        ps.lifetimeJitter = 0.5f;
        ps.gravityFactor = 0.3f;
        wake(ps);
        ps.emit(30);
        for (int i = 0; i < 10; ++i) ps.simulate(1.0f / 60);
        std::vector<Vec3> out;
        for (const Particle& p : ps.particles()) out.push_back(p.position);
        engine::destroy(ps.sceneObject());
        step();
        return out;
    };
    EXPECT_EQ(cloud(11), cloud(11));
    EXPECT_NE(cloud(11), cloud(12));
    // Unseeded, a system takes its seed from the engine's Random: seeding that repeats it.
    engine::Random::seed(99);
    // Seed 0 stands for unseeded here. Both calls must follow the same Random::seed, with no other
    // draw in between.
    const auto first = cloud(0);
    engine::Random::seed(99);
    EXPECT_EQ(cloud(0), first);
}

TEST_F(ParticleSystemTest, SpreadStaysInsideItsConeAndTheObjectsTurnAimsIt) {
    ParticleSystem& ps = makeSystem({0, 5, 0}, 200);
    ps.spreadAngle = 30;
    ps.sceneObject().transform().setEulerAngles({-90, 0, 0});  // +z turned to point up
    wake(ps);
    ps.emit(200);
    // A unit direction within 30 degrees of straight up has y of at least cos 30 = 0.866. The
    // spread is thus measured from the axis to the edge, not across the whole cone.
    const float cosMax = std::cos(30 * engine::math::kDeg2Rad);
    for (const Particle& p : ps.particles())
        ASSERT_GE(p.velocity.normalized().y, cosMax - 1e-4f) << "every one leaves upwards";
}

TEST_F(ParticleSystemTest, LocalParticlesRideWithTheObjectWorldOnesStayBehind) {
    for (ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        ParticleSystem& ps = makeSystem();
        ps.simulationSpace = space;
        // At rest, the particle can change its world position only by riding along when the object
        // moves.
        ps.startSpeed = 0;
        wake(ps);
        ps.emit(1);
        ps.sceneObject().transform().setPosition({10, 0, 0});
        // The stored position is relative to the simulation space, so it has to go through
        // worldPosition before the two spaces can be compared.
        const float x = ps.worldPosition(ps.particles()[0]).x;
        EXPECT_FLOAT_EQ(x, space == ParticleSpace::Local ? 10.0f : 0.0f);
        EXPECT_NEAR(ps.worldBounds().center.x, x, 1e-5f);
        engine::destroy(ps.sceneObject());
        step();
    }
}

TEST_F(ParticleSystemTest, SizeAndColourGoFromStartToEndOverALife) {
    ParticleSystem& ps = makeSystem();
    ps.lifetime = 2;
    ps.startSize = 0.2f;
    ps.endSize = 1.0f;
    ps.startColor = {1, 0.5f, 0, 1};
    ps.endColor = {1, 0.5f, 0, 0};
    wake(ps);
    ps.emit(1);
    // Age 1 of lifetime 2 is half way: the size is 0.2 + 0.5 * (1.0 - 0.2) = 0.6, and alpha has
    // gone from 1 to 0.5.
    ps.simulate(1);
    const Particle& p = ps.particles()[0];
    EXPECT_FLOAT_EQ(ps.sizeOf(p), 0.6f);
    EXPECT_FLOAT_EQ(ps.colorOf(p).a, 0.5f) << "half faded half way";
}

TEST_F(ParticleSystemTest, AOneShotPuffRemovesItselfWhenItsLastParticleDies) {
    ParticleSystem& ps = makeSystem();
    ps.lifetime = 0.2f;
    ps.burstOnStart = 5;
    ps.destroyWhenDone = true;
    wake(ps);
    step();
    EXPECT_EQ(ps.particleCount(), 5);
    // Twenty more frames are 0.33 s, past the 0.2 s lifetime and with time left for the removal.
    step(20);
    EXPECT_EQ(world().find("Fx"), nullptr);
}

TEST_F(ParticleSystemTest, AnEffectOfSeveralSystemsGoesWhenTheLongestLivedIsDone) {
    // A holder that emits nothing itself, over a short flash and a longer smoke.
    ParticleSystem& holder = makeSystem();
    holder.destroyWhenDone = true;
    // The holder has no particles of its own, so when it is done must depend on the systems below
    // it.
    holder.emitting = false;
    auto child = [&](const char* name, float lifetime) -> ParticleSystem& {
        // Made under the sleeping holder, so the children do not start until it wakes and their
        // fields can still be set.
        engine::SceneObject& o = world().createObject(name, &holder.transform());
        auto& ps = o.addComponent<ParticleSystem>();
        ps.lifetime = lifetime;
        ps.burstOnStart = 3;
        ps.emitting = false;
        return ps;
    };
    child("Flash", 0.1f);
    child("Smoke", 1.0f);
    wake(holder);
    step(30);  // the flash is long gone, the smoke is not
    EXPECT_NE(world().find("Fx"), nullptr);
    // 65 frames in all, 1.08 s, which is just past the smoke's one second. The smoke is looked up
    // too, as it must go together with its parent.
    step(35);
    EXPECT_EQ(world().find("Fx"), nullptr);
    EXPECT_EQ(world().find("Smoke"), nullptr);
}

// Having no live particles is not enough to be done: the system must have emitted some first.
// Otherwise an effect waiting for its cue would remove itself on waking.
TEST_F(ParticleSystemTest, AOneShotWaitsForItsCueBeforeItCanBeDone) {
    ParticleSystem& ps = makeSystem();
    ps.destroyWhenDone = true;
    ps.emitting = false;
    wake(ps);
    step(10);
    ASSERT_NE(world().find("Fx"), nullptr) << "nothing emitted yet: not done";
    ps.lifetime = 0.1f;
    ps.emit(2);
    // Ten frames are 0.167 s, longer than the 0.1 s the two particles live.
    step(10);
    EXPECT_EQ(world().find("Fx"), nullptr);
}

TEST_F(ParticleSystemTest, BadFieldsAreTheLoadersOneLineError) {
    struct Case {
        const char* fields;
        const char* path;
        const char* message;
    };
    // Pairs such as 0 and 10001 for maxParticles sit just outside the permitted range of 1 to
    // 10000, and a lifetime of 0 shows that this limit is itself excluded. For the unknown space,
    // the message must list a valid name in quotes.
    const Case cases[] = {
        {R"({"lifetime": -1})", "/lifetime", "must be more than 0"},
        {R"({"lifetime": 0})", "/lifetime", "must be more than 0"},
        {R"({"maxParticles": 0})", "/maxParticles", "must be from 1 to 10000"},
        {R"({"maxParticles": 10001})", "/maxParticles", "must be from 1 to 10000"},
        {R"({"drag": -0.5})", "/drag", "must not be negative"},
        {R"({"spreadAngle": 181})", "/spreadAngle", "must be from 0 to 180 degrees"},
        {R"({"speedJitter": 1.5})", "/speedJitter", "must be from 0 to 1"},
        {R"({"simulationSpace": "Orbit"})", "/simulationSpace", "\"World\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const DataResult error = loadSceneText(
            std::string(R"({"name": "t", "objects": [{"id": "a", "name": "A", "components": [)") +
            R"({"type": "ParticleSystem", "fields": )" + c.fields + "}]}]}");
        ASSERT_FALSE(error.ok());
        EXPECT_EQ(error.error().jsonPath, std::string("/objects/0/components/0/fields") + c.path);
        EXPECT_NE(error.error().message.find(c.message), std::string::npos)
            << error.error().message;
        // A refused scene must leave nothing behind, not even the object whose component was at
        // fault.
        EXPECT_EQ(world().find("A"), nullptr);
    }
    ASSERT_TRUE(loadSceneText(R"({"name": "t", "objects": [{"id": "a", "name": "A", "components": [
        {"type": "ParticleSystem", "fields": {"maxParticles": 8, "burstOnStart": 8, "lifetime": 2,
         "simulationSpace": "Local", "startColor": [1, 0, 0]}}]}]})")
                    .ok());
    step();
    auto* ps = world().find("A")->getComponent<ParticleSystem>();
    // The burst of 8 fits the pool of 8 exactly, so the full count shows that the loaded limit was
    // in place before the burst was made.
    EXPECT_EQ(ps->particleCount(), 8);
}

// The game's own effects are data: each must load and puff when made.
TEST_F(ParticleSystemTest, TheShippedEffectPrefabsLoadAndEmit) {
    for (const char* name : {"muzzle_smoke", "dust_puff", "blood_puff", "explosion"}) {
        SCOPED_TRACE(name);
        engine::DataError error;
        const engine::Prefab prefab = useAssets().loadPrefab(name, error);
        ASSERT_TRUE(prefab) << error.text();
        engine::SceneObject& o = engine::instantiate(prefab, {0, 1, 0}, engine::Quat::identity());
        // One step lets the systems start, so that their first particles exist when they are
        // counted.
        step();
        int live = 0;
        // Counts over the whole tree, because an effect may leave the emitting to systems on child
        // objects.
        for (const ParticleSystem* ps : o.getComponentsInChildren<ParticleSystem>())
            live += ps->particleCount();
        EXPECT_GT(live, 0);
        engine::destroy(o);
        step();
    }
}

}  // namespace
