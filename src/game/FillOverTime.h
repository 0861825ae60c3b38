#pragma once
// Fills a filled image from empty to full over a fixed time from when it is shown: the
// splash's and the loading overlay's progress bars, which run as long as the wait they show.

#include "engine/scene/Component.h"

namespace engine {
template <class T>
class Reflector;
}

class FillOverTime : public engine::Component {
public:
    float seconds = 1;

    void onEnable() override;
    void update() override;

    static void reflect(engine::Reflector<FillOverTime>& r);

private:
    float elapsed_ = 0;
};
