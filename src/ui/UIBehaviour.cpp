#include "ui/UIBehaviour.h"

#include "engine/reflect/Registry.h"
#include "foundation/Utility.h"
#include "ui/HudComponent.h"

namespace Tamsel {

void UIBehaviour::Awake() {
    main = Utility::EnsureInstance(main, this);
}

ENGINE_REGISTER(UIBehaviour, engine::Behaviour) {
    type.Field("hud", &UIBehaviour::hudComponent);
}

}  // namespace Tamsel
