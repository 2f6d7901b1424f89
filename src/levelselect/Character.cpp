/*
 * After loading, passes the modifiers to ValidateModifiers, labelled by asset path, or by name if
 * that is empty.
 */
#include "levelselect/Character.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

bool Character::OnAfterLoad() {
    ValidateModifiers(modifiers, assetPath().empty() ? name() : assetPath());
    return true;
}

}  // namespace Tamsel

using Tamsel::Character;

ENGINE_REGISTER(Character, engine::Asset) {
    type.Field("modifiers", &Character::modifiers);
}
