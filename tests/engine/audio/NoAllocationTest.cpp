// Counts heap allocations while the mixer runs; the callback must not make any.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "AudioFixture.h"
#include "engine/audio/Mixer.h"
#include "engine/data/Assets.h"

// The replaced pair below is malloc/free on purpose; GCC cannot see that once it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

TEST_F(AudioFixture, MixingAllocatesNothing) {
    auto clip = Ramp(kRate);
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < 32; ++i) {
        auto* s = MakeSource(clip);
        s->SetLoop(i % 2 == 0);
        s->SetPitch(i % 3 == 0 ? 1.25f : 1.0f);
        s->PlayScheduled(At(100 * i));
        s->PlayOneShot(clip, 0.5f);
        sources.push_back(s);
    }
    // Music streams through the mixer's own decoders, from places that make it seek.
    auto music = engine::Assets::Load<engine::AudioClip>("sounds/music/Garden.ogg");
    ASSERT_TRUE(music && music->streamed());
    for (float at : {0.0f, 9.0f, music->length() - 0.1f}) {
        auto* s = MakeSource(music);
        s->SetLoop(true);
        s->SetTime(at);
        s->Play();
    }
    std::vector<float> out(2 * 4096);
    engine::Mixer* mixer = engine::Audio::mixer();
    counting = true;
    for (int i = 0; i < 30; ++i) mixer->Render(out.data(), 4096);  // commands, starts, ends, wraps
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(mixer->streamFailures(), 0u);
    float energy = 0.0f;
    for (float v : out) energy += v * v;
    EXPECT_GT(energy, 0.0f) << "the looping sources are still heard";
}
