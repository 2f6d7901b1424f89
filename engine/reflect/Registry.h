#pragma once
// The reflection registry: the one way content and data reach code by name. A class that
// scenes, templates, data assets, the saved record, ability modifiers or debug tools can
// name registers here, with its fields and callable methods:
//
//   ENGINE_REGISTER(SeedBehaviour, SeedBase) {
//       type.Field("growSpeed", &SeedBehaviour::growSpeed);
//       type.Method("TriggerSeed", &SeedBehaviour::TriggerSeed);
//   }
//
// Only registered members can be reached, so data can never call or write anything else.

#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeInfo.h"
