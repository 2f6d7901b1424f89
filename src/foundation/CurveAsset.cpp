/*
 * Registers the asset type and exposes its curve by name.
 */
#include "foundation/CurveAsset.h"

#include "engine/reflect/Registry.h"

using Tamsel::CurveAsset;
ENGINE_REGISTER(CurveAsset, engine::Asset) {
    type.Field("curve", &CurveAsset::curve);
}
