#include "ui/UIBehaviour.h"

#include "engine/reflect/Registry.h"
#include "game/detail/SingletonGuard.h"
#include "ui/HudComponent.h"

namespace Tamsel {

void UIBehaviour::Awake() {
    main = detail::GuardSingleton(main, this);
}

ENGINE_REGISTER(UIBehaviour, engine::Behaviour) {
    type.Field("hud", &UIBehaviour::hudComponent);
}

}  // namespace Tamsel
