#include "game/LevelGameMode.h"

#include "engine/reflect/Registry.h"
#include "foundation/Utility.h"

namespace Tamsel {

void LevelGameMode::Awake() {
    GameMode::Awake();
    if (!alive()) return;
    main = Utility::EnsureInstance(main, this);
}

ENGINE_REGISTER(LevelGameMode, GameMode) {}

}  // namespace Tamsel
