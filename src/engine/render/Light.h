#pragma once
// A light the backend shades with: the sun (Directional, along the transform's +z),
// a lamp (Point) or a torch beam (Spot, a cone along +z).

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class Reflector;

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;      // metres; Point and Spot only
    float spotAngle = 30;  // full cone angle in degrees; Spot only

    static void reflect(Reflector<Light>& r);
};

}  // namespace engine
