// The input axes file (assets/input.json): read and checked and, when taken, run for a few
// frames with every kind of source moving, so that the numbers it accepted are used.

#include <initializer_list>

#include "FuzzSupport.h"
#include "engine/input/InputState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::InputState input;
    auto loaded = input.loadAxes(fuzz::asText(data, size), "assets/input.json");
    (void)loaded;
    engine::InputFeed feed = input.feed();
    for (int frame = 0; frame < 3; ++frame) {
        // Keys held on the first frames and let go on the last, so axes rise and return.
        const bool held = frame < 2;
        for (const engine::AxisDef& axis : input.axes())
            for (const engine::AxisSource& source : axis.sources) {
                for (const auto* keys : {&source.positive, &source.negative})
                    for (engine::KeyCode k : *keys) {
                        if (held)
                            feed.keyDown(k);
                        else
                            feed.keyUp(k);
                    }
                if (!source.stickName.empty()) feed.stick(source.stickName, {0.5f, -1.0f});
            }
        feed.mouseDelta({12.5f, -7.0f});
        feed.gamepadAxis("leftx", 0.8f);
        feed.gamepadAxis("righty", -0.6f);
        feed.gamepadAxis("righttrigger", 1.0f);
        input.beginFrame(1.0f / 60.0f);
        for (const engine::AxisDef& axis : input.axes()) {
            volatile float value = input.getAxis(axis.name);
            volatile float raw = input.getAxisRaw(axis.name);
            (void)value;
            (void)raw;
        }
        input.endFrame();
    }
    return 0;
}
