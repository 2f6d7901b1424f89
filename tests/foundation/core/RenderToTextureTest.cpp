/*
 * Checks that Utility::RenderToTexture reads a render target back into a new, readable texture and
 * leaves the active target as it found it. The fixture swaps the shared current device for its own
 * null device before each test and puts device and active target back afterwards, so the tests can
 * count read-backs and can also run with no device at all.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "foundation/Utility.h"

using Tamsel::Utility;

namespace {

// Installs a null device for one test and puts everything back afterwards.
class RenderToTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousDevice_ = engine::RenderDevice::current();
        engine::RenderDevice::SetCurrent(&device_);
        previousActive_ = engine::RenderTexture::active();
    }
    void TearDown() override {
        // device_ is a member of the fixture and dies after this method, so the shared pointer to
        // it must be replaced here.
        engine::RenderTexture::SetActive(previousActive_);
        engine::RenderDevice::SetCurrent(previousDevice_);
    }

    engine::NullRenderDevice device_;
    engine::RenderDevice* previousDevice_ = nullptr;
    std::shared_ptr<engine::RenderTexture> previousActive_;
};

}  // namespace

TEST_F(RenderToTextureTest, ReadsTheTargetAndRestoresTheActiveOne) {
    auto source = std::make_shared<engine::RenderTexture>(8, 4);
    device_.SetRenderTarget(source.get());
    device_.Clear(true, false, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));

    auto other = std::make_shared<engine::RenderTexture>(2, 2);
    // The active target differs from the source on purpose: a call that left the source active
    // would fail the check below.
    engine::RenderTexture::SetActive(other);
    const int readsBefore = device_.stats().readBacks;

    std::shared_ptr<engine::Texture2D> texture = Utility::RenderToTexture(source);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(texture->height(), 4);
    EXPECT_TRUE(texture->isReadable());
    EXPECT_TRUE(texture->mipChain());
    EXPECT_EQ(texture->GetPixel32(0, 0), engine::Color32(255, 0, 0, 255));
    // (7, 3) is the far corner of the 8 by 4 target, so a read that covers only part of it would
    // show here.
    EXPECT_EQ(texture->GetPixel32(7, 3), engine::Color32(255, 0, 0, 255));
    EXPECT_EQ(engine::RenderTexture::active(), other);
    EXPECT_EQ(device_.stats().readBacks, readsBefore + 1);
    // The caller is the only owner: nothing else keeps the texture alive.
    EXPECT_EQ(texture.use_count(), 1);

    // Each call gives its own texture.
    auto again = Utility::RenderToTexture(source);
    EXPECT_NE(again, texture);
}

TEST_F(RenderToTextureTest, MissingTargetGivesNothing) {
    EXPECT_EQ(Utility::RenderToTexture(nullptr), nullptr);
}

TEST_F(RenderToTextureTest, WithoutADeviceNothingIsReadAndTheTargetIsRestored) {
    engine::LogCapture log;
    engine::RenderDevice::SetCurrent(nullptr);
    auto other = std::make_shared<engine::RenderTexture>(2, 2);
    engine::RenderTexture::SetActive(other);
    EXPECT_EQ(Utility::RenderToTexture(std::make_shared<engine::RenderTexture>(4, 4)), nullptr);
    EXPECT_EQ(engine::RenderTexture::active(), other);
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0);
}
