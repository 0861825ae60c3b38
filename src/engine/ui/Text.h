#pragma once
// A line or block of text in a rect: scores, prompts, the altimeter readout.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    std::string text;
    // Pixels at canvas scale 1; scene values below 1 are reported and raised to 1 on awake.
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    // A dark copy a little below and right, so a title reads over a busy picture.
    bool shadow = false;

    void awake() override;

    static void reflect(Reflector<Text>& r);
};

}  // namespace engine::ui
