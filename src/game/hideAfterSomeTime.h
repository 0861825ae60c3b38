#pragma once
// Takes its own object out of the scene a while after it starts (hints, intro titles).

#include "engine/scene/Component.h"

namespace engine {
template <class T>
class Reflector;
}

class hideAfterSomeTime : public engine::Component {
public:
    // Seconds of scaled time from start until the object is hidden.
    float hideTimer = 0;

    void start() override;
    // Deactivates this component's object.
    void Hide();

    static void reflect(engine::Reflector<hideAfterSomeTime>& r);
};
