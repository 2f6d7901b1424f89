#pragma once
// A component with an identifier authored with the scene and unique among the scene's IUnique
// components; saved progress refers to objects by it.

#include <string>

#include "foundation/IntHash.h"

namespace Tamsel {

class IUnique {
public:
    virtual ~IUnique() = default;
    virtual IntHash uniqueID() const = 0;
    virtual void SetUniqueID(IntHash id) = 0;
    // For display.
    virtual std::string GetName() const = 0;
};

}  // namespace Tamsel
