/*
 * Shows one tunnel background at a time and crossfades when the seed palette changes. Awake
 * shuffles the children and subscribes to the stage; its event leads to OnPaletteChanged, which
 * starts CrossFade. `current` is the child being shown or faded out, and `target` is the one
 * fading in, or -1 when no fade runs.
 */
#include "presentation/TunnelBGSelectorComponent.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "foundation/Utility.h"
#include "game/LevelGameMode.h"

namespace Tamsel {

ENGINE_REGISTER(TunnelBGSelectorComponent, engine::Behaviour) {
    type.Field("tunnelBGChildren", &TunnelBGSelectorComponent::tunnelBGChildren);
    type.Field("fadeDuration", &TunnelBGSelectorComponent::fadeDuration);
    type.Method("OnPaletteChanged", &TunnelBGSelectorComponent::OnPaletteChanged);
}

void TunnelBGSelectorComponent::Awake() {
    if (tunnelBGChildren.empty()) {
        // With nothing to show, the component switches itself off before subscribing.
        SetEnabled(false);
        return;
    }
    if (LevelGameMode* stage = LevelGameMode::main.get()) {
        hooked_ = stage;
        hookId_ = stage->onSeedPaletteApplied.Add([this](int index) { OnPaletteChanged(index); });
    }
    // A palette index picks a place in the shuffled list, so it does not follow the order set in
    // the scene.
    tunnelBGChildren = Utility::ShuffleArray(tunnelBGChildren);
    for (size_t i = 0; i < tunnelBGChildren.size(); ++i)
        if (engine::SceneObject* child = tunnelBGChildren[i].get()) child->SetActive(i == 0);
}

void TunnelBGSelectorComponent::OnDestroy() {
    // Removed from the stage that was hooked, whatever `main` is by now. The handler captures
    // `this` and must not outlive the component.
    if (LevelGameMode* stage = hooked_.get()) stage->onSeedPaletteApplied.Remove(hookId_);
    hooked_.reset();
}

void TunnelBGSelectorComponent::OnPaletteChanged(int index) {
    if (index < 0 || index >= static_cast<int>(tunnelBGChildren.size())) return;
    // The child already shown and not fading: nothing to fade to.
    if (index == current && target == -1) return;
    if (!gameObject().activeInHierarchy()) return;
    // A running fade is given up: its half-shown target is hidden and the new fade starts from
    // `current`, which is still active.
    StopRoutine(fade_);
    if (target != -1)
        if (engine::SceneObject* t = tunnelBGChildren[static_cast<size_t>(target)].get()) t->SetActive(false);
    target = -1;
    fade_ = StartRoutine(CrossFade(index));
}

std::vector<std::shared_ptr<engine::Material>> TunnelBGSelectorComponent::MaterialsUnder(
    engine::SceneObject* root) {
    std::vector<std::shared_ptr<engine::Material>> out;
    if (!root) return out;
    std::vector<engine::Renderer*> renderers;
    root->GetComponentsInChildren<engine::Renderer>(renderers, true);
    for (engine::Renderer* r : renderers)
        for (auto& m : r->materials()) out.push_back(m);
    return out;
}

engine::Routine TunnelBGSelectorComponent::CrossFade(int index) {
    target = index;
    engine::SceneObject* oldChild = tunnelBGChildren[static_cast<size_t>(current)].get();
    engine::SceneObject* newChild = tunnelBGChildren[static_cast<size_t>(index)].get();
    if (newChild) newChild->SetActive(true);
    const auto oldMaterials = MaterialsUnder(oldChild);
    const auto newMaterials = MaterialsUnder(newChild);
    float t = 0.0f;
    while (t < 1.0f) {
        // Unscaled time keeps the fade going when game time is slowed or stopped. With a duration
        // of 0.5 s, a frame of 0.1 s adds 0.2; the cap makes the last pass write exactly 0 and 1.
        // A duration of zero or less finishes in one pass.
        t = fadeDuration > 0.0f ? std::min(t + engine::Time::unscaledDeltaTime() / fadeDuration, 1.0f) : 1.0f;
        for (const auto& m : oldMaterials) m->SetFloat(fadeID, 1.0f - t);
        // Written after the old materials: when a fade leads back to the current child, both lists
        // cover the same object and this value must win.
        for (const auto& m : newMaterials) m->SetFloat(fadeID, t);
        co_await engine::WaitForEndOfFrame{};
    }
    // In a fade back to the current child both are the same object, which must stay active.
    if (oldChild && oldChild != newChild) oldChild->SetActive(false);
    // Changed only at the end, so an interrupted fade still has the old child as its starting
    // point.
    current = index;
    target = -1;
}

}  // namespace Tamsel
