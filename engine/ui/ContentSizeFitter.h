#pragma once
// Sizes its own rectangle to its preferred size along the axes it fits (a layout group's
// children, a text's laid-out block), so a window grows with its text.

#include "engine/core/Component.h"

namespace engine {

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained = 0, PreferredSize = 2 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
