// CPU cost of the camera feed's work per camera frame: decoding and converting a 640 x 480
// frame to RGBA, and a whole engine frame of the feed on the null device (the camera update
// with its upload, the fetch copy into the square and the blur routine's step).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ShippedRegistry.h"
#include "TestWorld.h"
#include "VideoFiles.h"
#include "data/AssetList.h"
#include "engine/core/SceneObject.h"
#include "engine/media/CameraDevices.h"
#include "engine/media/CameraPermission.h"
#include "engine/media/MediaWorker.h"
#include "engine/media/VideoDecoder.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"
#include "presentation/InputStream.h"

namespace {

// Eight frames of a moving picture, 4:4:4 as the tests write them.
std::string MovingFile(const std::string& folder, int fps) {
    const std::string path = folder + "/bench-640x480.y4m";
    testing_support::WriteY4m(path, 640, 480, 8, fps, [](int f, int x, int y) {
        return engine::Color32(static_cast<uint8_t>(x + f * 9), static_cast<uint8_t>(y),
                               static_cast<uint8_t>(f * 30));
    });
    return path;
}

void BM_DecodeAndConvert640x480(benchmark::State& state) {
    testing_support::TestWorld world;
    engine::VideoDecoder::Request request;
    request.path = MovingFile(world.dataDir(), 50);
    std::string error;
    auto decoder = engine::VideoDecoder::Open(request, error);
    if (!decoder) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::VideoDecoder::Frame frame;
    for (auto _ : state) {
        decoder->NextFrame(&frame);
        benchmark::DoNotOptimize(frame.rgba.data());
    }
}
BENCHMARK(BM_DecodeAndConvert640x480)->Unit(benchmark::kMillisecond);

void BM_FeedFrame(benchmark::State& state) {
    testing_support::TestWorld world(0.02);
    auto previous = Tamsel::AssetList::main;
    Tamsel::AssetList::main = testing_support::ShippedRegistry();
    // 50 frames a second on a clock of 0.02 s a frame: a new camera frame every engine frame.
    engine::CameraDevices::SetChoice(MovingFile(world.dataDir(), 50));
    engine::CameraPermission::Reset();
    auto* device = static_cast<engine::NullRenderDevice*>(engine::RenderModule::main()->device());
    device->recordDraws = false;
    auto* feed = engine::SceneObject::Create("Feed")->AddComponent<Tamsel::InputStream>();
    testing_support::StepUntil(world, [feed] { return feed->cameraValid(); });
    if (!feed->cameraValid()) {
        state.SkipWithError("the feed never became valid");
        return;
    }
    for (auto _ : state) world.Step();
    engine::MediaWorker::Drain();
    engine::CameraDevices::SetChoice("none");
    engine::CameraPermission::Reset();
    Tamsel::AssetList::main = previous;
}
BENCHMARK(BM_FeedFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
