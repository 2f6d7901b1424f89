/*
 * Passes the nested rectangle to the root UI on the first activation.
 */
#include "ui/SafeAreaScaler.h"

#include "engine/reflect/Registry.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIBehaviour.h"

namespace Tamsel {

void SafeAreaScaler::OnEnable() {
    // Later activations return here, so the rectangle is not fitted a second time.
    if (applied_) return;
    applied_ = true;
    UIBehaviour* ui = UIBehaviour::main.get();
    if (ui && rootScaler) ui->ApplySafeArea(rootScaler.get());
}

ENGINE_REGISTER(SafeAreaScaler, engine::Behaviour) {
    type.Field("rootScaler", &SafeAreaScaler::rootScaler);
}

}  // namespace Tamsel
