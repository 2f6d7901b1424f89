#include "game/LevelGameMode.h"

#include "engine/reflect/Registry.h"
#include "game/detail/SingletonGuard.h"

namespace Tamsel {

void LevelGameMode::Awake() {
    GameMode::Awake();
    if (!alive()) return;
    main = detail::GuardSingleton(main, this);
}

ENGINE_REGISTER(LevelGameMode, GameMode) {}

}  // namespace Tamsel
