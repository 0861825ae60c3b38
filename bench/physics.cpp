// Physics speed: ray casts onto a 513 x 513 terrain (with up to 10,000 other bodies in the
// world) and onto 100 crates through Physics::raycast side by side with the same rays
// through bare Bullet; up to 1,000 bodies that each move and cast a ray every frame, beside
// the same in bare Bullet; a step with 100 boxes resting on rolling ground; a fixed step
// with one body. Run by hand in a Release build:
//   bench_physics --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BareHeightField.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

RuntimeOptions quiet() {
    RuntimeOptions o;
    o.echoLog = false;
    return o;
}

constexpr float kSide = 512;  // metres, 1 m between samples
constexpr float kTop = 80;    // height of a white sample
constexpr int kRays = 4096;

// A runtime with the physics world and one generated terrain of 513 x 513 samples,
// its corner at the origin.
struct TerrainScene {
    Runtime rt{quiet()};
    Terrain* terrain = nullptr;
    explicit TerrainScene(float amplitude = 0.3f, float side = kSide) {
        registerPhysicsTypes();
        installPhysicsServices(rt);
        SceneObject& ground = rt.world().createObject("Ground");
        ground.setActive(false);
        terrain = &ground.addComponent<Terrain>();
        terrain->resolution = 513;
        terrain->size = {side, kTop, side};
        terrain->amplitude = amplitude;
        terrain->baseHeight = 0.4f;
        terrain->frequency = 0.01f;
        ground.addComponent<TerrainCollider>();
        ground.setActive(true);
    }
};

std::vector<btVector3> rayStarts() {
    std::vector<btVector3> out;
    std::uint32_t s = 99;
    for (int i = 0; i < kRays; ++i) {
        s = s * 1664525u + 1013904223u;
        const float x = float(s >> 8) / 16777216.0f * kSide;
        s = s * 1664525u + 1013904223u;
        const float z = float(s >> 8) / 16777216.0f * kSide;
        out.emplace_back(x, kTop + 10, z);
    }
    return out;
}

constexpr float kRayLength = 200;

// Bare Bullet's closest-hit rays straight down from the starts in turn, one an
// iteration; returns how many hit.
std::size_t castBareRays(benchmark::State& state, btCollisionWorld& world,
                         const std::vector<btVector3>& starts) {
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const btVector3& s = starts[i++ & (kRays - 1)];
        const btVector3 to = s - btVector3(0, kRayLength, 0);
        btCollisionWorld::ClosestRayResultCallback cb(s, to);
        world.rayTest(s, to, cb);
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
    return hits;
}

// Where the other bodies of a ray benchmark sit: a row high above the ground, out of
// every ray's way.
btVector3 bystanderAt(int i) { return {float(i % 500) * 1.5f, 500 + float(i / 500) * 1.5f, -50}; }

// Arg: bodies elsewhere in the world. A query must cost the same whatever the world holds.
void BM_RaycastTerrain_Physics(benchmark::State& state) {
    TerrainScene scene;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& o = scene.rt.world().createObject("Crate");
        const btVector3 at = bystanderAt(i);
        o.transform().setPosition({at.x(), at.y(), at.z()});
        o.addComponent<BoxCollider>();
        o.addComponent<RigidBody>().useGravity = false;
    }
    const auto starts = rayStarts();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const btVector3& s = starts[i++ & (kRays - 1)];
        RaycastHit hit;
        hits += Physics::raycast({s.x(), s.y(), s.z()}, Vec3::down(), hit, kRayLength);
        benchmark::DoNotOptimize(hit);
    }
    if (hits != static_cast<std::size_t>(state.iterations())) state.SkipWithError("a ray missed");
}
BENCHMARK(BM_RaycastTerrain_Physics)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000);

// The same ground, bystanders and rays in a bare Bullet world: the heights of our terrain
// in a height field placed the same way, cast with rayTest and ClosestRayResultCallback.
void BM_RaycastTerrain_BareBullet(benchmark::State& state) {
    TerrainScene scene;
    const TerrainGrid& g = scene.terrain->grid();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    BareHeightField field(g, {0, 0, 0}, true);
    world.addCollisionObject(&field.object);
    btBoxShape crate(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<std::unique_ptr<btCollisionObject>> bystanders;
    for (int i = 0; i < state.range(0); ++i) {
        bystanders.push_back(std::make_unique<btCollisionObject>());
        bystanders.back()->setCollisionShape(&crate);
        bystanders.back()->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), bystanderAt(i)));
        world.addCollisionObject(bystanders.back().get());
    }
    const auto starts = rayStarts();
    const std::size_t hits = castBareRays(state, world, starts);
    for (auto& b : bystanders) world.removeCollisionObject(b.get());
    world.removeCollisionObject(&field.object);
    if (hits != static_cast<std::size_t>(state.iterations())) state.SkipWithError("a ray missed");
}
BENCHMARK(BM_RaycastTerrain_BareBullet)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000);

// Arg bodies over the terrain (as vehicles or animals moved by game code) that each move a
// little and cast one ray down to the ground from under themselves, every frame. One
// iteration is one frame of all of them.
constexpr float kMoverStep = 6;  // metres between movers on their grid
constexpr float kMoverHeight = kTop + 10;

