/*
 * Tries a drawable as a graphic first and as a text second, since each kind has a colour member of
 * its own.
 */
#include "ui/GraphicAlpha.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/TextBase.h"

namespace Tamsel {

void SetGraphicAlpha(engine::Behaviour* drawable, float alpha) {
    // dynamic_cast turns null into null, so a missing drawable falls through both tests.
    if (auto* g = dynamic_cast<engine::Graphic*>(drawable))
        g->color.a = alpha;
    else if (auto* t = dynamic_cast<engine::TextBase*>(drawable))
        t->color.a = alpha;
}

float GraphicAlpha(const engine::Behaviour* drawable) {
    if (auto* g = dynamic_cast<const engine::Graphic*>(drawable)) return g->color.a;
    if (auto* t = dynamic_cast<const engine::TextBase*>(drawable)) return t->color.a;
    return 1.0f;
}

}  // namespace Tamsel
