/*
 * Runs a short timed scene and logs what happens in it. When the director starts, it schedules a
 * midpoint report and the ending, and launches a routine that drops crates between frames while
 * the spinner turns on its own. The component types must be registered before a scene that names
 * them is loaded.
 */
#include "app/DemoScript.h"

#include "engine/core/Format.h"
#include "engine/io/Reflect.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace app {

using engine::formatGeneral;
using engine::formatInt;
using engine::Log;

namespace {
std::string vecText(engine::Vec3 v) {
    return "(" + formatGeneral(v.x) + ", " + formatGeneral(v.y) + ", " + formatGeneral(v.z) + ")";
}
}  // namespace

void DemoSpinner::update() {
    // Scaling by frame time keeps the turn rate independent of frame rate: 90 degrees per second
    // at 1/60 s is 1.5 degrees a frame.
    transform().rotate(engine::Vec3(0, degreesPerSecond * engine::Time::deltaTime(), 0));
}

void DemoSpinner::reflect(engine::Reflector<DemoSpinner>& r) {
    r.field("degreesPerSecond", &DemoSpinner::degreesPerSecond);
}

void DemoDirector::start() {
    Log::write(greeting + " from the demo scene: " +
               formatInt(static_cast<long long>(world().objects().size())) + " objects loaded");
    // These strings must match the method names registered in reflect().
    invoke("halfway", runSeconds / 2);
    invoke("finish", runSeconds);
    startRoutine(dropCrates());
}

engine::Routine DemoDirector::dropCrates() {
    for (int i = 1; i <= crates; ++i) {
        co_await engine::waitSeconds(0.25f);
        // Checked after each wait, so an unset prefab ends the routine without dropping anything.
        if (!crate) co_return;
        // Crates line up along x, two units apart: the first at x = 2, the second at x = 4.
        engine::SceneObject& c =
            engine::instantiate(crate, engine::Vec3(2.0f * i, 1, 0), engine::Quat::identity());
        Log::write("Crate " + formatInt(i) + " dropped at " + vecText(c.transform().position()));
    }
}

void DemoDirector::halfway() {
    if (!spinner) return;
    const float heading = spinner->transform().eulerAngles().y;
    Log::write("Spinner heading " + engine::formatFixed(heading, 0) + " degrees at " +
               engine::formatFixed(engine::Time::time(), 2) + " s");
}

void DemoDirector::finish() {
    Log::write("Demo finished after " +
               formatInt(static_cast<long long>(engine::Time::frameCount())) + " frames");
    if (auto* p = engine::Platform::current()) p->quit(0);
}

void DemoDirector::reflect(engine::Reflector<DemoDirector>& r) {
    r.field("greeting", &DemoDirector::greeting)
        .field("crates", &DemoDirector::crates)
        .field("runSeconds", &DemoDirector::runSeconds)
        .field("spinner", &DemoDirector::spinner)
        .field("crate", &DemoDirector::crate)
        .method("halfway", &DemoDirector::halfway)
        .method("finish", &DemoDirector::finish);
}

void registerDemoTypes() {
    // The static initialiser runs once, so repeated calls register nothing twice.
    static const bool done = [] {
        engine::registerComponent<DemoSpinner>("DemoSpinner");
        engine::registerComponent<DemoDirector>("DemoDirector");
        return true;
    }();
    (void)done;
}

}  // namespace app
