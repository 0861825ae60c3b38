/*
 * Ties the names used in scene files to the helicopter's component classes, in one call that works
 * through the list a single time. The classes come from several namespaces, but the registered
 * names carry none, so they share one flat set.
 */
#include "heli/HeliModule.h"

#include "engine/io/Reflect.h"
#include "heli/ChaseCamera.h"
#include "heli/CrashDetector.h"
#include "heli/CrashPanel.h"
#include "heli/EngineController.h"
#include "heli/EngineKeys.h"
#include "heli/EngineSound.h"
#include "heli/FlightControlsPhysicsController.h"
#include "heli/FlightControlsPositionController.h"
#include "heli/FlightPlan.h"
#include "heli/FlightReadout.h"
#include "heli/FuelController.h"
#include "heli/HelicopterSetup.h"
#include "heli/RigidBodyController.h"
#include "heli/RotorDust.h"
#include "heli/RotorRotator.h"
#include "heli/RotorSound.h"
#include "heli/Skids.h"
#include "heli/SoundController.h"
#include "heli/StabilityAssist.h"
#include "heli/TawsRenderTarget.h"

void registerHeliTypes() {
    // The initialiser of a static local runs on the first call only, and C++ makes other threads
    // wait until it has finished. Later calls find `done` set and skip the list. Should a
    // registration throw, the static stays uninitialised and the next call starts again from the
    // top.
    static const bool done = [] {
        namespace ids = Kestrel::ObjectIdentifiers;
        namespace sim = Kestrel::HelicopterSimulation;
        // The string is what scene files refer to, so renaming a class leaves scenes working as
        // long as its string stays the same.
        engine::registerComponent<Kestrel::HelicopterSetup>("HelicopterSetup");
        engine::registerComponent<ids::EngineSound>("EngineSound");
        engine::registerComponent<ids::RotorSound>("RotorSound");
        engine::registerComponent<ids::FlightPlan>("FlightPlan");
        engine::registerComponent<ids::TawsRenderTarget>("TawsRenderTarget");
        engine::registerComponent<sim::EngineController>("EngineController");
        engine::registerComponent<sim::FuelController>("FuelController");
        engine::registerComponent<sim::FlightControlsPositionController>(
            "FlightControlsPositionController");
        engine::registerComponent<sim::FlightControlsPhysicsController>(
            "FlightControlsPhysicsController");
        engine::registerComponent<sim::RigidBodyController>("RigidBodyController");
        engine::registerComponent<sim::RotorRotator>("RotorRotator");
        engine::registerComponent<sim::SoundController>("SoundController");
        engine::registerComponent<sim::EngineKeys>("EngineKeys");
        engine::registerComponent<sim::StabilityAssist>("StabilityAssist");
        engine::registerComponent<sim::Skids>("Skids");
        engine::registerComponent<sim::CrashDetector>("CrashDetector");
        // These last four classes live in the global namespace.
        engine::registerComponent<ChaseCamera>("ChaseCamera");
        engine::registerComponent<CrashPanel>("CrashPanel");
        engine::registerComponent<FlightReadout>("FlightReadout");
        engine::registerComponent<RotorDust>("RotorDust");
        return true;
    }();
    (void)done;
}
