#include "ui/LevelIntroMenu.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(LevelIntroMenu, engine::Behaviour) {}

}  // namespace Tamsel
