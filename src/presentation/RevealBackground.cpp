/*
 * Moves a brush across a camera's view and lets the feedback pair keep what it leaves behind.
 * Update decides whether a stroke is on, picks its target and moves the brush; once the camera has
 * rendered, OnPostRender copies the picture back so that strokes add up. FadePulse runs beside
 * this from Awake on and changes only this quad's material, not a global.
 */
#include "presentation/RevealBackground.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "player/PlayerBehaviour.h"
#include "presentation/CameraBehaviour.h"
#include "presentation/FeedbackPair.h"

namespace Tamsel {

ENGINE_REGISTER(RevealBackground, engine::Behaviour) {
    type.Field("cameraComponent", &RevealBackground::cameraComponent);
    type.Field("meshRenderer", &RevealBackground::meshRenderer);
    type.Field("paintBrushTransform", &RevealBackground::paintBrushTransform);
    type.Field("renderTarget", &RevealBackground::renderTarget);
    type.Field("distanceStep", &RevealBackground::distanceStep);
    type.Field("fadeStrength", &RevealBackground::fadeStrength);
    type.Field("fadeInterval", &RevealBackground::fadeInterval);
    type.Field("usePlayerPosition", &RevealBackground::usePlayerPosition);
    type.Field("paintColors", &RevealBackground::paintColors);
    type.Field("paintBrushRenderer", &RevealBackground::paintBrushRenderer);
}

void RevealBackground::Awake() {
    live_ = true;
    if (!cameraComponent) cameraComponent = GetComponent<engine::Camera>();
    if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
    // The brush's renderer is looked up only when none was set, and it is needed just for the
    // stroke colour.
    if (!paintBrushRenderer && paintBrushTransform)
        paintBrushRenderer = paintBrushTransform->GetComponent<engine::Renderer>();
    currentTexture = FeedbackPair::Begin(TextureSize, cameraComponent.get(), meshRenderer.get(),
                                         renderTarget.get(), textures);
    StartRoutine(FadePulse());
}

void RevealBackground::OnDestroy() {
    if (live_) FeedbackPair::End(textures);
}

void RevealBackground::OnPostRender(engine::Camera& camera) {
    if (&camera == cameraComponent.get()) FeedbackPair::CopyBack(textures);
}

engine::Routine RevealBackground::FadePulse() {
    for (;;) {
        // The quad is fetched anew after each wait, because it may have been destroyed in the
        // meantime.
        if (engine::MeshRenderer* quad = meshRenderer.get())
            quad->material()->SetFloat(substractId, fadeStrength);
        co_await engine::WaitForEndOfFrame{};
        if (engine::MeshRenderer* quad = meshRenderer.get()) quad->material()->SetFloat(substractId, 0.0f);
        co_await engine::WaitForSecondsRealtime{fadeInterval};
    }
}

void RevealBackground::Update() {
    const PlayerBehaviour* player = PlayerBehaviour::main.get();
    bool on = false;
    if (usePlayerPosition) {
        // The state given for a missing player is only a filler; the test below needs a player
        // anyway.
        const PlayerState s = player ? player->state() : PlayerState::Grounded;
        on = player && (s == PlayerState::Flying || s == PlayerState::Swinging || s == PlayerState::Bombing);
    } else {
        on = engine::Input::GetMouseButton(0);
    }
    if (on) {
        const CameraBehaviour* camera = CameraBehaviour::main.get();
        // Without a main camera the pointer position is used even in player mode.
        if (usePlayerPosition && player && camera) {
            inputPos = camera->WorldToQuad(player->position());
        } else {
            const engine::Vector3 p = engine::Input::mousePosition();
            inputPos = CameraBehaviour::ScreenToQuad({p.x, p.y});
        }
        if (!isPressed) {
            // A new stroke starts right at the input. Starting from the parked position would draw
            // a line up from below the quad.
            currentPos = inputPos;
            isPressed = true;
            if (engine::Renderer* brush = paintBrushRenderer.get();
                brush && brush->sharedMaterial() && !paintColors.empty()) {
                // The colour is taken before the index moves on, so three colours give strokes 0,
                // 1, 2, 0. The modulo also covers an index left too large by a shorter list.
                brush->material()->SetColor(
                    paintColors[static_cast<size_t>(colorIndex) % paintColors.size()]);
            }
            if (!paintColors.empty()) colorIndex = (colorIndex + 1) % static_cast<int>(paintColors.size());
        }
        // The brush trails the input at a limited speed: with a step of 0.1 and a frame of 0.02
        // seconds it moves at most 0.002 units.
        currentPos =
            engine::Vector2::MoveTowards(currentPos, inputPos, distanceStep * engine::Time::deltaTime());
    } else if (isPressed) {
        currentPos = Parked;
        isPressed = false;
    }
    if (engine::SceneObject* brush = paintBrushTransform.get())
        brush->transform().SetLocalPosition({currentPos.x, currentPos.y, 0.0f});
}

void RevealBackground::LateUpdate() {
    // The view size follows this object's vertical scale, and doing it after Update lets a scale
    // changed there count in the same frame.
    if (engine::Camera* camera = cameraComponent.get())
        camera->SetOrthographicSize(transform().localScale().y);
}

}  // namespace Tamsel
