/*
 * Samples the camera picture under a circle, turns its bright cells into dots and flies them to
 * the stage timer for bonus time. Setup does all the one-time work in order: it reads the feed,
 * fills the dots, builds one quad per dot, moves the object to the world origin and starts
 * AnimationRoutine. From then on the routine owns the dots: each physics step it moves them,
 * rewrites their corners through WriteQuad and uploads the vertices again, while colours, texture
 * coordinates and indices stay as Setup made them. Each way out, early or late, destroys the
 * object.
 */
#include "player/SilkTriggerVisionDiskBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture2D.h"
#include "game/LevelGameMode.h"
#include "presentation/CameraBehaviour.h"
#include "presentation/InputStream.h"
#include "ui/LevelTimerBar.h"
#include "ui/UIBehaviour.h"

namespace Tamsel {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

ENGINE_REGISTER(SilkTriggerVisionDiskBehaviour, Behaviour2D) {
    using T = SilkTriggerVisionDiskBehaviour;
    type.Field("spriteMeshFilter", &T::spriteMeshFilter);
    type.Field("sensitivity", &T::sensitivity);
    type.Field("dotRadius", &T::dotRadius);
}

const SilkTriggerVisionDiskBehaviour::CircleShapeRange&
SilkTriggerVisionDiskBehaviour::CircleShapeRange::Get() {
    // Row i lies a cells from the middle and reaches w = floor(sqrt(256 - a * a)) cells to each
    // side, 256 being half the grid, 16, squared. Row 1 has a = 14.97, so w = 5 and the columns
    // are 11 to 20. Row 15 has a = 0.52, so w = 15 and the columns are 1 to 30. Rows 0 and 31 have
    // a = 16 and stay empty. The 256 is written out, so it has to change along with DotDimension.
    static const CircleShapeRange table = [] {
        CircleShapeRange r;
        constexpr int half = DotDimension / 2;
        for (int i = 0; i < DotDimension; ++i) {
            const float t = 2.0f * static_cast<float>(i) / static_cast<float>(DotDimension - 1);
            const float s = t <= 1.0f ? t : 2.0f - t;
            const float a = (1.0f - s) * static_cast<float>(half);
            const int w = static_cast<int>(std::floor(std::sqrt(std::max(0.0f, 256.0f - a * a))));
            r.ranges[static_cast<size_t>(i)] = {half - w, half + w};
            r.totalCount += 2 * w;
        }
        // Drawn once with the table, so all disks of a run share the same 32 delays.
        for (float& v : r.random) v = engine::Random::value();
        return r;
    }();
    return table;
}

// The curve is steep at first and flattens out: no dots give 5, half of the cells give (1 - 0.25)
// * 30 + 5 = 27.5, and all of them give 35. Counts outside the table's range are clamped.
float SilkTriggerVisionDiskBehaviour::TotalBonus(int dots) {
    const int total = CircleShapeRange::Get().totalCount;
    const float b = 1.0f - static_cast<float>(std::clamp(dots, 0, total)) / static_cast<float>(total);
    return (1.0f - b * b) * 30.0f + 5.0f;
}

void SilkTriggerVisionDiskBehaviour::Awake() {
    if (!spriteMeshFilter) spriteMeshFilter = GetComponent<engine::MeshFilter>();
}

// The corners go lower left, upper left, lower right, upper right. The texture coordinates and the
// indices in Setup rely on that order.
void SilkTriggerVisionDiskBehaviour::WriteQuad(int k, Vector2 c, float h) {
    const size_t v = static_cast<size_t>(4 * k);
    vertBuffer[v] = Vector3(c.x - h, c.y - h, 0.0f);
    vertBuffer[v + 1] = Vector3(c.x - h, c.y + h, 0.0f);
    vertBuffer[v + 2] = Vector3(c.x + h, c.y - h, 0.0f);
    vertBuffer[v + 3] = Vector3(c.x + h, c.y + h, 0.0f);
}

void SilkTriggerVisionDiskBehaviour::Setup(float radius) {
    diskRadius = radius;
    const InputStream* feed = InputStream::main.get();
    const CameraBehaviour* camera = CameraBehaviour::main.get();
    const float d = camera ? camera->viewHeight : 0.0f;
    // Nothing to sample: no feed, no picture, no camera, or a circle or view of no size.
    if (!feed || !feed->cameraValid() || !camera || !(d > 0.0f) || !(radius > 0.0f) ||
        !std::isfinite(radius)) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    const Vector2 cam = camera->position();
    const Vector2 corner = position() - Vector2(radius, radius);
    // The feed is addressed in 0..1 over a square of side 2 * d centred on the camera. With d =
    // 10, the camera at the origin, the disk at (5, 0) and a radius of 2, the corner is (3, -2)
    // and the rect starts at (0.65, 0.4) with a size of 0.2.
    const engine::Rect rect((corner.x - (cam.x - d)) / (2.0f * d), (corner.y - (cam.y - d)) / (2.0f * d),
                            2.0f * radius / (2.0f * d), 2.0f * radius / (2.0f * d));
    std::shared_ptr<engine::Texture2D> sample = feed->CopyRect(rect, DotDimension, DotDimension);
    if (!sample) {
        engine::Object::Destroy(&gameObject());
        return;
    }

    const CircleShapeRange& shape = CircleShapeRange::Get();
    // This is half the width of a grid cell, because 32 cells span the diameter. Cell c therefore
    // has its centre at 2 * c + 1 of these from the corner: 1 for the first column and 63 for the
    // last, out of 64.
    const float cell = radius / static_cast<float>(DotDimension);
    dots.clear();
    dots.reserve(static_cast<size_t>(shape.totalCount));
    for (int i = 0; i < DotDimension; ++i) {
        const auto& range = shape.ranges[static_cast<size_t>(i)];
        for (int c = range[0]; c < range[1]; ++c) {
            const Color p = sample->GetPixel(c, i);
            if (!(p.r > sensitivity || p.g > sensitivity || p.b > sensitivity)) continue;
            Dot dot;
            dot.position = Vector2(corner.x + cell * static_cast<float>(2 * c + 1),
                                   corner.y + cell * static_cast<float>(2 * i + 1));
            dot.color = p;
            // Brighter cells make bigger dots. White gives (0.5 + 0.5) * 0.75 = 0.75 with the
            // default dotRadius, pure red gives (0.167 + 0.5) * 0.75 = 0.5. Multiplied by cell,
            // this is half the side of the quad.
            dot.radius = ((p.r + p.g + p.b) / 6.0f + 0.5f) * dotRadius;
            // Read before the push, so dots.size() is the index of this dot.
            dot.animTime = shape.random[dots.size() % DotDimension];
            dots.push_back(dot);
        }
    }
    sample.reset();  // read once; nothing keeps it
    activeCount = static_cast<int>(dots.size());
    // The routine divides the bonus by activeCount, so it must not start with none.
    if (activeCount == 0) {
        engine::Object::Destroy(&gameObject());
        return;
    }

    const size_t quads = static_cast<size_t>(activeCount);
    vertBuffer.assign(quads * 4, Vector3::zero());
    uvBuffer.resize(quads * 4);
    colorBuffer.resize(quads * 4);
    indexBuffer.clear();
    indexBuffer.reserve(quads * 6);
    for (int k = 0; k < activeCount; ++k) {
        const Dot& dot = dots[static_cast<size_t>(k)];
        WriteQuad(k, dot.position, cell * dot.radius);
        const size_t v = static_cast<size_t>(4 * k);
        uvBuffer[v] = Vector2(0, 0);
        uvBuffer[v + 1] = Vector2(0, 1);
        uvBuffer[v + 2] = Vector2(1, 0);
        uvBuffer[v + 3] = Vector2(1, 1);
        for (size_t j = 0; j < 4; ++j) colorBuffer[v + j] = dot.color;
        const int b = 4 * k;
        // Two triangles that share the edge between corners 1 and 2 and wind the same way round.
        for (int idx : {b, b + 1, b + 2, b + 2, b + 1, b + 3}) indexBuffer.push_back(idx);
    }
    spriteMesh = std::make_shared<engine::Mesh>();
    spriteMesh->SetName("Vision Disk Dots");
    spriteMesh->MarkDynamic();
    if (quads * 4 > 65536) spriteMesh->SetIndexFormat(engine::IndexFormat::UInt32);
    spriteMesh->SetVertices(vertBuffer);
    spriteMesh->SetUVs(0, uvBuffer);
    spriteMesh->SetColors(colorBuffer);
    spriteMesh->SetTriangles(indexBuffer);
    if (engine::MeshFilter* f = spriteMeshFilter.get()) f->SetSharedMesh(spriteMesh);

    // The vertices are world positions.
    engine::Transform& t = gameObject().transform();
    t.SetParent(nullptr, true);
    // From here on position() is the world origin, so whatever needs the place of the circle has
    // to be read before this. The dots keep it in their own positions.
    t.SetPosition(Vector3::zero());
    t.SetRotation(engine::Quaternion::identity());
    t.SetLocalScale(Vector3::one());
    StartRoutine(AnimationRoutine());
}

engine::Routine SilkTriggerVisionDiskBehaviour::AnimationRoutine() {
    const float step = engine::Time::fixedDeltaTime();
    co_await engine::WaitForSeconds{ShowDuration};

    const int n = activeCount;
    const float total = TotalBonus(n);
    // Each dot is worth the same, whatever its brightness or size.
    bonusPerDot = total / static_cast<float>(n);
    totalRestored = 0.0f;
    int arrived = 0;

    // The timer sits three quarters across the top edge; the offset from the camera's centre
    // is fixed for the disk's life.
    Vector2 screen(0.75f, 1.0f);
    if (UIBehaviour* ui = UIBehaviour::main.get()) screen = ui->ApplySafeArea(screen);
    Vector2 offset;
    if (const CameraBehaviour* camera = CameraBehaviour::main.get()) {
        const Vector2 range = camera->viewRange();
        // Maps 0..1 on the screen to a distance from the view's centre, with viewRange as half
        // extents. The point (0.75, 1) becomes half of range.x to the right and the full range.y
        // up, before any safe area shift.
        offset = Vector2((screen.x - 0.5f) * 2.0f * range.x, (screen.y - 0.5f) * 2.0f * range.y);
    }

    const float cell = diskRadius / static_cast<float>(DotDimension);
    for (;;) {
        const CameraBehaviour* camera = CameraBehaviour::main.get();
        // Without a camera there is no target: the flight ends early and the bar is told only what
        // has arrived so far.
        if (!camera) break;
        // Worked out anew each step, so that the dots keep heading for the timer while the camera
        // moves.
        const Vector2 target = camera->position() + offset;
        bool moving = false;
        for (int k = 0; k < n; ++k) {
            Dot& dot = dots[static_cast<size_t>(k)];
            if (!(dot.animTime > -FlyDuration)) continue;
            moving = true;
            // One clock serves both phases. A dot that starts at 0.5 waits until the clock reaches
            // 0, then flies until it reaches -2; the test above then skips it, so it arrives and
            // pays out just once.
            dot.animTime -= step;
            if (dot.animTime > 0.0f) continue;
            // At half of the flight f is 0.5 and the step covers 0.1 * 0.25 = 2.5% of the
            // remaining way; at the end it covers 10%.
            float f = -dot.animTime / FlyDuration;
            float half = cell * dot.radius;
            if (f >= 1.0f) {
                LevelGameMode* stage = LevelGameMode::main.get();
                if (stage && stage->isPlaying()) stage->SetLevelTimer(stage->levelTimer() + bonusPerDot);
                // Counted, not summed, so that all of them make exactly the whole bonus.
                ++arrived;
                totalRestored = arrived == n ? total : bonusPerDot * static_cast<float>(arrived);
                f = 1.0f;
                // The quad stays in the buffers and shrinks to a point, which hides it without
                // rebuilding the indices.
                half = 0.0f;
            }
            // Each step covers a growing share of the way that is left.
            dot.position = Vector2::LerpUnclamped(dot.position, target, 0.1f * f * f);
            WriteQuad(k, dot.position, half);
        }
        if (spriteMesh) spriteMesh->SetVertices(vertBuffer);
        // True on the first pass that finds no dot in flight, one step after the last arrival.
        if (!moving) break;
        co_await engine::WaitForFixedUpdate{};
    }
    if (LevelTimerBar* bar = LevelTimerBar::main.get()) bar->OnTimeGain(totalRestored);
    engine::Object::Destroy(&gameObject());
}

}  // namespace Tamsel
