#include "world/SeedBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

float SeedBase::ScaledRadius() const {
    // The world scale taken at creation: the tree build resets the transform's.
    return triggerRadius * absoluteScale();
}

void SeedBase::ConsumePollen(int count) {
    if (count <= 0 || isFull) return;
    pollenCollected += count;
    if (pollenCollected < pollenRequired()) {
        OnSeedPollenConsume();
        return;
    }
    pollenCollected = pollenRequired();
    isFull = true;
    OnSeedFill();
}

ENGINE_REGISTER(SeedBase, ObjectBehaviour) {
    type.Field("sizeCategory", &SeedBase::sizeCategory);
    type.Field("pollenCollected", &SeedBase::pollenCollected);
    type.Field("triggerRadius", &SeedBase::triggerRadius);
    type.Field("activated", &SeedBase::activated);
}

}  // namespace Tamsel
