#pragma once
// On the seed-burst effect: the world-space text the stage mode writes the seed count into
// when it plays the burst where a seed opens.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TextBase;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Tamsel {

class SeedExplosion : public engine::Behaviour {
public:
    engine::Ref<engine::TextBase> text;

    static void Describe(engine::TypeBuilder<SeedExplosion>& type);
};

}  // namespace Tamsel
