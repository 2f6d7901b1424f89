#include "ui/HudComponent.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

void HudComponent::OnGamePause() {
    pauseMenuOpenValue = !pauseMenuOpenValue;
    ++pauseRequestsValue;
}

ENGINE_REGISTER(HudComponent, engine::Behaviour) {}

}  // namespace Tamsel