btVector3 moverAt(int i, int frame) {
    const int side = 40;
    const float turn = float(frame % 360) * 0.0174533f + float(i);
    return {20 + float(i % side) * kMoverStep + 2 * std::cos(turn), kMoverHeight,
            20 + float(i / side) * kMoverStep + 2 * std::sin(turn)};
}

void BM_MoveAndRay_Physics(benchmark::State& state) {
    TerrainScene scene;
    std::vector<Transform*> movers;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& o = scene.rt.world().createObject("Mover");
        const btVector3 at = moverAt(i, 0);
        o.transform().setPosition({at.x(), at.y(), at.z()});
        o.addComponent<BoxCollider>();
        o.addComponent<RigidBody>().isKinematic = true;
        movers.push_back(&o.transform());
    }
    scene.rt.service<PhysicsWorld>()->step(0.02f);
    int frame = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const btVector3 at = moverAt(int(i), frame);
            movers[i]->setPosition({at.x(), at.y(), at.z()});
            RaycastHit hit;
            hits += Physics::raycast({at.x(), at.y() - 1, at.z()}, Vec3::down(), hit, kRayLength);
            benchmark::DoNotOptimize(hit);
        }
    }
    if (hits != static_cast<std::size_t>(state.iterations()) * movers.size())
        state.SkipWithError("a ray missed");
}
BENCHMARK(BM_MoveAndRay_Physics)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same in bare Bullet: kinematic bodies placed with setWorldTransform, their boxes
// brought up to date (without it a ray would not see a body where it is now), then rayTest.
void BM_MoveAndRay_BareBullet(benchmark::State& state) {
    TerrainScene scene;
    const TerrainGrid& g = scene.terrain->grid();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    BareHeightField field(g, {0, 0, 0}, true);
    world.addCollisionObject(&field.object);
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<std::unique_ptr<btRigidBody>> movers;
    for (int i = 0; i < state.range(0); ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &box);
        info.m_startWorldTransform.setOrigin(moverAt(i, 0));
        movers.push_back(std::make_unique<btRigidBody>(info));
        movers.back()->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        movers.back()->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(movers.back().get());
    }
    int frame = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const btVector3 at = moverAt(int(i), frame);
            movers[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
            world.updateSingleAabb(movers[i].get());
            const btVector3 from = at - btVector3(0, 1, 0);
            const btVector3 to = from - btVector3(0, kRayLength, 0);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world.rayTest(from, to, cb);
            hits += cb.hasHit();
            benchmark::DoNotOptimize(cb.m_hitPointWorld);
        }
    }
    for (auto& m : movers) world.removeRigidBody(m.get());
    world.removeCollisionObject(&field.object);
    if (hits != static_cast<std::size_t>(state.iterations()) * movers.size())
        state.SkipWithError("a ray missed");
}
BENCHMARK(BM_MoveAndRay_BareBullet)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Rays straight down onto 100 static crates of 4 m on a grid, a third of them turned,
// through Physics::raycast (exact hits on boxes) and through bare Bullet's rayTest (its
// approximate convex cast).
constexpr int kCrates = 10;  // per side
constexpr float kCrateStep = 6;

btTransform cratePose(int i) {
    const float x = float(i % kCrates) * kCrateStep, z = float(i / kCrates) * kCrateStep;
    return btTransform(btQuaternion(btVector3(0, 1, 0), i % 3 == 0 ? 0.5f : 0.0f),
                       btVector3(x, 2, z));
}

std::vector<btVector3> crateRayStarts() {
    std::vector<btVector3> out;
    std::uint32_t s = 7;
    for (int i = 0; i < kRays; ++i) {
        s = s * 1664525u + 1013904223u;
        const int crate = int(s >> 8) % (kCrates * kCrates);
        s = s * 1664525u + 1013904223u;
        const float dx = float(s >> 8) / 16777216.0f * 2.4f - 1.2f;
        s = s * 1664525u + 1013904223u;
        const float dz = float(s >> 8) / 16777216.0f * 2.4f - 1.2f;
        out.push_back(cratePose(crate).getOrigin() + btVector3(dx, 20, dz));
    }
    return out;
}

void BM_RaycastCrates_Physics(benchmark::State& state) {
    Runtime rt{quiet()};
    registerPhysicsTypes();
    installPhysicsServices(rt);
    for (int i = 0; i < kCrates * kCrates; ++i) {
        SceneObject& o = rt.world().createObject("Crate");
        const btTransform pose = cratePose(i);
        const btVector3& at = pose.getOrigin();
        const btQuaternion turn = pose.getRotation();
        o.transform().setPosition({at.x(), at.y(), at.z()});
        o.transform().setRotation({turn.x(), turn.y(), turn.z(), turn.w()});
        o.addComponent<BoxCollider>().setSize({4, 4, 4});
    }
    const auto starts = crateRayStarts();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const btVector3& s = starts[i++ & (kRays - 1)];
        RaycastHit hit;
        hits += Physics::raycast({s.x(), s.y(), s.z()}, Vec3::down(), hit, kRayLength);
        benchmark::DoNotOptimize(hit);
    }
    if (hits != static_cast<std::size_t>(state.iterations())) state.SkipWithError("a ray missed");
}
BENCHMARK(BM_RaycastCrates_Physics);

