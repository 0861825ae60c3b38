/*
 * Checks that the rotor transforms turn at rates set by the rotor speed, and that two looping
 * sounds take their pitch and volume from the rotor and engine speeds. Each test builds its
 * helicopter with makeRotorHeli and then runs at least one world step before it measures anything.
 * Tests of behaviour over time keep stepping the whole world. Tests of the sound formulas write a
 * speed straight into a component and call the sound controller's fixedUpdate, so nothing else
 * moves that speed before the check.
 */
#include <string>
#include <vector>

#include "HeliFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Quat.h"
#include "engine/scene/Transform.h"
#include "heli/EngineSound.h"
#include "heli/RotorRotator.h"
#include "heli/RotorSound.h"
#include "heli/SoundController.h"

namespace heli_test {
namespace {

using Kestrel::HelicopterSimulation::RotorRotator;
using Kestrel::HelicopterSimulation::SoundController;

class RotorRotatorTest : public HeliFixture {
protected:
    // The sound controller is handed no sources here; it has to find them through their marker
    // components. With false, engineSource stays null and must not be dereferenced.
    void makeRotorHeli(bool withEngineSound = true) {
        makeHeli({tank(500, 500)});
        engine::SceneObject& o = *world().find("Heli");
        rotator = &o.addComponent<RotorRotator>();
        mainRotor = &world().createObject("Main", &o.transform()).transform();
        tailRotor = &world().createObject("Tail", &o.transform()).transform();
        rotator->mainRotor = mainRotor;
        rotator->tailRotor = tailRotor;
        rotorSource = &addSound<Kestrel::ObjectIdentifiers::RotorSound>("RotorNoise");
        if (withEngineSound)
            engineSource = &addSound<Kestrel::ObjectIdentifiers::EngineSound>("EngineNoise");
        sounds = &o.addComponent<SoundController>();
    }

    template <class Marker>
    engine::AudioSource& addSound(const char* name) {
        engine::SceneObject& s = world().createObject(name, &world().find("Heli")->transform());
        s.addComponent<Marker>();
        auto& source = s.addComponent<engine::AudioSource>();
        source.clip = engine::AudioClip::find("rotor");
        // With this off, a source that is playing after the first step was started by other code,
        // not by its own awake.
        source.playOnAwake = false;
        source.loop = true;
        return source;
    }

