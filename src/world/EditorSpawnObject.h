#pragma once
// Placement markers for stage authoring; they do nothing at run time.

#include "foundation/Behaviour2D.h"

namespace Tamsel {

class EditorSpawnObject : public Behaviour2D {
protected:
    EditorSpawnObject() = default;
};

class SmallCrystalSpawn : public EditorSpawnObject {};
class LargeCrystalSpawn : public EditorSpawnObject {};

}  // namespace Tamsel
