#pragma once
// The pilot's controls. Every frame the four named input axes become smoothed control
// positions (collective +1 full up, cyclic X +1 stick right, cyclic Y +1 stick forward,
// pedals +1 right pedal), which the rotor model flies with, and the cockpit's pedal,
// stick and lever models are turned to match. The models are decoration only: the
// positions are computed with or without them. A stability assist may add its own term
// to each position; the rotor model flies with the sum, the models show the pilot's part.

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
    // What a stability assist adds to each position, kept apart so that switching it off
    // leaves the pilot's controls exactly where they were; all 0 without one.
    float collectiveAssist = 0;
    float cyclicXAssist = 0;
    float cyclicYAssist = 0;
    float pedalsAssist = 0;

    // Per second: how fast a position follows its axis.
    static constexpr float cControlsDamping = 5;

    void start() override;
    void update() override;

    // The positions the rotor flies with: the pilot's plus the assist's.
    float collectivePos() const { return collectivePosition + collectiveAssist; }
    float cyclicXPos() const { return cyclicXPosition + cyclicXAssist; }
    float cyclicYPos() const { return cyclicYPosition + cyclicYAssist; }
    float pedalsPos() const { return pedalsPosition + pedalsAssist; }

    static void reflect(engine::Reflector<FlightControlsPositionController>& r);
};

}  // namespace Kestrel::HelicopterSimulation