    RotorRotator* rotator = nullptr;
    SoundController* sounds = nullptr;
    engine::Transform* mainRotor = nullptr;
    engine::Transform* tailRotor = nullptr;
    engine::AudioSource* rotorSource = nullptr;
    engine::AudioSource* engineSource = nullptr;
};

TEST_F(RotorRotatorTest, AtFullSpeedTheRotorsTurnAtTheirRatesAndTheRotorIsLoud) {
    makeRotorHeli();
    fixedSteps(1, 0.02f);
    // Both sources play from the start, silent.
    EXPECT_TRUE(rotorSource->isPlaying());
    EXPECT_TRUE(engineSource->isPlaying());
    // Exact zero is expected because the volume stays at zero up to 40 % rotor speed.
    EXPECT_FLOAT_EQ(rotorSource->volume(), 0);

    fixedSteps(1500, 0.02f);  // 30 s: engine and rotor at 100 %
    EXPECT_NEAR(rotator->getRotorSpeed(), 100, 0.01);
    EXPECT_NEAR(rotorSource->pitch, 1, 1e-3);
    EXPECT_NEAR(rotorSource->volume(), 1, 1e-3);

    // The inverse of the old rotation times the new one leaves one step's turn in the rotor's own
    // axes, whatever angle had built up. 20 degrees in 0.02 s is 1000 degrees per second for the
    // main rotor, and 10 is 500 for the tail.
    const engine::Quat main0 = mainRotor->localRotation(), tail0 = tailRotor->localRotation();
    fixedSteps(1, 0.02f);
    const engine::Quat mainTurn = engine::Quat::inverse(main0) * mainRotor->localRotation();
    const engine::Quat tailTurn = engine::Quat::inverse(tail0) * tailRotor->localRotation();
    EXPECT_LT(engine::Quat::angle(mainTurn, engine::Quat::euler({0, -20, 0})), 0.01f);
    EXPECT_LT(engine::Quat::angle(tailTurn, engine::Quat::euler({-10, 0, 0})), 0.01f);
}

TEST_F(RotorRotatorTest, RotorSoundIsSilentUpTo40PercentAndFullAt100) {
    makeRotorHeli();
    fixedSteps(1, 0.02f);
    struct Case {
        float rotorSpeed, volume;
    };
    // Volume is linear between the two ends: 70 gives (70 - 40) / 60 = 0.5.
    for (const Case c : {Case{0, 0}, Case{40, 0}, Case{70, 0.5f}, Case{100, 1}}) {
        SCOPED_TRACE(c.rotorSpeed);
        rotator->actualRotorSpeed = c.rotorSpeed;
        sounds->fixedUpdate();
        EXPECT_NEAR(rotorSource->volume(), c.volume, 1e-4);
        EXPECT_NEAR(rotorSource->pitch, c.rotorSpeed / 100, 1e-6);
    }
}

TEST_F(RotorRotatorTest, EngineSoundRisesAtOnePerSecondAndFallsFiveTimesSlower) {
    makeRotorHeli();
    fixedSteps(1, 0.02f);
    struct Case {
        float heard, engine, expected;
    };
    const std::vector<Case> cases = {
        {0, 100, 2},         // 100 x 0.02
        {50, 0, 49.8f},      // 50 - 50 x 0.004
        {50, 0.05f, 49.8f},  // below 0.1 % counts as stopped
        {50, 40, 49.96f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Set anew for each case, so no case starts from the previous result.
        sounds->heardEngineSpeed = c.heard;
        eng->actualEngineSpeed = c.engine;
        sounds->fixedUpdate();
        // The tolerance is tight enough to tell the 0.05 case apart: chasing 0.05 instead of zero
        // would give 49.8002.
        EXPECT_NEAR(sounds->heardEngineSpeed, c.expected, 1e-4);
        // Pitch runs from 0.5 at standstill to 1 at full speed, so a heard speed of 2 gives 0.51
        // with volume 0.02.
        EXPECT_NEAR(engineSource->pitch, c.expected / 100 * 0.5f + 0.5f, 1e-5);
        EXPECT_NEAR(engineSource->volume(), c.expected / 100, 1e-5);
    }
}

TEST_F(RotorRotatorTest, AStoppedEngineLeavesTheRotorCoastingForTensOfSeconds) {
    makeRotorHeli();
    // Starting both at full speed skips the spin-up.
    rotator->actualRotorSpeed = 100;
    eng->actualEngineSpeed = 100;
    fixedSteps(1, 0.02f);
    eng->stopEngine();
    fixedSteps(1, 0.02f);
    const float before = rotator->getRotorSpeed();
    fixedSteps(1, 0.02f);
    // Coasting: 0.1 per second of the gap to the engine speed.
    EXPECT_NEAR(rotator->getRotorSpeed(), before + (eng->actualEngineSpeed - before) * 0.1f * 0.02f,
                1e-3);
    fixedSteps(500, 0.02f);  // 10 s later
    // Even against an engine already at zero, 500 steps that each keep 0.998 of the speed leave
    // about 37 of 100.
    EXPECT_GT(rotator->getRotorSpeed(), 30);
}

TEST_F(RotorRotatorTest, WithoutAnEngineSoundMarkerTheRotorSoundStillWorks) {
    makeRotorHeli(false);
    // These 4 s must carry the rotor past 40 %, or its volume would still be zero.
    fixedSteps(200, 0.02f);
    EXPECT_FALSE(sounds->engineSound);
    EXPECT_EQ(sounds->rotorSound.get(), rotorSource);
    EXPECT_GT(rotorSource->volume(), 0);
}

}  // namespace
}  // namespace heli_test
