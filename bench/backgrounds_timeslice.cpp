// CPU cost of the time slice's work on each new camera frame: the ring of 65 pictures turns by
// references, slot 0 records the feed's square copy, and the 64 strip materials rebind their
// two pictures (null render device, a file camera feeding the square).

#include <benchmark/benchmark.h>

#include <string>

#include "ShippedRegistry.h"
#include "TestWorld.h"
#include "VideoFiles.h"
#include "data/AssetList.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Assets.h"
#include "engine/media/CameraDevices.h"
#include "engine/media/CameraPermission.h"
#include "engine/media/MediaWorker.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"
#include "presentation/InputStream.h"
#include "presentation/TimeSliceBackground.h"

namespace {

// Times TimeSliceBackground::RecordFrame alone, against a live feed but with the world standing
// still. A generated video file plays the camera, the world is stepped until the feed is valid,
// and only then is the background built and its recording called in the loop. Camera choice,
// permission and asset list are global state, so the end of the run puts them back for whatever
// follows.
void BM_TimeSliceCameraFrame(benchmark::State& state) {
    testing_support::TestWorld world(0.02);
    auto previous = Tamsel::AssetList::main;
    Tamsel::AssetList::main = testing_support::ShippedRegistry();
    const std::string clip = world.dataDir() + "/bench-slice.y4m";
    testing_support::WriteY4m(clip, 640, 480, 4, 50, [](int f, int x, int y) {
        // The red value moves by 40 from frame to frame so that the pictures differ. The cast
        // wraps at 256: x = 250 in frame 1 gives 290, stored as 34.
        return engine::Color32(static_cast<uint8_t>(x + f * 40), static_cast<uint8_t>(y), 90);
    });
    engine::CameraDevices::SetChoice(clip);
    engine::CameraPermission::Reset();
    auto* device = static_cast<engine::NullRenderDevice*>(engine::RenderModule::main()->device());
    device->recordDraws = false;
    auto* feed = engine::SceneObject::Create("Feed")->AddComponent<Tamsel::InputStream>();
    testing_support::StepUntil(world, [feed] { return feed->cameraValid(); });
    if (!feed->cameraValid()) {
        // StepUntil can return without the condition being met, so validity is asked again before
        // anything is timed.
        state.SkipWithError("the feed never became valid");
        return;
    }
    engine::SceneObject* o = engine::SceneObject::Create("Time Slice");
    // Kept inactive while it is put together, so that the background becomes active only once its
    // mesh components and material are there.
    o->SetActive(false);
    o->AddComponent<engine::MeshFilter>();
    o->AddComponent<engine::MeshRenderer>();
    auto* slice = o->AddComponent<Tamsel::TimeSliceBackground>();
    slice->material = engine::Assets::Load<engine::Material>("materials/backgrounds/TimeSliceStrip.mat.json");
    o->SetActive(true);
    for (auto _ : state) slice->RecordFrame();
    // Lets pending media work finish before the camera it may belong to is switched away.
    engine::MediaWorker::Drain();
    engine::CameraDevices::SetChoice("none");
    engine::CameraPermission::Reset();
    Tamsel::AssetList::main = previous;
}
BENCHMARK(BM_TimeSliceCameraFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
