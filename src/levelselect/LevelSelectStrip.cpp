/*
 * Shows the gardens as a horizontal strip scrolled by one number, backgroundCurrent: 2.0 is slot 2
 * at rest and 2.5 is halfway to slot 3. A StageArray turns the level states of the save record
 * into stages, which create their gate, background and palette when built. UpdateStageArray then
 * performs each step: touch or a glide changes the position, up to two backgrounds are filmed into
 * render textures, and two screen quads show them side by side. Gates are moved directly in world
 * space by the same offset, so they travel with the quads. SetupBGRenderCameras must have run
 * before backgrounds can be filmed.
 */
#include "levelselect/LevelSelectStrip.h"

#include <algorithm>
#include <cmath>

#include "data/AssetList.h"
#include "data/PaletteAsset.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "foundation/CLog.h"
#include "foundation/GameInputBehaviour.h"
#include "foundation/Layers.h"
#include "foundation/ShaderID.h"
#include "levelselect/StageGate.h"
#include "presentation/CameraBehaviour.h"
#include "presentation/CenterScript.h"
#include "presentation/Palette.h"

namespace Tamsel {

namespace {

const ShaderID ColorPaletteID("_ColorPalette");

void SetActive(engine::SceneObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

template <class T>
void Switch(T* c, bool on) {
    // Writes only on a change, which lets the strip's step call this for its quads and cameras
    // each time.
    if (c && c->enabled() != on) c->SetEnabled(on);
}

// The screen quads' mesh, two units across (content has no mesh files).
std::shared_ptr<engine::Mesh> MakeScreenQuad() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetName("Screen Quad");
    // The corners lie one unit from the centre, so a quad scaled by viewRange is 2 * range.x wide.
    // That is the same distance used between neighbouring quads and gates.
    const engine::Vector3 corners[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const engine::Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(corners);
    mesh->SetUVs(0, uvs);
    mesh->SetIndices(indices);
    return mesh;
}

const StageProfile::StageVariation* VariationOf(const StageProfile& profile, int variation) {
    // An absent list or an index outside it gives null. The stage is then built without background
    // and palette instead of failing.
    if (!profile.variations || variation < 0 || variation >= static_cast<int>(profile.variations->size()))
        return nullptr;
    return &(*profile.variations)[static_cast<size_t>(variation)];
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// One slot

LevelSelectGameMode::Stage::Stage(StageArray* owner, std::shared_ptr<StageProfile> profile, LevelState* state,
                                  int slot, const SpectraLevelInfo& levelInfo)
    : stageProfile(std::move(profile)), levelState(state), slotIndex(slot), parent(owner) {
    // Backgrounds stand SlotDistance apart in the world and do not scroll; the cameras are moved
    // to them instead.
    bgLocation = engine::Vector2(SlotDistance * static_cast<float>(slot), 0.0f);
    // A slot without profile or state remains as an empty stage, so that positions in the strip
    // still match the indexes of the level states.
    if (!stageProfile || !levelState) return;
    engine::SceneObject* root = parent ? parent->root.get() : nullptr;
    const std::string id = stageProfile->levelID.ToString();

    if (stageProfile->stageGateTemplate) {
        // The gate gets a parent of its own so that two independent switches exist: the slot
        // object sleeps when out of view, while the gate's own flag says whether the garden offers
        // a gate. Using one flag for both would make scrolling undo a hidden gate.
        slotObject = engine::SceneObject::Create("Slot " + std::to_string(slot), root);
        if (engine::SceneObject* o =
                engine::Instantiate(*stageProfile->stageGateTemplate, slotObject.get())) {
            stageGate = o->GetComponent<StageGate>();
            // A template without the component still works, because one is added to the created
            // object.
            if (!stageGate) stageGate = o->AddComponent<StageGate>();
            // A sleeping slot must not lose a withered petal or a pending "appear".
            for (engine::Animator* a : o->GetComponentsInChildren<engine::Animator>(true))
                a->keepAnimatorStateOnDisable = true;
        }
    } else {
        CLog::LogWarning(fmt::format("Garden {} has no gate template: its slot has no gate", id));
    }
    if (StageGate* gate = stageGate.get()) {
        gate->levelState = levelState;
        gate->stageProfile = stageProfile;
        gate->stageVariation = levelState->variation;
        gate->slotIndex = slot;
        // Petals follow the attempts left. After a timeout the return sequence raises this by one
        // for a moment to show the petal being lost.
        gate->SetPetalsEnabled(levelState->remainingAttempts);
        SetActive(&gate->gameObject(), IsStageGateActive(levelInfo));
    }

    const StageProfile::StageVariation* variation = VariationOf(*stageProfile, levelState->variation);
    if (variation && variation->backgroundTemplate) {
        backgroundObject = engine::Instantiate(*variation->backgroundTemplate,
                                               engine::Vector3(bgLocation.x, bgLocation.y, 0.0f),
                                               engine::Quaternion::identity(), root);
    } else {
        CLog::LogWarning(
            fmt::format("Garden {} variation {} has no background template", id, levelState->variation));
    }
    // Without a palette asset the background keeps the texture its materials came with, and
    // backgroundColor falls back to black.
    if (variation && variation->paletteAsset) {
        applyPalette = Palette::CreatePalette(variation->paletteAsset);
        paletteTexture = Palette::CreatePaletteTexture(applyPalette.get());
    }
    if (engine::SceneObject* bg = backgroundObject.get()) {
        // Each garden keeps its own colours although two are drawn in one frame.
        if (paletteTexture)
            for (engine::Renderer* r : bg->GetComponentsInChildren<engine::Renderer>(true))
                for (const auto& m : r->materials())
                    if (m) m->SetTexture(static_cast<int>(ColorPaletteID), paletteTexture);
        for (CenterScript* c : bg->GetComponentsInChildren<CenterScript>(true)) c->SetEnabled(false);
    }
    // A garden without attempts starts hidden. The flag is kept apart from the object's active
    // state, which EnableBackgrounds changes as the strip moves.
    backgroundEnabled = levelState->remainingAttempts > 0;
    SetActive(backgroundObject.get(), backgroundEnabled);
}

LevelSelectGameMode::Stage::~Stage() = default;

engine::Color LevelSelectGameMode::Stage::backgroundColor() const {
    // A disabled garden clears to black even if it has a palette, so its slot shows no leftover
    // colour.
    if (!backgroundEnabled) return engine::Color::black();
    return applyPalette ? applyPalette->background : engine::Color::black();
}

// Collected, used-up and locked gardens have no active gate, and an empty slot fails on the first
// two tests. With 0 attempts left the result is false even if the level would unlock the garden.
bool LevelSelectGameMode::Stage::IsStageGateActive(const SpectraLevelInfo& levelInfo) const {
    return levelState && stageProfile && !levelState->spectraCollected && levelState->remainingAttempts > 0 &&
           stageProfile->IsUnlocked(levelInfo, false);
}

// ---------------------------------------------------------------------------------------------
// The strip

LevelSelectGameMode::StageArray::Input::Input(SaveState& record)
    : levelStates(record.levelStates), menuLevelCount(record.menuLevelCount) {}

LevelSelectGameMode::StageArray::StageArray(const std::string& name, const Input& input)
    : menuLevelCount(input.menuLevelCount), levelStates(input.levelStates) {
    // The root has to exist before the loop, because each stage hangs its slot and background
    // under it.
    root = engine::SceneObject::Create(name);
    const SaveState* record = SaveState::main();
    const SpectraLevelInfo levelInfo = record ? record->inventory.spectraLevelInfo() : SpectraLevelInfo{};
    for (size_t i = 0; i < levelStates.size(); ++i) {
        // The pointer refers to the element inside levelStates, and both stage and gate keep it.
        // That storage must not move while the strip is alive.
        LevelState* state = levelStates[i] ? &*levelStates[i] : nullptr;
        std::shared_ptr<StageProfile> profile =
            state && AssetList::main ? AssetList::main->FindStageProfileByID(state->levelID) : nullptr;
        // An entry without state or profile also gets a stage, so index i in `stages` is slot i.
        stages.push_back(std::make_unique<Stage>(this, profile, state, static_cast<int>(i), levelInfo));
    }
}

LevelSelectGameMode::StageArray::~StageArray() {
    // Slots and backgrounds were created as children of the root, so they go with it; Stage's own
    // destructor does no cleanup of objects.
    if (root) engine::Object::Destroy(root.get());
}

bool LevelSelectGameMode::StageArray::enabled() const {
    return root && root->activeSelf();
}

void LevelSelectGameMode::StageArray::SetEnabled(bool on) {
    SetActive(root.get(), on);
}

LevelSelectGameMode::Stage* LevelSelectGameMode::StageArray::stage(int slot) const {
    // Null for an index outside the strip, including the light catcher's position directly after
    // the last garden. Callers rely on that instead of testing the range themselves.
    if (slot < 0 || slot >= static_cast<int>(stages.size())) return nullptr;
    return stages[static_cast<size_t>(slot)].get();
}

// Gates hover in the upper part of the view, above the stage card.
constexpr float GateHeight = 0.25f;

void LevelSelectGameMode::StageArray::UpdatePosition(float selection) {
    const CameraBehaviour* camera = CameraBehaviour::main.get();
    // Without a camera behaviour, a range of one unit and a default origin keep the arithmetic
    // usable.
    const engine::Vector2 range = camera ? camera->viewRange() : engine::Vector2(1.0f, 1.0f);
    const engine::Vector2 origin = camera ? camera->position() : engine::Vector2();
    for (const auto& s : stages) {
        StageGate* gate = s->stageGate.get();
        if (!gate) continue;
        // The comparison is strict: at selection 2.0 only slot 2 is in view, at 2.5 slots 2 and 3
        // are.
        const bool inView = std::fabs(static_cast<float>(s->slotIndex) - selection) < 1.0f;
        // A gate sleeps only after its Start, so every gate draws its speed in the first frame.
        if (!inView && gate->started()) {
            SetActive(s->slotObject.get(), false);
            continue;
        }
        // One slot equals one full view width. With range.x = 5 and selection 2.5, slot 3 lies 2 *
        // 5 * 0.5 = 5 units right of the centre.
        const engine::Vector3 at(origin.x + 2.0f * range.x * (static_cast<float>(s->slotIndex) - selection),
                                 origin.y + GateHeight * range.y, 0.0f);
        // A moved transform costs its collider a resync; a resting strip moves nothing.
        if (!(gate->transform().position() == at)) gate->transform().SetPosition(at);
        // Activated after the move, so a slot that wakes up is already in its place.
        SetActive(s->slotObject.get(), true);
    }
}

void LevelSelectGameMode::StageArray::EnableBackgrounds(int bg0, int bg1) {
    // A bg1 of -1 matches no slot and stands for no second background. A chosen garden still stays
    // hidden if its backgroundEnabled is false.
    for (const auto& s : stages)
        SetActive(s->backgroundObject.get(),
                  (s->slotIndex == bg0 || s->slotIndex == bg1) && s->backgroundEnabled);
}

// ---------------------------------------------------------------------------------------------
// Background cameras and the strip's step

void LevelSelectGameMode::ReleaseBackgroundTextures() {
    for (size_t i = 0; i < backgroundTextures.size(); ++i) {
        // The camera lets go of the texture before it is released, so it is not left with a
        // released render target.
        if (backgroundCameras[i]) backgroundCameras[i]->SetTargetTexture(nullptr);
        if (backgroundTextures[i]) backgroundTextures[i]->Release();
        backgroundTextures[i].reset();
    }
}

void LevelSelectGameMode::SetupBGRenderCameras() {
    // The size is remembered and the textures take half of it per axis: 1080 by 1920 gives 540 by
    // 960.
    screenSize = {engine::Screen::width(), engine::Screen::height()};
    // At least one pixel, whatever the window says.
    backgroundSize = {std::max(1, screenSize[0] / 2), std::max(1, screenSize[1] / 2)};
    for (size_t i = 0; i < backgroundCameras.size(); ++i) {
        // Cameras are created once and kept, while the textures below are replaced on each call.
        // That makes a repeated call after a size change possible.
        if (backgroundCameras[i]) continue;
        engine::SceneObject* o = engine::SceneObject::Create("BGCamera" + std::to_string(i));
        engine::Camera* c = o->AddComponent<engine::Camera>();
        c->SetDepth(-5.0f);
        // The shift is done on an unsigned value so that even the highest layer bit is well
        // defined; the mask itself is signed.
        c->SetCullingMask(static_cast<int32_t>(1u << Layers::Background));
        c->SetClearFlags(engine::CameraClearFlags::SolidColor);
        c->allowMSAA = false;
        c->allowHDR = false;
        backgroundCameras[i] = c;
    }
    ReleaseBackgroundTextures();
    const CameraBehaviour* main = CameraBehaviour::main.get();
    const engine::Vector2 range = main ? main->viewRange() : engine::Vector2(1.0f, 1.0f);
    for (size_t i = 0; i < backgroundCameras.size(); ++i) {
        engine::Camera* c = backgroundCameras[i].get();
        // A view two units high at z = 0.
        const float distance = 1.0f / std::tan(c->fieldOfView() * 0.5f * engine::Mathf::Deg2Rad);
        // Only z matters for later: filming a slot replaces x and y and keeps this distance.
        c->transform().SetPosition(engine::Vector3(0.0f, 0.0f, -distance));
        backgroundTextures[i] =
            std::make_shared<engine::RenderTexture>(backgroundSize[0], backgroundSize[1], 16);
        c->SetTargetTexture(backgroundTextures[i]);
        if (i < renderTargets.size() && renderTargets[i]) {
            engine::MeshRenderer* target = renderTargets[i].get();
            // A mesh the renderer already has is respected; the generated quad just fills an empty
            // filter.
            if (auto* filter = target->gameObject().GetComponent<engine::MeshFilter>();
                filter && !filter->sharedMesh())
                filter->SetSharedMesh(MakeScreenQuad());
            target->transform().SetLocalScale(engine::Vector3(range.x, range.y, 1.0f));
            // The texture goes to the material the quad has at this moment. Code that swaps the
            // material has to set the texture again, as the return sequence does.
            if (auto m = target->material()) m->SetMainTexture(backgroundTextures[i]);
        }
    }
    if (!renderTargets.empty() && renderTargets[0]) Switch(renderTargets[0].get(), true);
}

void LevelSelectGameMode::UpdateStageArray() {
    const int n = slotCount();
    // The last reachable position is n - 1, or n when the light catcher is enabled. Five gardens
    // give 0 to 4, or 0 to 5 with the catcher; an empty strip gives 0 and not -1.
    const float upper = static_cast<float>(std::max(0, lightCatcherEnabledValue ? n : n - 1));
    bool glide = true;
    GameInputBehaviour* touch = GameInputBehaviour::main.get();
    if (touch && inputEnabled() && !inputFrozen()) {
        const float screenW = static_cast<float>(std::max(1, engine::Screen::width()));
        // Height over width scales the drag, so the same relative movement scrolls further on a
        // tall window: 1080 by 1920 gives about 1.78.
        const float k = static_cast<float>(engine::Screen::height()) / screenW;
        switch (touch->inputState()) {
            case InputState::Pressed:
                // Three copies of the same point serve different ends: inputPos follows the
                // finger, startPos measures the drag's weight and downPos the length of a flick.
                inputPos = downPos = startPos = touch->downPosition.relative().x;
                maxWeight = 0.0f;
                downIndex = static_cast<int>(std::nearbyint(backgroundCurrent));
                glide = false;
                break;
            case InputState::Held: {
                const float x = touch->inputPosition.relative().x;
                float weight =
                    std::clamp(std::fabs(k * (startPos - x)) / std::max(slideDragArea, 1e-6f), 0.0f, 1.0f);
                // Cubing makes the start of a drag sluggish, so a small tremble barely moves the
                // strip: half the drag area gives 0.125. maxWeight keeps the highest value of the
                // press, so moving back towards the start does not stiffen it again.
                weight = weight * weight * weight;
                maxWeight = std::max(maxWeight, weight);
                // Uses the movement since the last step, not since the press. A finger going left
                // makes x smaller and the position larger.
                const float v = std::clamp(backgroundTarget + k * (inputPos - x) * maxWeight, 0.0f, upper);
                inputPos = x;
                // Position and target stay equal during a drag, so on release the glide starts
                // from where the finger left the strip.
                backgroundCurrent = backgroundTarget = v;
                glide = false;
                break;
            }
            case InputState::Released:
                // A press under 0.3 s that ends nearest the slot where it began counts as a flick
                // and moves one slot. The slot test keeps a quick drag that already reached a
                // neighbour from skipping another. Starting at slot 2, a release at 2.2 with d =
                // 0.15 sets 3.2, which the glide rounds to 3.
                if (touch->pressedDuration() < 0.3f &&
                    static_cast<int>(std::nearbyint(backgroundCurrent)) == downIndex) {
                    const float d = downPos - inputPos;
                    if (d > 0.1f) backgroundTarget += 1.0f;
                    if (d < -0.1f) backgroundTarget -= 1.0f;
                    backgroundTarget = std::clamp(backgroundTarget, 0.0f, upper);
                }
                break;
            default:
                break;
        }
    }
    if (glide) {
        const float target = std::nearbyint(backgroundTarget);
        const float gap = std::fabs(backgroundCurrent - target);
        // Speed shrinks with the gap for a soft stop: 0.2 slots away it is at most 3 slots per
        // second. The floor of 0.1 keeps the glide from creeping without arriving.
        const float speed = std::max(0.1f, std::min(slideSpeed, 15.0f * gap));
        const float step = speed * engine::Time::deltaTime();
        // The last step assigns the target instead of adding to it, so the position becomes a
        // whole number exactly. The equality tests below and the wait in ShowNewStagesAnim depend
        // on this.
        backgroundCurrent =
            gap <= step ? target : backgroundCurrent + (target > backgroundCurrent ? step : -step);
    }

    const CameraBehaviour* camera = CameraBehaviour::main.get();
    const engine::Vector2 range = camera ? camera->viewRange() : engine::Vector2(1.0f, 1.0f);
    const engine::Vector2 origin = camera ? camera->position() : engine::Vector2();
    const float c = backgroundCurrent;
    const bool onSlot = c == std::floor(c);
    engine::MeshRenderer* t0 = renderTargets.size() > 0 ? renderTargets[0].get() : nullptr;
    engine::MeshRenderer* t1 = renderTargets.size() > 1 ? renderTargets[1].get() : nullptr;
    engine::Camera* c0 = backgroundCameras[0].get();
    engine::Camera* c1 = backgroundCameras[1].get();
    for (engine::MeshRenderer* t : {t0, t1})
        if (t) t->transform().SetLocalScale(engine::Vector3(range.x, range.y, 1.0f));
    // Position n is the light catcher, which has no garden, so the first quad and camera are off
    // there. The second pair works only between two slots.
    const bool show0 = c != static_cast<float>(n);
    Switch(t0, show0);
    Switch(c0, show0);
    Switch(t1, !onSlot);
    Switch(c1, !onSlot);
    auto film = [this](engine::Camera* cam, int slot) {
        const Stage* s = current ? current->stage(slot) : nullptr;
        if (!cam || !s) return;
        const engine::Vector3 p = cam->transform().position();
        // Moves the camera in front of the garden but keeps z, which holds the distance computed
        // in SetupBGRenderCameras.
        cam->transform().SetPosition(engine::Vector3(s->bgLocation.x, s->bgLocation.y, p.z));
        cam->SetBackgroundColor(s->backgroundColor());
    };
    int bg0 = 0, bg1 = -1;
    if (!onSlot) {
        // The fraction of a slot becomes a shift in world units. With c = 2.25 and range.x = 4, f
        // is 2: the first quad lies 2 units left of the centre and the second 6 units right,
        // exactly one view width apart.
        const float f = (c - std::floor(c)) * 2.0f * range.x;
        if (t0) t0->transform().SetPosition(engine::Vector3(origin.x - f, origin.y, 0.0f));
        if (t1) t1->transform().SetPosition(engine::Vector3(origin.x - (f - 2.0f * range.x), origin.y, 0.0f));
        bg0 = static_cast<int>(std::floor(c));
        bg1 = static_cast<int>(std::ceil(c));
        film(c0, bg0);
        // Between the last garden and the light catcher bg1 equals n, and there is no stage to
        // film.
        if (bg1 < n) film(c1, bg1);
    } else {
        if (t0) t0->transform().SetPosition(engine::Vector3(origin.x, origin.y, 0.0f));
        bg0 = static_cast<int>(c);
        // At rest a single garden is filmed and bg1 stays -1, so its neighbours' backgrounds are
        // put to sleep.
        if (bg0 < n) film(c0, bg0);
    }

    const bool atCatcher = c == static_cast<float>(n);
    // Listeners are told on a change, not on each step. The new state is stored before the call,
    // so a listener that reads the flag sees the current value.
    if (atCatcher != colorCatcherSelected) {
        colorCatcherSelected = atCatcher;
        lightCatcherSelected.Invoke(atCatcher);
    }
    if (current) {
        // Runs after the position is settled, so gates, quads and background objects agree within
        // the same step.
        current->UpdatePosition(c);
        current->EnableBackgrounds(bg0, bg1);
    }
}

}  // namespace Tamsel
