#pragma once
// The pilot's controls. Every frame the four named input axes become smoothed control
// positions (collective +1 full up, cyclic X +1 stick right, cyclic Y +1 stick forward,
// pedals +1 right pedal), which the rotor model flies with, and the cockpit's pedal,
// stick and lever models are turned to match. The models are decoration only: the
// positions are computed with or without them.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
class Transform;
}  // namespace engine

namespace Kestrel::HelicopterSimulation {

class FlightControlsPositionController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> leftPedals;
    std::vector<engine::Ref<engine::Transform>> rightPedals;
    std::vector<engine::Ref<engine::Transform>> cyclicSticks;
    std::vector<engine::Ref<engine::Transform>> collectiveLevers;
    // Degrees of model deflection at full travel.
    float maximumCyclicXRotation = 5;
    float maximumCyclicYRotation = 5;
    float maximumCollectiveRotation = 7;
    float maximumPedalsRotation = 30;
    // Input axis names.
    std::string collectiveAxis = "Collective";
    std::string cyclicXAxis = "Cyclic X";
    std::string cyclicYAxis = "Cyclic Y";
    std::string pedalsAxis = "Pedals";

    // State. Positions follow the axes and are not clamped; deflections are, in degrees.
    float pedalsPosition = 0;
    float cyclicXPosition = 0;
    float cyclicYPosition = 0;
    float collectivePosition = 0;
    float pedalsRotation = 0;
    float cyclicXRotation = 0;
    float cyclicYRotation = 0;
    float collectiveRotation = 0;

    // Per second: how fast a position follows its axis.
    static constexpr float cControlsDamping = 5;

    void start() override;
    void update() override;

    float collectivePos() const { return collectivePosition; }
    float cyclicXPos() const { return cyclicXPosition; }
    float cyclicYPos() const { return cyclicYPosition; }
    float pedalsPos() const { return pedalsPosition; }

    static void reflect(engine::Reflector<FlightControlsPositionController>& r);
};

}  // namespace Kestrel::HelicopterSimulation
