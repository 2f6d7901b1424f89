#pragma once
// A one-time tip that a result page or panel shows after its count, when a progress key has
// been achieved and the tip itself is not done yet.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Tamsel {

class ShowTipsText;

struct ResultTipsText {
    engine::Ref<ShowTipsText> showTipsText;  // on an inactive object of the screen
    std::string triggerProgress;             // name of the key that must be achieved
    float delay = 0.0f;

    bool needDisplay() const;
    // Activates the tip and waits while its object is active.
    engine::Routine ShowTipsTextRoutine() const;
};

}  // namespace Tamsel
