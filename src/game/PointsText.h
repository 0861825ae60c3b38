#pragma once
// Shows the player's saved points on a text of the same object ("1250 points").

#include "engine/scene/Component.h"

namespace engine {
template <class T>
class Reflector;
}

class PointsText : public engine::Component {
public:
    void update() override;

    static void reflect(engine::Reflector<PointsText>& r);

private:
    int shown_ = -1;
};
