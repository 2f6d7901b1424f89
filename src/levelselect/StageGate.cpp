/*
 * Runs one gate of the level-select screen, from its look to the tap that picks its stage. Start
 * works out the spawn scene path once and ActivateStageGate merely copies it, so stageProfile,
 * levelState and stageVariation must be set before Start runs. A tap passes the checks in
 * OnPointerUp, then travels on through the static GameMode::selection. The petal, glow, name and
 * appearance methods change visuals and leave that selection alone.
 */
#include "levelselect/StageGate.h"

#include "data/AssetList.h"
#include "data/LevelState.h"
#include "data/Preferences.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/GameInputBehaviour.h"
#include "foundation/Layers.h"
#include "foundation/ShaderID.h"
#include "game/GameMode.h"
#include "levelselect/LevelSelectGameMode.h"
#include "levelselect/LevelSelectUIBehaviour.h"
#include "presentation/SoundEffects.h"

namespace Tamsel {

namespace {
const ShaderID mapIndexID("_MapIndex");
const ShaderID colorParamID("_ColorParam0");
}  // namespace

void StageGate::Start() {
    // Stays empty when the profile or the level state is absent.
    spawnScenePathValue.clear();
    if (stageProfile && levelState) {
        // With three scenes, index 2 picks the third, while -1 or 3 falls back to the profile's
        // spawn scene for this variation.
        const int i = levelState->lastCheckpointSceneIndex;
        // A stage left at a checkpoint of a later scene restarts there.
        if (i >= 0 && i < static_cast<int>(stageProfile->scenes.size()))
            spawnScenePathValue = stageProfile->scenes[static_cast<size_t>(i)].path;
        else
            spawnScenePathValue = stageProfile->GetSpawnScenePath(stageVariation);
    }
    // A variation outside the list leaves the sprites in their own colours.
    if (stageProfile && stageProfile->variations && stageVariation >= 0 &&
        stageVariation < static_cast<int>(stageProfile->variations->size()))
        ApplyColor((*stageProfile->variations)[static_cast<size_t>(stageVariation)].color);
    // Gates do not move in step.
    if (engine::Animator* a = gameObject().GetComponentInChildren<engine::Animator>(true))
        a->SetSpeed(engine::Random::Range(0.6f, 1.0f));
    gameObject().SetLayer(static_cast<int>(Layers::Object));
}

void StageGate::ApplyColor(engine::Color color) {
    for (engine::SpriteRenderer* r : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // Each sprite keeps its own alpha: one at 0.4 tinted with (1, 0, 0, 1) ends as (1, 0, 0,
        // 0.4).
        const float a = r->color().a;
        r->SetColor(engine::Color(color.r, color.g, color.b, a));
    }
}

void StageGate::SetPetalsEnabled(int count) {
    for (size_t i = 0; i < leafAnimations.size(); ++i) {
        engine::Animator* leaf = leafAnimations[i].get();
        if (!leaf || leaf->gameObject().transform().childCount() == 0) continue;
        // A count of 2 with five leaves shows petals 0 and 1 and hides 2 to 4. The comparison is
        // signed so that a negative count hides them all; unsigned, -1 would show every petal.
        leaf->gameObject().transform().GetChild(0)->gameObject().SetActive(static_cast<int>(i) < count);
    }
}

void StageGate::PlayPetalAnimation(int index) {
    if (index < 0 || index >= static_cast<int>(leafAnimations.size())) return;
    engine::Animator* leaf = leafAnimations[static_cast<size_t>(index)].get();
    if (!leaf) return;
    // SetPetalsEnabled may have hidden this petal, so it is switched on before the trigger fires.
    if (leaf->gameObject().transform().childCount() > 0)
        leaf->gameObject().transform().GetChild(0)->gameObject().SetActive(true);
    leaf->SetTrigger("unfill_anim");
}

void StageGate::ActivateGlow() {
    // A set glowAnim blocks a second glow, which makes repeated calls harmless until
    // ActivateStageGate clears it.
    if (glowAnim || !AssetList::main || !AssetList::main->stageGateGlowTemplate) return;
    glowAnim = engine::Instantiate(*AssetList::main->stageGateGlowTemplate,
                                   gameObject().transform().position(), engine::Quaternion::identity());
}

void StageGate::SetupStageInfo(const std::shared_ptr<engine::Template>& nameTemplate) {
    if (!nameTemplate) return;
    engine::SceneObject* o = engine::Instantiate(*nameTemplate, gameObject().transform().position(),
                                                 engine::Quaternion::identity());
    if (!o) return;
    // Once parented, the name's renderers are within reach of a later SetAppearance, but not of an
    // earlier one.
    o->transform().SetParent(&gameObject().transform(), true);
    nameObject = o;
}

void StageGate::SetAppearance(GradationMapIndex mapIndex, float mapOffset) {
    for (engine::Renderer* r : gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
        for (const auto& m : r->materials()) {
            if (!m) continue;
            m->SetInt(mapIndexID, static_cast<int>(mapIndex));
            m->SetVector(colorParamID, engine::Vector4(mapOffset, 0.0f, 0.0f, 0.0f));
        }
    }
}

void StageGate::SetTrigger(const char* name) {
    if (stageGateAnimation) stageGateAnimation->SetTrigger(name);
}

void StageGate::OnPointerUp(bool) {
    // A touch that began on the gate counts wherever it ends, unless it dragged or hit the UI.
    if (GameInputBehaviour::CheckUI() || GameInputBehaviour::HasDragged()) return;
    if (GameMode::main && GameMode::main->gamePaused()) return;
    const LevelSelectGameMode* mode = LevelSelectGameMode::main.get();
    // Without a LevelSelectGameMode or a stage profile the tap is dropped.
    if (mode && mode->inputEnabled() && !mode->inputFrozen() && stageProfile) ActivateStageGate();
}

void StageGate::ActivateStageGate() {
    GameSelection& selection = GameMode::selection;
    // The selection is filled before the menu opens and OnEnterStageGate runs, so neither can read
    // the values of a previously tapped gate.
    selection.stageProfile = stageProfile;
    selection.levelStateIndex = slotIndex;
    selection.spawnScenePath = spawnScenePathValue;
    selection.introSpectraCount = currentSpectraCollectedValue;
    selection.activeVariation = stageVariation;
    if (LevelSelectUIBehaviour* ui = LevelSelectUIBehaviour::main.get()) ui->OpenStageMenu(this);
    if (Preferences* prefs = Preferences::main(); prefs && prefs->showAbilitySelect)
        if (SaveState* record = SaveState::main())
            record->progress.Achieve(ProgressKey::FIRST_GATE_TAP_WITH_SPICEFRAGMENT);
    SoundEffects::PlaySound(SoundEffect::GateEnter);
    LevelSelectGameMode::OnEnterStageGate(*this);
    if (glowAnim) {
        engine::Object::Destroy(glowAnim.get());
        // Clearing the reference lets ActivateGlow create a new glow later.
        glowAnim = nullptr;
    }
}

ENGINE_REGISTER(StageGate, Behaviour2D) {
    type.Field("slotIndex", &StageGate::slotIndex);
    type.Field("stageVariation", &StageGate::stageVariation);
    type.Field("stageGateAnimation", &StageGate::stageGateAnimation);
    type.Field("leafAnimations", &StageGate::leafAnimations);
    type.Method("ActivateGlow", &StageGate::ActivateGlow);
}

}  // namespace Tamsel
