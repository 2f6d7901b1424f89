#pragma once
// A row of option texts of which one is lit (alpha 1) and the others dimmed (0.3); a click
// moves to the next, wrapping round.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TextBase;
}

namespace Tamsel {

class TextSelect : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::TextBase>> text;
    int value = 0;

    int selected() const { return value; }
    void SetSelected(int v);
    void OnClick();
    void Refresh();

    void OnEnable() override;
};

}  // namespace Tamsel
