#include "services/GameAnalyticsInterface.h"

#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "foundation/Utility.h"

namespace Tamsel {

void GameAnalyticsInterface::Awake() {
    main = Utility::EnsureInstance(main, this);
    // The session lives for the process, so the sink does too.
    if (main.get() == this && !gameObject().parent()) engine::DontDestroyOnLoad(&gameObject());
}

ENGINE_REGISTER(GameAnalyticsInterface, engine::Behaviour) {}

}  // namespace Tamsel
