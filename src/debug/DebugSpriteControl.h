#pragma once
// Plays a sprite sheet on a mesh renderer's material: width x height cells, row-major from the
// texture's first row, `speed` cells a second; without `loop` the object goes after the last.
// An empty mesh becomes a unit quad, so a template can carry the player alone.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class MeshRenderer;
}

namespace Tamsel {

class DebugSpriteControl : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> meshRenderer;
    int width = 1;   // columns
    int height = 1;  // rows
    float speed = 1.0f;
    bool loop = false;
    float t = 0.0f;  // cells played
    int count = 0;
    engine::Vector2 uv;  // one cell in texture coordinates

    void Start() override;
    void Update() override;

    // The cell shown for frame number `frame`: column frame % width, row frame / width.
    static engine::Vector2 Offset(int frame, int width, engine::Vector2 cell);
};

}  // namespace Tamsel
