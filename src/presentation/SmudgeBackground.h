#pragma once
// A grid that the player smears as it moves: every second physics step the offsets relax
// towards neutral and the player's velocity pushes those near its screen point. No camera,
// no feedback: the grid's material shows its picture through the offsets.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

namespace Tamsel {

class SmudgeBackground : public Behaviour2D {
public:
    static constexpr int VertexCount = 10;
    static constexpr float Radius = 2.0f;

    engine::Ref<engine::MeshFilter> meshFilter;
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<engine::Color> colors;
    float recoverySpeed = 0.05f;
    float velocityWeight = 0.005f;
    int frameInterval = 0;

    // Every offset moves recoverySpeed of the way back to neutral.
    void Relax();

    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace Tamsel
