/*
 * Runs a seed that fills with pollen, holds full for a while, then loses pollen step by step until
 * it is fed again or opened. InitializeComponents builds the mesh and circle and picks the
 * starting state; Simulate then applies the decay and sends fill and blink to the shader. Pollen
 * arrives through the base class, whose hooks restart the decay or start the hold.
 * reducePollenLocked marks the hold and reducePollenEnabled the decay, and the code sets at most
 * one of them at a time. Opening clears both and ends in FadeOut.
 */
#include "world/SeedBehaviour.h"

#include <algorithm>
#include <cmath>

#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/DisallowComponentCombinationAttribute.h"
#include "foundation/Layers.h"
#include "foundation/MaterialList.h"
#include "foundation/Trigonometrics.h"
#include "player/PlayerBehaviour.h"
#include "presentation/SoundEffects.h"
#include "world/PodBase.h"
#include "world/SeedAsset.h"
#include "world/TriggerSeed.h"

namespace Tamsel {

namespace {

// One warning per run for seeds placed without a playable mode.
bool warnedNoPlayableMode = false;

}  // namespace

std::string SeedBehaviour::GetName() const {
    return gameObject().name();
}

float SeedBehaviour::CalculateGrowParam(float grow) {
    const float antiAliasScale = GameSettings::main ? GameSettings::main->antiAliasScale : 10.0f;
    // With a scale of 10, an empty seed gives 9, a half-full one 4.5 and a full one -9. The jump
    // to the negative end happens only from 0.99999 upwards.
    return (grow < 0.99999f ? 1.0f - grow : -1.0f) * (antiAliasScale - 1.0f);
}

void SeedBehaviour::SetPollenFull(float duration) {
    ConsumePollen(pollenRequired());
    // Must follow ConsumePollen: filling runs StartHold, which writes the default duration. On a
    // seed that is already full the call above does nothing, and only the length of the hold
    // changes.
    lockDuration = duration;
}

void SeedBehaviour::InitializeComponents() {
    SeedBase::InitializeComponents();
    const engine::Vector2 scale = localScale();
    gameObject().transform().SetLocalScale({scale.x, scale.y, 1.0f});
    shaderParam.x = CalculateGrowParam(0.0f);
    shaderParam.w = 1.0f;
    BuildMesh();

    colliderHandle = TamselNative::NativePhysics::CreateCircleCollider(
        this, position(), triggerRadius * absoluteScale(), Layers::Object);
    colliderHandle.SetEnabled(true);

    // Set directly instead of through ConsumePollen, so a seed that starts full plays no fill
    // sound and spawns no effect.
    isFull = pollenCollected >= pollenRequired();
    if (isFull) {
        StartHold(GameSettings::main ? GameSettings::main->seedFullLockDuration : 5.0f);
    } else if (pollenCollected <= 0) {
        reducePollenEnabled = false;
        reducePollenLocked = false;
    } else {
        reducePollenEnabled = true;
        reducePollenLocked = false;
        // A partly filled seed begins to decay one full interval after this moment.
        reducePollenBaseTime = engine::Time::levelTime();
    }

    if (const PlayableGameMode* mode = PlayableGameMode::main.get()) {
        if (sizeCategory >= 0 && sizeCategory < static_cast<int>(mode->seedPollenReduces.size()))
            pollenReduceValue = mode->seedPollenReduces[static_cast<size_t>(sizeCategory)];
    } else if (!warnedNoPlayableMode) {
        warnedNoPlayableMode = true;
        engine::Log::Warning(
            "Seed '{}': no playable game mode in the scene, the default pollen decay is used",
            gameObject().name());
    }
}

void SeedBehaviour::BuildMesh() {
    // The seed's own mesh: the edge pull depends on this seed's scale.
    mesh = asset ? asset->CreateMesh() : nullptr;
    if (!mesh) return;
    auto* filter = gameObject().AddComponent<engine::MeshFilter>();
    const engine::Vector2 scale = localScale();
    // The sign is dropped for mirrored seeds, and the floor prevents a division by zero.
    const float sx = std::max(std::fabs(scale.x), 1e-6f), sy = std::max(std::fabs(scale.y), 1e-6f);
    std::vector<engine::Vector3> vertices = mesh->vertices();
    std::vector<engine::Color> colors = mesh->colors();
    for (size_t i = 0; i < vertices.size() && i < colors.size(); ++i) {
        const float a = colors[i].a;
        colors[i].a = 1.0f - a;
        // Alpha 1 leaves a vertex in place and alpha 0 moves it by the full EdgeInset, against the
        // stored direction. Dividing by the scale cancels the transform: at scale 2 the local
        // shift is halved, so the inset keeps its world width. The shift uses the old alpha, kept
        // in a, because the colour now stores the inverse.
        vertices[i].x -= (1.0f - a) * EdgeInset * (colors[i].r / sx);
        vertices[i].y -= (1.0f - a) * EdgeInset * (colors[i].g / sy);
    }
    mesh->SetVertices(vertices);
    mesh->SetColors(colors);
    mesh->RecalculateBounds();
    mesh->UploadMeshData(true);
    filter->SetSharedMesh(mesh);

    auto* renderer = gameObject().AddComponent<engine::MeshRenderer>();
    meshRenderer = engine::Ref<engine::MeshRenderer>(renderer);
    const MaterialList* materials = MaterialList::main.get();
    ApplyMaterial(renderer, materials ? materials->seedMaterial : nullptr, RenderQueue);
    SendShaderParam();
}

void SeedBehaviour::SendShaderParam() {
    // Without a mesh there is no renderer, so a seed with no usable asset still simulates but
    // sends nothing.
    if (engine::MeshRenderer* r = meshRenderer.get())
        if (r->sharedMaterial()) r->material()->SetVector(param0ID, shaderParam);
}

void SeedBehaviour::FixedSimulate() {
    colliderHandle.SetPosition(position());
}

void SeedBehaviour::Simulate() {
    SeedBase::Simulate();
    UpdateDecay();
    const int required = pollenRequired();
    const float fill =
        required > 0 ? static_cast<float>(pollenCollected) / static_cast<float>(required) : 0.0f;
    // Decay, feeding and filling all change the count, so the fill is compared here instead of
    // being updated by each of them.
    if (fill != currentFillValue) {
        shaderParam.x = CalculateGrowParam(fill);
        currentFillValue = fill;
    }
    if (isFull)
        shaderParam.y =
            1.0f - std::fabs(Trigonometrics::Sin(2.0f * engine::Time::levelTime() + blinkBoostSpeed));
    SendShaderParam();
}

// Ends the hold when its time is up, speeds up the blink in its last 4 seconds and takes off the
// pollen that is due. With a 5 second hold the blink starts to quicken after 1 second.
void SeedBehaviour::UpdateDecay() {
    const float now = engine::Time::levelTime();
    const float interval = pollenReduceValue.interval;
    if (reducePollenLocked) {
        const float remaining = reducePollenLockTime + lockDuration - now;
        if (remaining <= 0.0f) {
            reducePollenLocked = false;
            reducePollenEnabled = true;
            reducePollenBaseTime = now - interval;  // one step falls due at once
            SetParticlesEnabled(false);
        } else if (remaining <= 4.0f) {
            blinkBoostAccel = std::min(blinkBoostAccel + 0.05f * engine::Time::deltaTime(), 0.1f);
        }
    }
    // The offset grows by the current rate on each call, which shifts the sine in Simulate further
    // and further ahead.
    blinkBoostSpeed += blinkBoostAccel;

    // Intervals are checked above 0 when the mode loads; this guard keeps a bad value harmless.
    if (!reducePollenEnabled || !(interval > 0.0f)) return;
    const float passed = now - reducePollenBaseTime;
    if (passed < interval) return;
    // Whole intervals are settled together: 5 s passed at an interval of 2 s gives 2 steps. The
    // base time moves by 4 s, so the remaining second counts towards the next step.
    const int n = static_cast<int>(std::floor(passed / interval));
    pollenCollected = std::max(pollenCollected - pollenReduceValue.count * n, 0);
    // The native record gets the lowered count too, so that both sides hold the same number.
    if (handle) handle.SetCollected(pollenCollected);
    isFull = pollenCollected >= pollenRequired();
    reducePollenBaseTime += static_cast<float>(n) * interval;
    ResetBlink();
    if (pollenCollected <= 0) reducePollenEnabled = false;
}

void SeedBehaviour::StartHold(float duration) {
    reducePollenLocked = true;
    reducePollenEnabled = false;
    reducePollenLockTime = engine::Time::levelTime();
    lockDuration = duration;
}

void SeedBehaviour::OnSeedPollenConsume() {
    reducePollenEnabled = true;
    reducePollenLocked = false;
    // Fresh pollen puts the next loss off by a full interval.
    reducePollenBaseTime = engine::Time::levelTime();
    SoundEffects::PlaySound(SoundEffect::SeedCharge, 1.0f);
}

void SeedBehaviour::OnSeedFill() {
    // The base runs first, for the trigger events and the particles; the hold then stops the decay
    // while the seed is full.
    SeedBase::OnSeedFill();
    SoundEffects::PlaySound(SoundEffect::SeedFilled);
    StartHold(GameSettings::main ? GameSettings::main->seedFullLockDuration : 5.0f);
    if (AssetList::main && AssetList::main->seedFullEffectTemplate) {
        const engine::Vector2 p = position();
        engine::Instantiate(*AssetList::main->seedFullEffectTemplate, engine::Vector3{p.x, p.y, 0.0f},
                            engine::Quaternion::identity());
    }
}

void SeedBehaviour::ResetBlink() {
    SeedBase::ResetBlink();
    shaderParam.y = 0.0f;
    blinkBoostAccel = 0.0f;
}

void SeedBehaviour::OnSeedActivate(PlayerBehaviour* player) {
    if (PlayableGameMode* mode = PlayableGameMode::main.get()) mode->OnActivateSeed(this);
    // Both flags go off so that an opened seed neither loses pollen nor comes out of a hold.
    reducePollenEnabled = false;
    reducePollenLocked = false;
    bool detonate = false;
    if (player) {
        const int combo = player->GetComboIncremental(ComboType::Seed);
        // With an interval of 5, the 5th, 10th and 15th seed of a combo detonate the pods; the
        // trigger seed is told below whether this happened.
        const int every = GameSettings::main ? GameSettings::main->comboSeedPodDetonateInterval : 0;
        // A period below 1 never detonates rather than dividing by zero.
        if (combo > 0 && every > 0 && combo % every == 0) {
            PodBase::DetonateOnScreen(nullptr);
            detonate = true;
        }
    }
    colliderHandle.SetEnabled(false);
    if (player) {
        player->ApplyStasis(position(), Blocking, 1.0f, {});
        player->ApplyStasisImmunity();
        player->ResetScrollLimitCenter();
    }
    SoundEffects::PlaySound(SoundEffect::PlayerHitSeed);
    if (TriggerSeed* t = trigerSeed.get()) t->OnSeedActivate(detonate);
    StartRoutine(FadeOut(0.0f, 1.0f));
}

engine::Routine SeedBehaviour::FadeOut(float delay, float duration) {
    // The first second is waited whatever the delay and then taken off it: a delay of 3 waits 1 +
    // 2 seconds, a delay of 0 waits just this one. The filled events fire in between, ahead of the
    // fade.
    co_await engine::WaitForSeconds{1.0f};
    delay -= 1.0f;
    for (const ObjectEvent& e : onFilledEvents) e.Fire(false);
    if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
    if (duration > 0.01f) {
        // Taken once, so the growth does not build on itself: halfway through, the seed is at 1.1
        // times its size and half faded.
        const engine::Vector2 base = localScale();
        float f = 0.0f;
        for (;;) {
            co_await engine::WaitForEndOfFrame{};
            f += engine::Time::deltaTime() / duration;
            if (f > 1.0f) break;
            shaderParam.w = 1.0f - f;
            gameObject().transform().SetLocalScale(
                {base.x * (1.0f + 0.2f * f), base.y * (1.0f + 0.2f * f), 1.0f});
            SendShaderParam();
        }
    }
    // The loop breaks before it writes the end value, and a very short duration skips it, so zero
    // is sent here.
    shaderParam.w = 0.0f;
    SendShaderParam();
}

ENGINE_REGISTER(SeedBehaviour, SeedBase) {
    // It builds its own mesh filter and renderer.
    DisallowComponentCombinationAttribute::Declare<SeedBehaviour, engine::MeshRenderer, engine::MeshFilter>();
    type.Field("asset", &SeedBehaviour::asset);
    type.Field("id", &SeedBehaviour::id);
}

}  // namespace Tamsel
