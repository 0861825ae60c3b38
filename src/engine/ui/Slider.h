#pragma once
// A value between a minimum and a maximum that the pointer sets by pressing and
// dragging along the slider's rect: health bars, the zoom slider, volume.
//
// The value never leaves [minValue, maxValue] (and is whole when wholeNumbers is on).
// Scene files give minValue, maxValue and value as plain fields in any order; they are
// settled together when the slider wakes (or is first read), so a file value of 150 with
// a maximum of 100 reads 100. A file whose minValue is above its maxValue is reported and
// read with the two swapped. In code the last bound set wins: setMinValue above the
// maximum raises the maximum to it, and setMaxValue below the minimum lowers the minimum.

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    // Stretched along the direction to the value, so a backend draws the bar filled.
    engine::Ref<RectTransform> fillRect;
    // Pinned along the direction at the value.
    engine::Ref<RectTransform> handleRect;
    // Fires with the new value whenever the stored value changes, except through
    // setValueWithoutNotify.
    engine::EventFloat onValueChanged;

    float value() const;
    float minValue() const;
    float maxValue() const;
    bool wholeNumbers() const { return wholeNumbers_; }
    SliderDirection direction() const { return direction_; }
    // Where the value lies between min and max, 0 to 1; 0 when min equals max.
    float normalizedValue() const;

    // Each clamps (and rounds) the value; a non-finite number is reported and ignored.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    void setNormalizedValue(float n);
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);
    void setDirection(SliderDirection d);

    // Moves the fill and handle rects to the value; the setters do this themselves, call
    // it after assigning fillRect or handleRect in code.
    void updateVisuals();

    void awake() override;

    static void reflect(Reflector<Slider>& r);

protected:
    void onPointerDown(Vec2 screenPos) override;
    void onPointerDrag(Vec2 screenPos) override;

private:
    void settle();
    float constrain(float v) const;
    void store(float v, bool notify);
    void reclamp();
    float normalizedAt(Vec2 screenPos) const;

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    // The file's values have been checked and clamped; until then reads clamp on the fly.
    bool settled_ = false;
};

}  // namespace engine::ui
