/*
 * Registers the two generator structs and the asset that lists them, tying each member to the name
 * used for it in data. The structs have no registered base, while ToolSettings registers
 * engine::Asset as its own.
 */
#include "debug/ToolSettings.h"

#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(ToolSettings::CrystalGeneratorCircle, void) {
    using C = ToolSettings::CrystalGeneratorCircle;
    type.Field("center", &C::center);
    type.Field("radius", &C::radius);
    type.Field("count", &C::count);
    // The member ends in an underscore because template is a C++ keyword; the registered name does
    // without it.
    type.Field("template", &C::template_);
    type.Field("angleBase", &C::angleBase);
    type.Field("angleRangeMin", &C::angleRangeMin);
    type.Field("angleRangeMax", &C::angleRangeMax);
}

ENGINE_REGISTER(ToolSettings::CrystalGeneratorSpline, void) {
    using S = ToolSettings::CrystalGeneratorSpline;
    type.Field("center", &S::center);
    type.Field("controlPoints", &S::controlPoints);
    type.Field("splineType", &S::splineType);
    type.Field("count", &S::count);
    type.Field("template", &S::template_);
}

ENGINE_REGISTER(ToolSettings, engine::Asset) {
    type.Field("m_crystalGeneratorCircleList", &ToolSettings::m_crystalGeneratorCircleList);
    type.Field("m_crystalGeneratorSplineList", &ToolSettings::m_crystalGeneratorSplineList);
}

}  // namespace Tamsel
