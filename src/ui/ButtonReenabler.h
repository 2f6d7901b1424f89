#pragma once
// Makes a button interactable again whenever its object becomes active (a button switched
// off while its window was shown comes back with the window).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace Tamsel {

class ButtonReenabler : public engine::Behaviour {
public:
    // Unset: the button on this object.
    engine::Ref<engine::Button> button;

    void OnEnable() override;
};

}  // namespace Tamsel
