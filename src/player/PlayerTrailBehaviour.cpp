/*
 * Passes the player's pattern offset, alpha and width on to a list of trail renderers, skipping
 * empty references. Awake must run first: it fills the list if need be and records the base widths
 * that SetWidthMultiplier scales.
 */
#include "player/PlayerTrailBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"

namespace Tamsel {

ENGINE_REGISTER(PlayerTrailBehaviour, Behaviour2D) {
    type.Field("trails", &PlayerTrailBehaviour::trails);
}

void PlayerTrailBehaviour::Awake() {
    if (trails.empty())
        for (engine::TrailRenderer* t : gameObject().GetComponentsInChildren<engine::TrailRenderer>(true))
            trails.emplace_back(t);
    baseWidths.clear();
    // An empty reference still gets an entry, so index i names the same trail in both lists.
    for (const auto& ref : trails) baseWidths.push_back(ref ? ref->widthMultiplier() : 1.0f);
}

void PlayerTrailBehaviour::SetTrailOffset(float offset) {
    for (const auto& ref : trails)
        if (engine::TrailRenderer* t = ref.get())
            if (auto m = t->material()) m->SetFloat(id, offset);
}

void PlayerTrailBehaviour::SetAlpha(float alpha) {
    for (const auto& ref : trails)
        if (engine::TrailRenderer* t = ref.get())
            if (auto m = t->material()) {
                engine::Color c = m->color();
                c.a = alpha;
                m->SetColor(c);
            }
}

void PlayerTrailBehaviour::SetWidthMultiplier(float multiplier) {
    // Scales the recorded width, not the current one, so calls don't compound: base 0.5 with 2,
    // then 3, gives 1.5.
    for (size_t i = 0; i < trails.size() && i < baseWidths.size(); ++i)
        if (engine::TrailRenderer* t = trails[i].get()) t->SetWidthMultiplier(baseWidths[i] * multiplier);
}

}  // namespace Tamsel
