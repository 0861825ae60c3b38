#pragma once
// Turns its object about the world's up axis at a steady rate: the slow camera sweep
// behind the title menu.

#include "engine/scene/Component.h"

namespace engine {
template <class T>
class Reflector;
}

class Turntable : public engine::Component {
public:
    // Positive turns clockwise seen from above.
    float degreesPerSecond = 3;

    void update() override;

    static void reflect(engine::Reflector<Turntable>& r);
};
