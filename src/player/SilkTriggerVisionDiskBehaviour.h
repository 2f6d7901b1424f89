#pragma once
// The vision disk: turns the camera picture under a circle flown around a silk-mode trigger
// into stage time. It samples the part of the feed under the circle on a 32 x 32 grid, keeps
// each bright cell inside the circle as a coloured dot, shows the dots for a second, then sends
// them one by one flying to the stage timer at the top right of the screen. Each dot that
// arrives adds its share of the bonus to the stage timer; the timer display is told the total
// once, when the last one has arrived, and the disk destroys itself.
//
// The dots and their mesh buffers belong to each disk, so two disks alive at once never write
// into each other's dots.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/Behaviour2D.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

namespace Tamsel {

class SilkTriggerVisionDiskBehaviour : public Behaviour2D {
public:
    static constexpr int DotDimension = 32;
    static constexpr int DotCount = DotDimension * DotDimension;
    // Seconds the dots wait in place before the first of them flies, and each dot's flight.
    static constexpr float ShowDuration = 1.0f;
    static constexpr float FlyDuration = 2.0f;

    struct Dot {
        engine::Vector2 position;  // world units
        engine::Color color;
        float radius = 0.0f;    // size factor
        float animTime = 0.0f;  // positive while waiting, 0 to -2 while flying
    };

    // The grid cells inside the disk, made once per process.
    struct CircleShapeRange {
        // Row i holds the columns [first, second).
        std::array<std::array<int, 2>, DotDimension> ranges{};
        int totalCount = 0;
        // Dot k waits random[k mod 32] seconds before it flies.
        std::array<float, DotDimension> random{};

        static const CircleShapeRange& Get();
    };

    engine::Ref<engine::MeshFilter> spriteMeshFilter;
    std::shared_ptr<engine::Mesh> spriteMesh;
    float sensitivity = 0.5f;  // a cell becomes a dot when its red, green or blue exceeds this
    float dotRadius = 0.75f;
    int activeCount = 0;
    float diskRadius = 0.0f;

    // This disk's dots (activeCount of them) and their quads.
    std::vector<Dot> dots;
    std::vector<engine::Vector3> vertBuffer;
    std::vector<engine::Vector2> uvBuffer;
    std::vector<engine::Color> colorBuffer;
    std::vector<int> indexBuffer;

    // What the arrived dots added so far, and what each one adds.
    float totalRestored = 0.0f;
    float bonusPerDot = 0.0f;

    // The whole bonus in seconds for `dots` bright cells: 5 for very few, 35 for all of them.
    static float TotalBonus(int dots);

    // Called right after the disk is made at the anchor: samples the feed under the circle of
    // `radius` and starts the show. Without a feed, a camera or a bright cell the disk goes.
    void Setup(float radius);

    void Awake() override;

private:
    void WriteQuad(int k, engine::Vector2 center, float half);
    engine::Routine AnimationRoutine();
};

}  // namespace Tamsel
