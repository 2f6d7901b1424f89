#include "game/LevelGameMode.h"

#include "engine/reflect/Registry.h"
#include "foundation/Utility.h"

namespace Tamsel {

void LevelGameMode::Awake() {
    PlayableGameMode::Awake();
    if (!alive()) return;
    main = Utility::EnsureInstance(main, this);
}

ENGINE_REGISTER(LevelGameMode, PlayableGameMode) {}

}  // namespace Tamsel
