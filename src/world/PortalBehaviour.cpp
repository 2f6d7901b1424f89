/*
 * Fades a portal in through its sprites' alpha and keeps its native circle in step with what can
 * be seen. InitializeComponents sets the starting state, then FixedSimulate moves the circle, runs
 * down the delay and advances the growth. Growth, visibility changes and the collider-off timer
 * arrive through different calls, and all of them switch the circle through SetCollider, so a new
 * condition has to be added at those callers.
 */
#include "world/PortalBehaviour.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/Layers.h"
#include "presentation/SpriteCollection.h"
#include "world/PropagateObjectEvents.h"

namespace Tamsel {

void PortalBehaviour::InitializeComponents() {
    ObjectBehaviour::InitializeComponents();
    gameObject().SetLayer(Layers::Object);
    ForwardSpriteVisibility();
    // The tree build resets scales; the sprites draw at the size the circle has.
    transform().SetLocalScale({localScale().x, localScale().y, 1.0f});
    if (!growEnabled) startFullGrown = false;
    if (growEnabled && startFullGrown) {
        growProgress = 1.0f;
        isObjectFullGrown = true;
    }
    collisionRadius = triggerRadius * absoluteScale();
    colliderHandle =
        TamselNative::NativePhysics::CreateCircleCollider(this, position(), collisionRadius, Layers::Object);
    SetCollider(isObjectFullGrown && spritesVisible());
    SetAlpha(growProgress);
}

void PortalBehaviour::FixedSimulate() {
    colliderHandle.SetPosition(position());
    if (!isObjectFullGrown && growEnabled && isParentFullGrown()) {
        const float dt = engine::Time::fixedDeltaTime();
        // The delay field itself is used up, and the step that brings it to zero does not grow
        // yet. After that growSpeed is progress per second: at 2 the portal takes about half a
        // second.
        if (growDelay > 0.0f) {
            growDelay -= dt;
        } else {
            growProgress = std::clamp(growProgress + dt * growSpeed, 0.0f, 1.0f);
            if (growProgress >= 1.0f) {
                growProgress = 1.0f;
                isObjectFullGrown = true;
                // While a collider-off timer runs the circle stays off; the routine switches it on
                // at its end, since the portal then counts as grown.
                if (!forceColliderDisabled) SetCollider(spritesVisible());
            }
        }
    }
    SetAlpha(growProgress);
}

void PortalBehaviour::StartDisableCollider(float duration) {
    if (duration <= 0.0f) return;
    // One timer at a time: a later catch or arrival restarts the count.
    StopRoutine(disableColliderRoutine);
    disableColliderRoutine = StartRoutine(DisableColliderRoutine(duration));
}

engine::Routine PortalBehaviour::DisableColliderRoutine(float duration) {
    SetCollider(false);
    forceColliderDisabled = true;
    co_await engine::WaitForSeconds{duration};
    // Visibility and growth may have changed during the wait, so both are read afresh.
    forceColliderDisabled = false;
    SetCollider(isObjectFullGrown && spritesVisible());
}

void PortalBehaviour::OnObjectVisible(bool visible) {
    SetCollider(visible && isObjectFullGrown && !forceColliderDisabled);
}

void PortalBehaviour::ForwardSpriteVisibility() {
    SpriteCollection* s = sprite.get();
    if (!s) return;
    // A renderer reports its visibility to the components of its own object only.
    for (const auto& ref : s->sprites) {
        engine::SpriteRenderer* r = ref.get();
        if (!r || &r->gameObject() == &gameObject()) continue;
        auto* forward = r->gameObject().GetComponent<PropagateObjectEvents>();
        if (!forward) forward = r->gameObject().AddComponent<PropagateObjectEvents>();
        // A target that is already set is kept.
        if (!forward->target) forward->target = engine::Ref<ObjectBehaviour>(this);
    }
}

void PortalBehaviour::OnBecameInvisible() {
    // With two child sprites, the first to leave view ends here and the second gets through.
    if (spritesVisible()) return;
    ObjectBehaviour::OnBecameInvisible();
}

void PortalBehaviour::SetCollider(bool on) {
    colliderOn = on;
    colliderHandle.SetEnabled(on);
}

void PortalBehaviour::SetAlpha(float a) {
    SpriteCollection* s = sprite.get();
    if (!s) return;
    engine::Color c = s->color();
    c.a = a;
    s->SetColor(c);
}

bool PortalBehaviour::spritesVisible() const {
    const SpriteCollection* s = sprite.get();
    return s ? s->isVisible() : isVisible();
}

ENGINE_REGISTER(PortalBehaviour, ObjectBehaviour) {
    type.Field("triggerRadius", &PortalBehaviour::triggerRadius);
    type.Field("sprite", &PortalBehaviour::sprite);
    type.Field("growSpeed", &PortalBehaviour::growSpeed);
    type.Field("growDelay", &PortalBehaviour::growDelay);
}

}  // namespace Tamsel
