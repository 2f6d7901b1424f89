/*
 * Turns pointer drags into vertex colours on a grid mesh, which is drawn over a pair of feedback
 * textures. Awake sets up the textures before the mesh and its colours. FixedUpdate then rewrites
 * the colours while a drag lasts, and OnPostRender copies the picture back after this object's own
 * camera has drawn, which is how a smear carries into later frames.
 */
#include "presentation/PaintBackground.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/GameInputBehaviour.h"
#include "game/GameMode.h"
#include "presentation/BackgroundGrid.h"
#include "presentation/FeedbackPair.h"

namespace Tamsel {

ENGINE_REGISTER(PaintBackground, engine::Behaviour) {
    type.Field("cameraComponent", &PaintBackground::cameraComponent);
    type.Field("meshRenderer", &PaintBackground::meshRenderer);
    type.Field("meshFilter", &PaintBackground::meshFilter);
}

void PaintBackground::Awake() {
    live_ = true;
    if (!cameraComponent) cameraComponent = GetComponent<engine::Camera>();
    if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
    if (!meshFilter) meshFilter = GetComponent<engine::MeshFilter>();
    currentTexture =
        FeedbackPair::Begin(TextureSize, cameraComponent.get(), meshRenderer.get(), nullptr, textures);
    mesh = BackgroundGrid::BuildMesh(VertexCount);
    BackgroundGrid::Reset(colors, VertexCount);
    if (engine::MeshFilter* filter = meshFilter.get()) filter->SetSharedMesh(mesh);
}

void PaintBackground::OnDestroy() {
    // live_ is set in Awake, so End runs only for an object whose Awake was entered.
    if (live_) FeedbackPair::End(textures);
}

void PaintBackground::OnPostRender(engine::Camera& camera) {
    if (&camera == cameraComponent.get()) FeedbackPair::CopyBack(textures);
}

void PaintBackground::FixedUpdate() {
    // The counter is tested before it goes up: step 0 is skipped, step 1 works, step 2 is skipped.
    if (frameInterval++ % 2 == 0) return;
    const engine::Vector2 screenSize(static_cast<float>(engine::Screen::width()),
                                     static_cast<float>(engine::Screen::height()));
    const engine::Vector3 p = engine::Input::mousePosition();
    const engine::Vector2 g = BackgroundGrid::GridPoint({p.x, p.y}, screenSize, VertexCount);
    const GameMode* mode = GameMode::main.get();
    const GameInputBehaviour* input = mode ? mode->input() : nullptr;
    const bool on = input && input->screenPressed() && (g - lastPos).magnitude() > 0.1f;
    // A drag that has just ended falls through once, so the reset grid reaches the mesh; after
    // that, idle steps stop here.
    if (!on && !isDragging) return;
    // Starting from a reset grid means the colours hold this step's push alone, not the sum of the
    // drag.
    BackgroundGrid::Reset(colors, VertexCount);
    if (on) {
        // The first step of a drag takes the current point as its start, so its shift is zero and
        // there is no jump from where the last drag ended.
        if (!isDragging) {
            lastPos = g;
            isDragging = true;
        }
        // Moving from (4, 5) to (6, 5) gives a shift of (0.4, 0).
        const engine::Vector2 d = (g - lastPos) * Weight;
        lastPos = g;
        BackgroundGrid::Push(colors, VertexCount, g, d, Radius);
    } else {
        isDragging = false;
    }
    if (mesh) mesh->SetColors(colors);
}

void PaintBackground::LateUpdate() {
    if (engine::Camera* camera = cameraComponent.get())
        camera->SetOrthographicSize(transform().localScale().y);
}

}  // namespace Tamsel
