// CPU cost of a frame with 5,000 sprites sharing one material and texture, on the null
// device: gathering, visibility, sorting, batching and building the vertex stream.

#include <benchmark/benchmark.h>

#include "TestWorld.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

// Builds one fixed scene, then times whole engine frames on it. The argument picks the run: 0
// leaves every sprite where it was laid, 1 shifts all 5,000 before each step, so the gap between
// the two results is the cost of movement.
static void BM_FrameWith5000Sprites(benchmark::State& state) {
    testing_support::TestWorld world;
    Screen::SetSize(1000, 1000);
    auto* cam = SceneObject::Create("Camera")->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(60);
    cam->SetNearClipPlane(-10);
    cam->SetFarClipPlane(10);
    auto tex = std::make_shared<Texture2D>(8, 8);
    auto sprite = Sprite::Create(tex, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 8);
    const bool moving = state.range(0) != 0;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 5000; ++i) {
        SceneObject* o = SceneObject::Create("Sprite");
        // Fills a grid 100 wide and 50 high, one unit apart: i = 4,999 lands at (49, 24).
        o->transform().SetPosition(
            {static_cast<float>(i % 100) - 50.0f, static_cast<float>(i / 100) - 25.0f, 0});
        o->AddComponent<SpriteRenderer>()->SetSprite(sprite);
        objects.push_back(o);
    }
    auto* device = static_cast<NullRenderDevice*>(RenderModule::main()->device());
    device->recordDraws = false;
    // Takes the first frame, with its one-time start work, out of the timing.
    world.Step(1);
    float t = 0.0f;
    for (auto _ : state) {
        if (moving) {
            t += 0.01f;
            // The shift itself grows: at frame 1,000, t is about 10, the step 0.01 units and the
            // total drift about 5.
            for (SceneObject* o : objects) o->transform().Translate({t * 0.001f, 0, 0});
        }
        world.Step(1);
    }
    state.counters["drawCalls"] = device->lastFrameStats().drawCalls;
    state.counters["vertices"] = device->lastFrameStats().vertices;
}
BENCHMARK(BM_FrameWith5000Sprites)->Arg(0)->Arg(1)->ArgName("moving")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
