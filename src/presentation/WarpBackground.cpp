/*
 * Turns mouse or player motion into vertex colours on a grid mesh. Awake begins the feedback pair
 * and builds the mesh and its colours; FixedUpdate then rewrites the colours for the current
 * stroke and uploads them, while OnPostRender copies the feedback picture back. FixedUpdate and
 * LateUpdate share resetTimer: a stroke sets it to zero, and LateUpdate advances it and passes the
 * resulting weight to the material.
 */
#include "presentation/WarpBackground.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "player/PlayerBehaviour.h"
#include "presentation/BackgroundGrid.h"
#include "presentation/CameraBehaviour.h"
#include "presentation/FeedbackPair.h"

namespace Tamsel {

ENGINE_REGISTER(WarpBackground, engine::Behaviour) {
    type.Field("cameraComponent", &WarpBackground::cameraComponent);
    type.Field("meshRenderer", &WarpBackground::meshRenderer);
    type.Field("meshFilter", &WarpBackground::meshFilter);
    type.Field("renderTarget", &WarpBackground::renderTarget);
    type.Field("resetInterval", &WarpBackground::resetInterval);
    type.Field("resetSpeed", &WarpBackground::resetSpeed);
    type.Field("usePlayerPosition", &WarpBackground::usePlayerPosition);
}

void WarpBackground::Awake() {
    // Lets OnDestroy end the feedback pair only when Awake has begun it.
    live_ = true;
    if (!cameraComponent) cameraComponent = GetComponent<engine::Camera>();
    if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
    if (!meshFilter) meshFilter = GetComponent<engine::MeshFilter>();
    currentTexture = FeedbackPair::Begin(TextureSize, cameraComponent.get(), meshRenderer.get(),
                                         renderTarget.get(), textures);
    mesh = BackgroundGrid::BuildMesh(VertexCount);
    BackgroundGrid::Reset(colors, VertexCount);
    if (engine::MeshFilter* filter = meshFilter.get()) filter->SetSharedMesh(mesh);
}

void WarpBackground::OnDestroy() {
    if (live_) FeedbackPair::End(textures);
}

void WarpBackground::OnPostRender(engine::Camera& camera) {
    if (&camera == cameraComponent.get()) FeedbackPair::CopyBack(textures);
}

// The counter is tested before it grows, so the first call sees 0 and returns, and the second sees
// 1 and does the work.
void WarpBackground::FixedUpdate() {
    // Every second physics step.
    if (frameInterval++ % 2 == 0) return;
    const engine::Vector2 screenSize(static_cast<float>(engine::Screen::width()),
                                     static_cast<float>(engine::Screen::height()));
    bool on = false;
    engine::Vector2 g;
    if (usePlayerPosition) {
        const PlayerBehaviour* player = PlayerBehaviour::main.get();
        const CameraBehaviour* camera = CameraBehaviour::main.get();
        if (player && camera && !player->isGrounded()) {
            g = BackgroundGrid::GridPoint(camera->WorldToScreen(player->position()), screenSize, VertexCount);
            // lastPos changes only during a stroke, so small moves add up until the point is more
            // than 0.1 away from it.
            on = (g - lastPos).magnitude() > 0.1f;
        }
    } else if (engine::Input::GetMouseButton(0)) {
        const engine::Vector3 p = engine::Input::mousePosition();
        g = BackgroundGrid::GridPoint({p.x, p.y}, screenSize, VertexCount);
        on = true;
    }
    // The first idle step after a stroke still passes, so that the cleared colours reach the mesh;
    // later idle steps stop here.
    if (!on && !isDragging) return;
    BackgroundGrid::Reset(colors, VertexCount);
    if (on) {
        resetTimer = 0.0f;
        // A new stroke has no previous point. Starting from g makes d zero, so the grid is not
        // dragged across from where the last stroke ended.
        if (!isDragging) {
            lastPos = g;
            isDragging = true;
        }
        // Must be taken before lastPos moves on to g. A move from 5 to 7 along one axis gives a
        // push of 2 * 0.2 = 0.4.
        const engine::Vector2 d = (g - lastPos) * Weight;
        lastPos = g;
        BackgroundGrid::Push(colors, VertexCount, g, d, Radius);
    } else {
        isDragging = false;
    }
    if (mesh) mesh->SetColors(colors);
}

float WarpBackground::BlendWeight() const {
    if (resetTimer < resetInterval) return 0.0f;
    // With the default settings a timer of 4 gives (4 - 3) * 0.5 = 0.5, and from 5 onwards the
    // clamp holds the weight at 1.
    return std::clamp((resetTimer - resetInterval) * resetSpeed, 0.0f, 1.0f);
}

void WarpBackground::LateUpdate() {
    resetTimer += engine::Time::deltaTime();
    if (engine::MeshRenderer* quad = meshRenderer.get(); quad && quad->sharedMaterial())
        quad->material()->SetFloat(blendWeightID, BlendWeight());
}

}  // namespace Tamsel
