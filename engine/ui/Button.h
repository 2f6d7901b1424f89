#pragma once
// A control that fires onClick when a touch that began on it ends on it, while interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent onClick;

    void OnUIPointerClick(PointerEventData& e) override;
    // What a click does, for code that presses the button itself.
    void Press();
};

}  // namespace engine
