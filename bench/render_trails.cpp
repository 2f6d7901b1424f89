// CPU cost of a frame with 200 moving trail renderers sharing one material, on the null device:
// laying and ageing points, building the ribbons, visibility, batching and the vertex stream.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "TestWorld.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Shader.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

static void BM_FrameWith200Trails(benchmark::State& state) {
    testing_support::TestWorld world;
    Screen::SetSize(1000, 1000);
    auto* cam = SceneObject::Create("Camera")->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(60);
    cam->SetNearClipPlane(-10);
    cam->SetFarClipPlane(10);
    auto material = std::make_shared<Material>(Shader::Find("Trail"));
    std::vector<TrailRenderer*> trails;
    for (int i = 0; i < 200; ++i) {
        auto* t = SceneObject::Create("Trail")->AddComponent<TrailRenderer>();
        t->SetSharedMaterial(material);
        t->SetTime(1.0f);  // at 60 frames a second and one point a frame: about 60 points each
        t->SetMinVertexDistance(0.01f);
        trails.push_back(t);
    }
    auto* device = static_cast<NullRenderDevice*>(RenderModule::main()->device());
    device->recordDraws = false;
    float time = 0.0f;
    auto move = [&] {
        time += 1.0f / 60.0f;
        for (size_t i = 0; i < trails.size(); ++i) {
            const float a = time * 2.0f + static_cast<float>(i);
            trails[i]->gameObject().transform().SetPosition(
                {std::sin(a) * 20.0f + static_cast<float>(i % 20) * 2.0f - 20.0f,
                 std::cos(a) * 20.0f + static_cast<float>(i / 20) * 2.0f - 10.0f, 0.0f});
        }
    };
    for (int i = 0; i < 90; ++i) {  // fill the trails first
        move();
        world.Step(1);
    }
    for (auto _ : state) {
        move();
        world.Step(1);
    }
    state.counters["drawCalls"] = device->lastFrameStats().drawCalls;
    state.counters["vertices"] = device->lastFrameStats().vertices;
}
BENCHMARK(BM_FrameWith200Trails)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
