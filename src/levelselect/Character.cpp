#include "levelselect/Character.h"

#include "engine/reflect/Registry.h"

using Tamsel::Character;

ENGINE_REGISTER(Character, engine::Asset) {}
