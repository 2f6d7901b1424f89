#pragma once
// A marker beside a stage object whose player attach is remembered in the saved state: the
// stage mode keeps the marker's identifier, and at the next stage start the object's attach
// events run again, so what the attach caused is there once more.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"
#include "foundation/IUnique.h"

namespace Tamsel {

class ObjectBehaviour;

class ObjectSavePlayerAttach : public Behaviour2D, public IUnique {
public:
    IntHash id;
    // The stage object on the same scene object; set when that object initialises.
    engine::Ref<ObjectBehaviour> targetObject;

    IntHash uniqueID() const override { return id; }
    void SetUniqueID(IntHash value) override { id = value; }
    std::string GetName() const override;

    // Fires the attach events of every marked object of the loaded scenes whose identifier
    // is in `ids`, as ordinary events.
    static void FireSavedAttachEvents(const std::vector<IntHash>& ids);
};

}  // namespace Tamsel
