#pragma once
// A planar pose that may move: whatever hangs on it (attached triggers, child stage objects)
// must follow it every frame. False lets dependants cache their placement.

#include "foundation/ITransformable.h"

namespace Tamsel {

class IDynamicTransformable : public TamselNative::ITransformable {
public:
    virtual bool isDynamic() const = 0;
};

}  // namespace Tamsel
