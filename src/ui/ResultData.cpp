/*
 * Finds the two texts of a result panel among its children on waking; derived panels supply the
 * set-up and the count.
 */
#include "ui/ResultData.h"

#include "engine/reflect/Registry.h"
#include "foundation/LocalizableBase.h"
#include "ui/ChildComponent.h"
#include "ui/ResultPageData.h"

namespace Tamsel {

// A derived Awake that uses either text must call this one first, as ResultDataSpectra does.
void ResultData::Awake() {
    GetChildComponent(gameObject(), "TotalValue", totalValueLocalizable);
    GetChildComponent(gameObject(), "TextLvUp", levelUpLocalizable);
}

ENGINE_REGISTER(ResultData, engine::Behaviour) {
    type.Field("totalValueLocalizable", &ResultData::totalValueLocalizable);
    type.Field("levelUpLocalizable", &ResultData::levelUpLocalizable);
}

}  // namespace Tamsel
