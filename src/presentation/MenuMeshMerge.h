#pragma once
// Marks the menu meshes that belong together in a scene; it has no behaviour of its own.

#include "foundation/Behaviour2D.h"

namespace Tamsel {

class MenuMeshMerge : public Behaviour2D {};

}  // namespace Tamsel
