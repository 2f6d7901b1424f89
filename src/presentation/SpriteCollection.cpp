/*
 * Passes visibility and colour on to the listed renderers and answers queries from the same list,
 * with no cached copy of either.
 */
#include "presentation/SpriteCollection.h"

#include "engine/reflect/Registry.h"
#include "engine/render/SpriteRenderer.h"

namespace Tamsel {

void SpriteCollection::SetEnabled(bool value) {
    for (const auto& s : sprites)
        if (s) s->SetEnabled(value);
    engine::Behaviour::SetEnabled(value);
}

bool SpriteCollection::isVisible() const {
    // One visible sprite is enough; an empty list counts as not visible.
    for (const auto& s : sprites)
        if (s && s->isVisible()) return true;
    return false;
}

engine::Color SpriteCollection::color() const {
    for (const auto& s : sprites)
        if (s) return s->color();
    return engine::Color::white();
}

// Replaces the whole colour, alpha included, so differences between the sprites are lost.
void SpriteCollection::SetColor(const engine::Color& c) {
    for (const auto& s : sprites)
        if (s) s->SetColor(c);
}

void SpriteCollection::Describe(engine::TypeBuilder<SpriteCollection>& type) {
    type.Field("sprites", &SpriteCollection::sprites);
}

ENGINE_REGISTER(SpriteCollection, engine::Behaviour) {
    SpriteCollection::Describe(type);
}

}  // namespace Tamsel
