#pragma once
// One animation curve as a data asset; the music and sound-effect players map volume through it.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Asset.h"

namespace Tamsel {

class CurveAsset : public engine::Asset {
public:
    engine::AnimationCurve curve;
};

}  // namespace Tamsel
