#pragma once
// A value between a minimum and a maximum, shown by stretching the fill rectangle and
// placing the handle along the slider's rectangle. While interactable a touch sets the value
// where it presses and drags. A slider whose range is empty (maximum equal to minimum)
// shows empty instead of dividing by zero.

#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    // Raised with the new value when it changes.
    UIFloatEvent onValueChanged;

    float value() const { return valueValue; }
    // Clamped to the range (and rounded with whole numbers).
    void SetValue(float v);
    // Sets the value without raising onValueChanged.
    void SetValueWithoutNotify(float v);
    // 0..1 along the range; 0 for an empty range.
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    // Places the fill and the handle for the current value.
    void UpdateVisuals();

    void OnUIPointerDown(PointerEventData& e) override;
    void OnUIDrag(PointerEventData& e) override;
    void OnEnable() override;

    float valueValue = 0.0f;

private:
    float ClampValue(float v) const;
    void SetFromPointer(const PointerEventData& e);
};

}  // namespace engine
