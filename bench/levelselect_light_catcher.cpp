// One sample of the light catcher: the colour match of 4,096 pixels against three targets,
// and the whole sample on the GLES device (the camera texture scaled into the 64 x 64 render
// texture, read back, matched). The budget is 1 ms a sample; repetitions give min and median.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ShippedRegistry.h"
#include "TestWorld.h"
#include "VideoFiles.h"
#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "data/Preferences.h"
#include "data/SaveState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/media/CameraDevices.h"
#include "engine/media/CameraPermission.h"
#include "engine/media/MediaWorker.h"
#include "engine/platform/Window.h"
#include "engine/render/GlesRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"
#include "levelselect/LightCatcherMenu.h"
#include "presentation/InputStream.h"

namespace {

using Tamsel::LightCatcherMenu;

// Times LightCatcherMenu in two ways: UpdateHueWeights alone on pixels held in memory, and
// SampleNow on an offscreen GL context fed by a one-frame camera file. Both take their colours
// from Targets and their picture from Pixel. The device case replaces process-wide state (render
// device, asset list, camera choice) before its loop and sets it back afterwards, in an order that
// GL object lifetimes dictate.
double MinOf(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

// Shared by both cases, so they match against the same red, green and blue.
void Targets(LightCatcherMenu& menu) {
    menu.colors = {{engine::Color(1, 0.23f, 0.19f, 1), 1.0f},
                   {engine::Color(0.2f, 0.78f, 0.35f, 1), 1.0f},
                   {engine::Color(0.04f, 0.38f, 1, 1), 1.0f}};
    menu.colorData = {0, 1, 2, 255};
}

// A camera-like picture: every hue, lightness and saturation in the 64 x 64 block.
engine::Color32 Pixel(int x, int y) {
    // With x and y below 64 the first two channels stay within 0 to 252. The third wraps: at (63,
    // 63) it is 441 + 189 = 630, and 630 & 255 gives 118.
    return engine::Color32(static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4),
                           static_cast<uint8_t>((x * 7 + y * 3) & 255));
}

void BM_ColourMatch4096(benchmark::State& state) {
    testing_support::TestWorld world;
    auto* menu = engine::SceneObject::Create("Light Catcher")->AddComponent<LightCatcherMenu>();
    Targets(*menu);
    std::vector<engine::Color32> pixels;
    for (int y = 0; y < LightCatcherMenu::Resolution; ++y)
        for (int x = 0; x < LightCatcherMenu::Resolution; ++x) pixels.push_back(Pixel(x, y));
    for (auto _ : state) {
        menu->UpdateHueWeights(pixels);
        benchmark::DoNotOptimize(menu->targetValues.data());
    }
    LightCatcherMenu::main.reset();
}
BENCHMARK(BM_ColourMatch4096)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ComputeStatistics("min", MinOf)
    ->ReportAggregatesOnly(true);

void BM_SampleOnTheDevice(benchmark::State& state) {
    testing_support::TestWorld world(0.02);
    engine::Window window("light catcher bench", 64, 64, true);
    window.Startup();
    // Checked before any global is replaced, so this early return has nothing to restore.
    if (!window.hasContext()) {
        state.SkipWithError("no GL context from the offscreen driver");
        return;
    }
    engine::Screen::SetSize(64, 64);
    engine::RenderModule::main()->SetDevice(std::make_unique<engine::GlesRenderDevice>());
    auto previous = Tamsel::AssetList::main;
    Tamsel::AssetList::main = testing_support::ShippedRegistry();
    Tamsel::SaveState::Clear();
    Tamsel::Preferences::Clear();
    const std::string file = world.dataDir() + "/camera.y4m";
    // Each Pixel colour fills a block 10 wide and 8 high, so x / 10 runs from 0 to 63 and y / 8
    // from 0 to 59.
    testing_support::WriteY4m(file, 640, 480, 1, 10, [](int, int x, int y) { return Pixel(x / 10, y / 8); });
    engine::CameraDevices::SetChoice(file);
    engine::CameraPermission::Reset();
    auto* feed = engine::SceneObject::Create("Feed")->AddComponent<Tamsel::InputStream>();
    testing_support::StepUntil(world, [feed] { return feed->cameraValid(); });
    auto* menu = engine::SceneObject::Create("Light Catcher")->AddComponent<LightCatcherMenu>();
    Targets(*menu);
    // The wait above may end without a valid feed, hence the second test; SampleNow is called only
    // if it passes. That call is also an untimed first sample, which keeps one-off work out of the
    // loop. Failure does not return here, because the clean-up below has to run either way.
    if (!feed->cameraValid() || !menu->SampleNow()) {
        state.SkipWithError("the feed gave no sample");
    } else {
        for (auto _ : state) benchmark::DoNotOptimize(menu->SampleNow());
    }
    // GL objects go while the context lives.
    engine::Object::DestroyImmediate(&menu->gameObject());
    engine::Object::DestroyImmediate(&feed->gameObject());
    LightCatcherMenu::main.reset();
    engine::MediaWorker::Drain();
    engine::CameraDevices::SetChoice("none");
    engine::CameraPermission::Reset();
    // The window is still in scope, so the GLES device is replaced while its context exists.
    engine::RenderModule::main()->SetDevice(std::make_unique<engine::NullRenderDevice>());
    Tamsel::AssetList::main = previous;
}
BENCHMARK(BM_SampleOnTheDevice)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ComputeStatistics("min", MinOf)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
