/*
 * Registers the marker base and its two concrete kinds by name, exposing no fields.
 */
#include "world/EditorSpawnObject.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(EditorSpawnObject, Behaviour2D) {}
ENGINE_REGISTER(SmallCrystalSpawn, EditorSpawnObject) {}
ENGINE_REGISTER(LargeCrystalSpawn, EditorSpawnObject) {}

}  // namespace Tamsel
