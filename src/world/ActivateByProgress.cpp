/*
 * Switches its own scene object on or off by saved progress. Awake resolves the key strings, hides
 * the object and registers a listener if the key is still open; the trigger later shows it, and
 * OnDestroy takes the listener away. Each of the paths that sets the object's state ends in
 * ApplyChildRule, so the child is decided again at the same moments.
 */
#include "world/ActivateByProgress.h"

#include "data/SaveState.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

namespace {

// Without a save, or with a key that IsProgressKey rejects, the answer is false, so the object
// stays hidden.
bool IsAchieved(ProgressKey key) {
    const SaveState* save = SaveState::main();
    return save && IsProgressKey(key) && save->progress.IsAchieved(key);
}

}  // namespace

void ActivateByProgress::Awake() {
    m_key = SaveState::Progress::StringToKey(m_waitProgressKey);
    if (!m_childWaitProgressKey.empty())
        m_childKey = SaveState::Progress::StringToKey(m_childWaitProgressKey);
    if (!IsAchieved(m_key)) {
        // Registered before the object hides itself, because the trigger is what brings it back.
        // An invalid key gets no listener.
        if (IsProgressKey(m_key) && !listening_) {
            SaveState::Progress::AddListener(m_key, this);
            listening_ = true;
        }
        gameObject().SetActive(false);
    }
    ApplyChildRule();
}

void ActivateByProgress::OnDestroy() {
    // Only a listener that was really added is removed; m_key must not change in between, since it
    // names the entry to remove.
    if (listening_) SaveState::Progress::RemoveListener(m_key, this);
    listening_ = false;
}

void ActivateByProgress::OnProgressTrigger(ProgressKey) {
    gameObject().SetActive(true);
    ApplyChildRule();
}

void ActivateByProgress::UpdateActivation(bool active) {
    // The caller can hide the object at will but cannot show it ahead of its key.
    gameObject().SetActive(active && IsAchieved(m_key));
    ApplyChildRule();
}

void ActivateByProgress::ApplyChildRule() {
    engine::SceneObject* child = m_childObject.get();
    if (!child || m_childKey == ProgressKey::NONE) return;
    // Comparing the two covers both senses: with m_activeOnTrue false, an open key gives false ==
    // false and shows the child, an achieved one hides it.
    child->SetActive(IsAchieved(m_childKey) == m_activeOnTrue);
}

int ActivateByProgress::WarnNeverActivated() {
    // Inactive roots too: those are the ones that hide such components.
    std::vector<ActivateByProgress*> all;
    for (engine::Scene* scene : engine::World::Get().loadedScenes())
        for (engine::SceneObject* root : scene->GetRootGameObjects())
            if (root->alive()) root->GetComponentsInChildren<ActivateByProgress>(all, true);
    int found = 0;
    for (ActivateByProgress* a : all) {
        // One that hid itself in Awake is inactive too, but it has awoken and is not reported.
        if (a->awoken()) continue;
        ++found;
        engine::Log::Warning(
            "'{}' (ActivateByProgress): its object is inactive at scene start, so it never shows",
            a->gameObject().name());
    }
    return found;
}

ENGINE_REGISTER(ActivateByProgress, engine::Behaviour) {
    type.Field("m_waitProgressKey", &ActivateByProgress::m_waitProgressKey).Attribute(ProgressAttribute);
    type.Field("m_childWaitProgressKey", &ActivateByProgress::m_childWaitProgressKey)
        .Attribute(ProgressAttribute);
    type.Field("m_activeOnTrue", &ActivateByProgress::m_activeOnTrue);
    type.Field("m_childObject", &ActivateByProgress::m_childObject);
}

}  // namespace Tamsel
