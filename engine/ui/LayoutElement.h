#pragma once
// What an element asks of the layout group it sits in: to be left out of the layout, or a
// preferred width or height of its own (negative: none, the group asks the element itself).

#include "engine/core/Component.h"

namespace engine {

class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
};

}  // namespace engine
