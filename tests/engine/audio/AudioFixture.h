#pragma once
// A mixer on the null device, stepped by hand, with every mixed frame captured.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestWorld.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

class AudioFixture : public ::testing::Test {
protected:
    static constexpr int kRate = 48000;

    void SetUp() override {
        auto device = std::make_unique<engine::NullAudioDevice>(kRate);
        null = device.get();
        ASSERT_TRUE(engine::Audio::Start(std::move(device)));
        null->StartCapture();
    }
    void TearDown() override { engine::Audio::Shutdown(); }

    // A stereo clip whose frame i holds (i + 1) / 1000 on the left and its negative on the
    // right, so every output frame tells which clip frame it came from.
    static std::shared_ptr<engine::AudioClip> Ramp(int frames, int rate = kRate) {
        std::vector<float> s(2 * static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            s[2 * i] = static_cast<float>(i + 1) / 1000.0f;
            s[2 * i + 1] = -s[2 * i];
        }
        return engine::AudioClip::Create("ramp", std::move(s), 2, rate);
    }
    static float RampAt(int64_t frame) { return static_cast<float>(frame + 1) / 1000.0f; }

    engine::AudioSource* MakeSource(const std::shared_ptr<engine::AudioClip>& clip) {
        auto* s = engine::SceneObject::Create("Source")->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
        s->SetClip(clip);
        return s;
    }
    static double At(int64_t frame) { return static_cast<double>(frame) / kRate; }

    testing_support::TestWorld world;  // sources are components of scene objects
    engine::NullAudioDevice* null = nullptr;
};
