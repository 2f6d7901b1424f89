/*
 * Registers the spline type names with their enum values.
 */
#include "foundation/Spline.h"

#include "engine/reflect/Registry.h"

ENGINE_REGISTER_ENUM(Tamsel::SplineType, {{"Linear", 0}, {"CatmullRom", 1}});
