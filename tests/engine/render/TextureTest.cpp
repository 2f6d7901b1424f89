/*
 * Exercises the CPU side of textures without a window: pixel access, PNG encoding and decoding,
 * sampling state, and the pool of temporary render textures. Failures are expected to show as a
 * false, null or empty result with the old pixels kept, which is why several tests write a known
 * colour first and read it again afterwards. The pool is static and shared between tests, so its
 * test empties it before counting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

using namespace engine;

TEST(Texture2D, PixelsReadAndWriteWithClampedReads) {
    Texture2D t(3, 2);
    EXPECT_EQ(t.GetPixel32(1, 1), Color32(0, 0, 0, 0));
    t.SetPixel32(2, 1, Color32(10, 20, 30, 40));
    t.SetPixel(0, 0, Color(1, 0, 0, 1));
    t.SetPixel32(5, 5, Color32(1, 1, 1, 1));  // ignored
    EXPECT_EQ(t.GetPixel32(2, 1), Color32(10, 20, 30, 40));
    // Reads outside clamp to the nearest edge: on this 3 x 2 texture (9, 9) becomes (2, 1) and
    // (-3, -3) becomes (0, 0). Writes outside don't clamp, or the write to (5, 5) would have
    // replaced the pixel at (2, 1).
    EXPECT_EQ(t.GetPixel32(9, 9), Color32(10, 20, 30, 40));
    EXPECT_EQ(t.GetPixel32(-3, -3), Color32(255, 0, 0, 255));
    EXPECT_EQ(t.rawData()[0], 255);

    LogCapture log;
    // The texture needs 3 * 2 = 6 pixels, so an array of 5 is refused as a whole instead of being
    // copied in part.
    std::vector<Color32> wrong(5);
    EXPECT_FALSE(t.SetPixels32(wrong));
    EXPECT_EQ(t.GetPixel32(2, 1), Color32(10, 20, 30, 40));
}

TEST(Texture2D, PngRoundTripKeepsRowZeroAtTheBottom) {
    Texture2D t(2, 3);
    t.SetPixel32(0, 0, Color32(255, 0, 0, 255));  // bottom left
    t.SetPixel32(1, 2, Color32(0, 0, 255, 128));  // top right
    std::vector<uint8_t> png = t.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');

    // Starts at another size on purpose: loading must take the size from the image, not keep 1 x
    // 1.
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 2);
    EXPECT_EQ(back.height(), 3);
    // PNG stores its top row first, so encoding and decoding must both flip. If just one did, red
    // would come back at (0, 2).
    EXPECT_EQ(back.GetPixel32(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(back.GetPixel32(1, 2), Color32(0, 0, 255, 128));
}

TEST(Texture2D, BadImageDataIsALogLineAndNoChange) {
    Texture2D t(4, 4);
    t.Fill(Color32(9, 9, 9, 9));
    LogCapture log;
    // Begins with the first four bytes of the PNG signature, so a check of those alone would let
    // it through.
    std::vector<uint8_t> junk{0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(t.LoadImage(junk, "junk.png"));
    EXPECT_FALSE(t.LoadImage({}, "empty.png"));
    // One line for each failed load so far. The count is taken before the LoadFile call below,
    // which is therefore not part of it.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].text.find("junk.png"), std::string::npos);
    EXPECT_EQ(t.width(), 4);
    EXPECT_EQ(t.GetPixel32(3, 3), Color32(9, 9, 9, 9));
    EXPECT_EQ(Texture2D::LoadFile("/nonexistent/file.png"), nullptr);
}

TEST(Texture2D, BuiltInsAndSamplingState) {
    EXPECT_EQ(Texture2D::whiteTexture()->GetPixel32(1, 1), Color32(255, 255, 255, 255));
    EXPECT_EQ(Texture2D::blackTexture()->GetPixel32(1, 1), Color32(0, 0, 0, 255));
    EXPECT_EQ(Texture2D::whiteTexture(), Texture2D::whiteTexture());

    Texture2D t(2, 1);
    t.SetPixel32(0, 0, Color32(0, 0, 0, 255));
    t.SetPixel32(1, 0, Color32(255, 255, 255, 255));
    // In a texture two pixels wide the texel centres lie at u 0.25 and 0.75, so u 0.5 is an even
    // mix of black and white.
    EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 0.01f);
    uint64_t s = t.samplerVersion();
    t.SetFilterMode(FilterMode::Point);
    t.SetWrapMode(TextureWrapMode::Repeat);
    // Each changed setting raises the version by one, so a holder of the old number can tell that
    // the sampler state is out of date.
    EXPECT_EQ(t.samplerVersion(), s + 2);
    EXPECT_EQ(t.texelSize(), Vector2(0.5f, 1.0f));

    t.Apply(false, true);
    // The pixels stay until the upload is reported, as dropping them in Apply would leave nothing
    // to upload.
    EXPECT_TRUE(t.isReadable());
    t.OnUploaded();
    EXPECT_FALSE(t.isReadable());
    LogCapture log;
    EXPECT_TRUE(t.EncodeToPNG().empty());
}

TEST(RenderTexture, DeclarationNormalisesDepthAndFormat) {
    RenderTexture a(0, 64, 24, RenderTextureFormat::Default);
    EXPECT_EQ(a.width(), 1);
    EXPECT_EQ(a.depth(), 16);
    EXPECT_EQ(a.format(), RenderTextureFormat::ARGB32);
    RenderTexture b(32, 32, 0, RenderTextureFormat::RGB565);
    EXPECT_EQ(b.depth(), 0);
    EXPECT_FALSE(b.hasAlpha());
    EXPECT_FALSE(b.IsCreated());
}

TEST(RenderTexture, TemporaryPoolReusesByKey) {
    RenderTexture::ClearTemporaryPool();
    auto a = RenderTexture::GetTemporary(64, 32);
    a->SetFilterMode(FilterMode::Point);
    RenderTexture::ReleaseTemporary(a);
    auto b = RenderTexture::GetTemporary(64, 32);
    EXPECT_EQ(a, b) << "same size, depth and format come back";
    // The Point filter set by the previous user must not leak to the next one, so a reused texture
    // comes back with the default.
    EXPECT_EQ(b->filterMode(), FilterMode::Bilinear);
    auto c = RenderTexture::GetTemporary(64, 32);
    EXPECT_NE(b, c) << "one in use is never handed out twice";
    auto d = RenderTexture::GetTemporary(64, 32, 16);
    EXPECT_NE(d, b);
    // The count includes textures in use: b (the same object as a), c and d.
    EXPECT_EQ(RenderTexture::temporaryPoolSize(), 3);

    for (auto& t : {b, c, d}) RenderTexture::ReleaseTemporary(t);
    LogCapture log;
    RenderTexture::ReleaseTemporary(std::make_shared<RenderTexture>(8, 8));
    EXPECT_EQ(log.lines().size(), 1u);

    RenderTexture::CollectTemporaries(2);
    // One call with a limit of 2 still keeps the released textures; three more calls take them
    // past it and empty the pool.
    EXPECT_EQ(RenderTexture::temporaryPoolSize(), 3);
    for (int i = 0; i < 3; ++i) RenderTexture::CollectTemporaries(2);
    EXPECT_EQ(RenderTexture::temporaryPoolSize(), 0);
}
