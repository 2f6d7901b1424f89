// Cost of the audio callback: 32 playing sources of 48 kHz stereo clips mixed in blocks of
// 1024 frames. "core_share" is the callback's time over the block's playing time: the part
// of one core that mixing takes (the budget is 0.02).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "TestWorld.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Assets.h"

using namespace engine;

static void BM_Mix32StereoSources(benchmark::State& state) {
    testing_support::TestWorld world;
    constexpr int kRate = 48000, kBlock = 1024;
    Audio::Start(std::make_unique<NullAudioDevice>(kRate));
    std::vector<float> samples(2 * kRate * 3);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.1f * std::sin(0.01f * static_cast<float>(i));
    auto clip = AudioClip::Create("tone", samples, 2, kRate);
    AudioMixer mixer;
    mixer.groups = {"SFX", "BGM"};
    const bool varied = state.range(0) != 0;  // volumes changing every block, a pitched third
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 32; ++i) {
        auto* s = SceneObject::Create("Source")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->SetClip(clip);
        s->SetLoop(true);
        s->SetOutputAudioMixerGroup(mixer.FindGroup(i % 2 ? "SFX" : "BGM"));
        if (varied && i % 3 == 0) s->SetPitch(1.1f);
        s->Play();
        sources.push_back(s);
    }
    std::vector<float> out(2 * kBlock);
    Mixer* m = Audio::mixer();
    int n = 0;
    for (auto _ : state) {
        if (varied)
            for (AudioSource* s : sources) s->SetVolume(0.5f + 0.5f * static_cast<float>(n % 2));
        m->Render(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
        ++n;
    }
    state.counters["core_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBlock / kRate,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Audio::Shutdown();
}
BENCHMARK(BM_Mix32StereoSources)->Arg(0)->Arg(1);

// Loading the garden's music: decoded whole (arg 0) or kept encoded for the mixer (arg 1).
static void BM_LoadMusic(benchmark::State& state) {
    testing_support::TestWorld world;
    auto bytes = Assets::ReadText("sounds/music/Garden.ogg");
    if (!bytes) {
        state.SkipWithError("no music file");
        return;
    }
    const bool stream = state.range(0) != 0;
    for (auto _ : state) {
        auto clip = AudioClip::FromOgg(*bytes, "Garden", stream);
        benchmark::DoNotOptimize(clip.get());
    }
}
BENCHMARK(BM_LoadMusic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The audio callback with the music playing streamed: the decoding moved out of the load.
static void BM_MixStreamedMusic(benchmark::State& state) {
    testing_support::TestWorld world;
    constexpr int kRate = 48000, kBlock = 1024;
    Audio::Start(std::make_unique<NullAudioDevice>(kRate));
    auto bytes = Assets::ReadText("sounds/music/Garden.ogg");
    auto clip = bytes ? AudioClip::FromOgg(*bytes, "Garden") : nullptr;
    if (!clip || !clip->streamed()) {
        state.SkipWithError("the music is not streamed");
        Audio::Shutdown();
        return;
    }
    auto* s = SceneObject::Create("Music")->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->SetClip(clip);
    s->SetLoop(true);
    s->Play();
    std::vector<float> out(2 * kBlock);
    Mixer* m = Audio::mixer();
    for (auto _ : state) {
        m->Render(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["core_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBlock / kRate,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Audio::Shutdown();
}
BENCHMARK(BM_MixStreamedMusic);

BENCHMARK_MAIN();
