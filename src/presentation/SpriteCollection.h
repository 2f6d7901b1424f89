#pragma once
// A group of sprite renderers coloured, shown and hidden as one. Empty entries (and renderers
// destroyed since) are skipped by everything.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Tamsel {

class SpriteCollection : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;

    // Reading gives the component's own flag; writing switches every sprite and the component.
    void SetEnabled(bool value);
    // Any sprite seen by a camera in the last visibility pass.
    bool isVisible() const;
    // The first sprite's colour, white without one.
    engine::Color color() const;
    void SetColor(const engine::Color& c);

    static void Describe(engine::TypeBuilder<SpriteCollection>& type);
};

}  // namespace Tamsel
