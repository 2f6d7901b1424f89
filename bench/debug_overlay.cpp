// CPU cost of the debug overlay's frame with 100 kept log lines and 50 debug values in five
// categories on a 720 x 1280 screen, on the null device: the rebuild after the updates (log
// text, value panel) and the ImGui pass into the device. Target: at most 0.3 ms a frame.

#include <benchmark/benchmark.h>

#include <string>

#include "TestWorld.h"
#include "debug/DebugOverlay.h"
#include "debug/DebugSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"

using Tamsel::DebugSettings;

static void BM_OverlayFrame(benchmark::State& state) {
    testing_support::TestWorld world;
    engine::Screen::SetSize(720, 1280);
    DebugSettings::isDebugEnabled = true;
    DebugSettings::EnsureMain();
    DebugSettings* settings = DebugSettings::main.get();
    for (int i = 0; i < 100; ++i)
        DebugSettings::CustomLog("[TAMSEL] seed 'Seed " + std::to_string(i) + "' holds 12 of 100", {},
                                 i % 10 ? 3 : 2);
    auto* device = static_cast<engine::NullRenderDevice*>(engine::RenderModule::main()->device());
    device->recordDraws = false;
    const engine::Color green{0.3f, 1.0f, 0.3f, 1.0f};
    int frame = 0;
    int vertices = 0;
    for (auto _ : state) {
        ++frame;
        for (int c = 0; c < 5; ++c) {
            DebugSettings::ActiveCategory = "Category " + std::to_string(c);
            for (int v = 0; v < 10; ++v)
                DebugSettings::DebugVar("value " + std::to_string(v), std::to_string(frame * v), green);
        }
        DebugSettings::ActiveCategory.clear();
        settings->Rebuild();
        vertices = Tamsel::DebugOverlay::Draw(720, 1280);
    }
    state.counters["lines"] = static_cast<double>(settings->lines.size());
    state.counters["vertices"] = vertices;
    DebugSettings::isDebugEnabled = false;
}
BENCHMARK(BM_OverlayFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
