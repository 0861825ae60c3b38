/*
 * Turns each lifecycle callback into a text entry of the form label.hook, appended to one list
 * that tests clear and read back. Since all instances write to the same list, entries from several
 * components keep their relative order, and the label tells them apart.
 */
#pragma once
// A component that writes every hook it gets into a shared journal, to check
// the order the frame loop calls things in.

#include <string>
#include <vector>

#include "engine/io/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Time.h"

namespace testing_support {

// The inline function has a single static list across all translation units, and it outlives each
// test.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Component {
public:
    std::string label = "r";

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onGUI() override { note("onGUI"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void ping() { note("ping"); }

    void note(const std::string& what) { journal().push_back(label + "." + what); }

    static void reflect(engine::Reflector<Recorder>& r) {
        r.field("label", &Recorder::label).method("ping", &Recorder::ping);
    }
    static void registerType() {
        // The static's initializer runs once per process, so repeated calls register the type a
        // single time.
        static bool done = (engine::registerComponent<Recorder>("Recorder"), true);
        (void)done;
    }
};

}  // namespace testing_support
