/*
 * Keeps offsets in the red and green channels of `colors`, where 0.5 is neutral. Awake builds the
 * mesh and resets the colours; each working FixedUpdate relaxes them, adds the player's push and
 * hands the result to the mesh.
 */
#include "presentation/SmudgeBackground.h"

#include "engine/core/Screen.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "player/PlayerBehaviour.h"
#include "presentation/BackgroundGrid.h"
#include "presentation/CameraBehaviour.h"

namespace Tamsel {

ENGINE_REGISTER(SmudgeBackground, Behaviour2D) {
    type.Field("meshFilter", &SmudgeBackground::meshFilter);
    type.Field("recoverySpeed", &SmudgeBackground::recoverySpeed);
    type.Field("velocityWeight", &SmudgeBackground::velocityWeight);
}

void SmudgeBackground::Awake() {
    Behaviour2D::Awake();
    if (!meshFilter) meshFilter = GetComponent<engine::MeshFilter>();
    mesh = BackgroundGrid::BuildMesh(VertexCount);
    BackgroundGrid::Reset(colors, VertexCount);
    if (engine::MeshFilter* filter = meshFilter.get()) filter->SetSharedMesh(mesh);
}

void SmudgeBackground::Relax() {
    for (engine::Color& c : colors) {
        // With recoverySpeed 0.05 a channel at 0.9 moves by -0.02 to 0.88. The step shrinks with
        // the distance, so the return slows down near neutral.
        c.r += (0.5f - c.r) * recoverySpeed;
        c.g += (0.5f - c.g) * recoverySpeed;
        c.a = 1.0f;
    }
}

void SmudgeBackground::FixedUpdate() {
    // The counter is tested before it goes up: from 0, the first call returns and the second one
    // works.
    if (frameInterval++ % 2 == 0) return;
    Relax();
    const PlayerBehaviour* player = PlayerBehaviour::main.get();
    const CameraBehaviour* camera = CameraBehaviour::main.get();
    if (player && camera) {
        const engine::Vector2 screenSize(static_cast<float>(engine::Screen::width()),
                                         static_cast<float>(engine::Screen::height()));
        const engine::Vector2 g =
            BackgroundGrid::GridPoint(camera->WorldToScreen(player->position()), screenSize, VertexCount);
        // Pushed after Relax, so a new push reaches the mesh at full strength in its first step.
        BackgroundGrid::Push(colors, VertexCount, g, player->velocity() * velocityWeight, Radius);
    }
    // Given every working step, so the relaxation shows without a player too.
    if (mesh) mesh->SetColors(colors);
}

}  // namespace Tamsel
