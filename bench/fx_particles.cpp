// CPU cost per frame of 20,000 live particles: simulating them (gravity, size and colour over
// lifetime, steady emission replacing the ones that die) and writing them into the mesh.
// Target: at most 1.5 ms per frame on one core. A second case times a whole frame on the null
// device (visibility, ordering, the draw) with the 20,000 particles in 4 systems.

#include <benchmark/benchmark.h>

#include "TestWorld.h"
#include "engine/core/Screen.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"

using namespace engine;

namespace {

ParticleSystem* MakeSystem(int count) {
    auto* ps = SceneObject::Create("Particles")->AddComponent<ParticleSystem>();
    ps->Stop(true);
    ps->randomSeed = 11;
    ps->maxParticles = count;
    ps->shape = ParticleShape::Circle;
    ps->radius = 5.0f;
    ps->startLifetime = MinMaxCurve(2.0f, 4.0f);
    ps->startSpeed = MinMaxCurve(1.0f, 3.0f);
    ps->startSize = MinMaxCurve(0.1f, 0.3f);
    ps->gravityModifier = 0.2f;
    ps->rateOverTime = static_cast<float>(count);  // keeps the system full
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime = MinMaxCurve(AnimationCurve::Linear(0, 1, 1, 0));
    ps->colorOverLifetimeEnabled = true;
    Gradient g;
    g.SetKeys({{Color(1, 1, 1, 1), 0.0f}, {Color(1, 0.5f, 0, 1), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    ps->colorOverLifetime = MinMaxGradient(g);
    ps->simulationSpace = ParticleSpace::World;
    ps->Play();
    ps->Emit(count);
    return ps;
}

void BM_Simulate20000AndWriteMesh(benchmark::State& state) {
    testing_support::TestWorld world;
    ParticleSystem* ps = MakeSystem(20000);
    for (auto _ : state) {
        ps->Simulate(1.0f / 60.0f);
        ps->UpdateMesh();
        benchmark::DoNotOptimize(ps->mesh().vertexCount());
    }
    state.counters["live"] = ps->particleCount();
}
BENCHMARK(BM_Simulate20000AndWriteMesh)->Unit(benchmark::kMicrosecond);

void BM_FrameWith20000ParticlesIn4Systems(benchmark::State& state) {
    testing_support::TestWorld world;
    Screen::SetSize(1000, 1000);
    auto* cam = SceneObject::Create("Camera")->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(20);
    cam->SetNearClipPlane(-10);
    cam->SetFarClipPlane(10);
    for (int i = 0; i < 4; ++i) MakeSystem(5000);
    auto* device = static_cast<NullRenderDevice*>(RenderModule::main()->device());
    device->recordDraws = false;
    world.Step(1);
    for (auto _ : state) world.Step(1);
    state.counters["drawCalls"] = device->lastFrameStats().drawCalls;
    state.counters["vertices"] = device->lastFrameStats().vertices;
}
BENCHMARK(BM_FrameWith20000ParticlesIn4Systems)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