void BM_RaycastCrates_BareBullet(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    btBoxShape crate(btVector3(2, 2, 2));
    std::vector<std::unique_ptr<btCollisionObject>> crates;
    for (int i = 0; i < kCrates * kCrates; ++i) {
        crates.push_back(std::make_unique<btCollisionObject>());
        crates.back()->setCollisionShape(&crate);
        crates.back()->setWorldTransform(cratePose(i));
        world.addCollisionObject(crates.back().get());
    }
    const auto starts = crateRayStarts();
    const std::size_t hits = castBareRays(state, world, starts);
    for (auto& c : crates) world.removeCollisionObject(c.get());
    if (hits != static_cast<std::size_t>(state.iterations())) state.SkipWithError("a ray missed");
}
BENCHMARK(BM_RaycastCrates_BareBullet);

// 100 one-metre boxes on gently rolling ground, settled for 5 s. First arg 0: as
// they are (asleep, as resting things are two seconds after they stop); 1: woken
// before every step, the worst case. Second arg: metres between height samples
// (each box meets the triangles under it, about 8 at 1 m and 2 to 8 at 2 m).
void BM_Step100BoxesOnTerrain(benchmark::State& state) {
    const float spacing = static_cast<float>(state.range(1));
    TerrainScene scene(0.02f, kSide * spacing);
    PhysicsWorld& physics = *scene.rt.service<PhysicsWorld>();
    std::vector<RigidBody*> boxes;
    for (int i = 0; i < 100; ++i) {
        const float x = 200 + float(i % 10) * 3, z = 200 + float(i / 10) * 3;
        SceneObject& o = scene.rt.world().createObject("Box");
        o.transform().setPosition({x, scene.terrain->sampleHeight({x, 0, z}) + 0.6f, z});
        o.addComponent<BoxCollider>();
        auto& rb = o.addComponent<RigidBody>();
        rb.mass = 10;
        boxes.push_back(&rb);
    }
    for (int i = 0; i < 250; ++i) physics.step(0.02f);
    const bool keepAwake = state.range(0) != 0;
    for (auto _ : state) {
        if (keepAwake) {
            state.PauseTiming();
            for (RigidBody* b : boxes) b->wakeUp();
            state.ResumeTiming();
        }
        physics.step(0.02f);
    }
    int asleep = 0;
    for (RigidBody* b : boxes) asleep += b->isSleeping();
    state.counters["asleep"] = asleep;
}
BENCHMARK(BM_Step100BoxesOnTerrain)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Unit(benchmark::kMicrosecond);

// The awake case in bare Bullet for reference: plain box bodies on a height field of
// the same heights, never deactivated, default world settings.
void BM_Step100BoxesOnTerrain_BareBullet(benchmark::State& state) {
    const float spacing = static_cast<float>(state.range(0));
    TerrainScene scene(0.02f, kSide * spacing);
    const TerrainGrid& g = scene.terrain->grid();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    BareHeightField field(g, {0, 0, 0}, false);
    world.addCollisionObject(&field.object, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    btVector3 inertia;
    box.calculateLocalInertia(10, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < 100; ++i) {
        const float x = 200 + float(i % 10) * 3, z = 200 + float(i / 10) * 3;
        btRigidBody::btRigidBodyConstructionInfo info(10, nullptr, &box, inertia);
        info.m_startWorldTransform.setOrigin(
            btVector3(x, scene.terrain->sampleHeight({x, 0, z}) + 0.6f, z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(bodies.back().get());
    }
    for (int i = 0; i < 250; ++i) world.stepSimulation(0.02f, 0, 0.02f);
    for (auto _ : state) world.stepSimulation(0.02f, 0, 0.02f);
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&field.object);
}
BENCHMARK(BM_Step100BoxesOnTerrain_BareBullet)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One body in empty space, moving so that it never sleeps.
struct OneBody {
    Runtime rt{quiet()};
    OneBody() {
        registerPhysicsTypes();
        installPhysicsServices(rt);
        SceneObject& o = rt.world().createObject("Probe");
        o.addComponent<SphereCollider>();
        auto& rb = o.addComponent<RigidBody>();
        rb.useGravity = false;
        rb.angularDrag = 0;
        rb.setVelocity({1, 0, 0});
        rt.tick(0.02);
    }
};

void BM_FixedStepOneBody_Service(benchmark::State& state) {
    OneBody scene;
    PhysicsWorld& physics = *scene.rt.service<PhysicsWorld>();
    for (auto _ : state) physics.fixedStep(scene.rt, 0.02f);
}
BENCHMARK(BM_FixedStepOneBody_Service);

void BM_FixedStepOneBody_RuntimeTick(benchmark::State& state) {
    OneBody scene;
    for (auto _ : state) scene.rt.tick(0.02);
}
BENCHMARK(BM_FixedStepOneBody_RuntimeTick);

}  // namespace

BENCHMARK_MAIN();
