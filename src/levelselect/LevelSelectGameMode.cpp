#include "levelselect/LevelSelectGameMode.h"

#include "engine/reflect/Registry.h"
#include "foundation/Utility.h"

namespace Tamsel {

void LevelSelectGameMode::Awake() {
    GameMode::Awake();
    if (!alive()) return;
    main = Utility::EnsureInstance(main, this);
}

ENGINE_REGISTER(LevelSelectGameMode, GameMode) {
    type.Method("OnUIConfirm", &LevelSelectGameMode::OnUIConfirm);
}

}  // namespace Tamsel
