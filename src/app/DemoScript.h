#pragma once
// The demo scene's behaviours: a tiny scripted scene that shows the engine's
// pieces working together headless (loading, fields, references, a prefab, a
// delayed call and a waiting routine) and then ends the run.

#include <string>

#include "engine/io/Prefab.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

namespace app {

// Turns its object about the vertical axis.
class DemoSpinner : public engine::Component {
public:
    float degreesPerSecond = 90;

    void update() override;
    static void reflect(engine::Reflector<DemoSpinner>& r);
};

// Runs the demo: greets, drops crates from a prefab, reports the spinner, quits.
class DemoDirector : public engine::Component {
public:
    std::string greeting = "Hello";
    int crates = 2;
    float runSeconds = 2;
    engine::Ref<DemoSpinner> spinner;
    engine::Prefab crate;

    void start() override;
    void halfway();
    void finish();
    static void reflect(engine::Reflector<DemoDirector>& r);

private:
    engine::Routine dropCrates();
};

void registerDemoTypes();

}  // namespace app
