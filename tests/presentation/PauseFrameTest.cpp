// The blurred freeze-frame shown while paused, the textures it and the background hold across
// a screen resize (counted through the null device), and the screen capture.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "PresentationFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/DeviceResource.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "presentation/Palette.h"
#include "presentation/ScreenCapture.h"

using Tamsel::CameraBehaviour;

namespace {

// Pauses and resumes a camera built from the shipped template and checks the picture through the
// null device's draw records, the cameras' culling masks and the count of live textures. The usual
// path is MakeCamera, a step of the live scene, SetRenderBlurBackground(true), then more steps:
// the first paused frame still draws the scene to blur it, and later frames show the stored
// result. DrawsWith and Drew read those records by material or texture address. The capture tests
// take their picture between frames, so they rely on what the last step left in the camera.
class PauseFrame : public presentation_test::PresentationTest {
protected:
    // The draws of the last frame made with a material.
    int DrawsWith(const engine::Material* material, int pass = -1) {
        // The default pass of -1 counts draws in all passes; a pass of 0 or more counts that one
        // alone.
        int n = 0;
        for (const auto& d : device().draws)
            if (d.material == material && (pass < 0 || d.pass == pass)) ++n;
        return n;
    }
    bool Drew(const engine::Texture* mainTexture) {
        // Compares the main texture by address, so a texture bound to another slot, such as the
        // fade's _SecondTex, does not count as drawn.
        for (const auto& d : device().draws)
            if (d.mainTexture == mainTexture) return true;
        return false;
    }
    engine::SpriteRenderer* AddSprite(engine::Vector3 at) {
        engine::SceneObject* o = engine::SceneObject::Create("Sprite");
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        // Each sprite gets a texture of its own, which lets Drew tell by address whether this very
        // sprite was rendered.
        r->SetSprite(engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 8),
                                            engine::Rect(0, 0, 8, 8), {0.5f, 0.5f}, 8));
        return r;
    }
};

// The expected easing of the cross-fade, for t from 0 to 1 with no clamping: 0.05 gives 0.0025 *
// 2.9 = 0.00725, while 0, 0.5 and 1 map to themselves.
float SmoothStep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

TEST_F(PauseFrame, PausingCrossFadesIntoAFrozenBlurAndResumingBringsBackTheLivePicture) {
    world.clock().SetStep(0.05);
    CameraBehaviour* camera = MakeCamera();
    // Both masks are noted while the scene is live, since pausing sets them to 0 and resuming has
    // to restore these exact values.
    const int liveMask = camera->camera()->cullingMask();
    const int liveBgMask = camera->backgroundCamera->cullingMask();
    world.Step();
    ASSERT_TRUE(camera->blurMaterial && camera->fadeMaterial);
    EXPECT_NE(camera->blurMaterial, Tamsel::AssetList::main->frameLinearBlurMaterial) << "a copy of its own";
    EXPECT_FALSE(camera->renderImageComponent->enabled());
    EXPECT_EQ(DrawsWith(camera->fadeMaterial.get()), 0);

    camera->SetRenderBlurBackground(true);
    world.Step();
    // The first paused frame: the picture is blurred three times over and the fade begins.
    EXPECT_TRUE(camera->renderImageComponent->enabled());
    EXPECT_TRUE(camera->blurRenderedFrame);
    EXPECT_EQ(DrawsWith(camera->blurMaterial.get(), 0), CameraBehaviour::MenuBlurFrameCount);
    EXPECT_EQ(DrawsWith(camera->blurMaterial.get(), 1), CameraBehaviour::MenuBlurFrameCount);
    EXPECT_EQ(DrawsWith(camera->fadeMaterial.get()), 1);
    EXPECT_FLOAT_EQ(camera->blurFade, 0.05f);
    // Checked this early because the eased value, 0.00725, is far from the linear 0.05; at the
    // half-way point the two are equal.
    EXPECT_FLOAT_EQ(camera->fadeMaterial->GetFloat("_Fade"), SmoothStep(0.05f));
    EXPECT_EQ(camera->fadeMaterial->GetTexture("_SecondTex").get(), camera->blurFrameTextures[0].get());
    EXPECT_EQ(camera->blurFrameTextures[0]->width(), 720 / 5);
    EXPECT_EQ(camera->sourceFrameTexture->height(), 1280);

    // From then on neither camera draws the scene; the fade runs on (time scale 0 or not).
    engine::Time::SetTimeScale(0.0f);
    // Nine more frames make ten in all, so the fade stands at 10 * 0.05 = 0.5.
    world.Step(9);
    EXPECT_EQ(camera->camera()->cullingMask(), 0);
    EXPECT_EQ(camera->backgroundCamera->cullingMask(), 0);
    EXPECT_TRUE(camera->backgroundCamera->enabled()) << "on every frame while blurred";
    EXPECT_EQ(DrawsWith(camera->blurMaterial.get()), 0) << "blurred once only";
    EXPECT_NEAR(camera->blurFade, 0.5f, 1e-5f);
    EXPECT_NEAR(camera->fadeMaterial->GetFloat("_Fade"), 0.5f, 1e-5f);

    // This makes 21 frames where 20 would fill the fade, so the value must stop at 1 rather than
    // run on to 1.05.
    world.Step(11);
    EXPECT_FLOAT_EQ(camera->blurFade, 1.0f);
    world.Step();
    EXPECT_EQ(DrawsWith(camera->fadeMaterial.get()), 0) << "frozen: the blurred picture as it is";
    EXPECT_TRUE(Drew(camera->blurFrameTextures[0].get()));

    engine::Time::SetTimeScale(1.0f);
    camera->SetRenderBlurBackground(false);
    // The masks are back as soon as the call returns, before another frame runs, so the next frame
    // can draw the scene.
    EXPECT_EQ(camera->camera()->cullingMask(), liveMask);
    EXPECT_EQ(camera->backgroundCamera->cullingMask(), liveBgMask);
    world.Step();
    EXPECT_FALSE(camera->renderImageComponent->enabled());
    EXPECT_FALSE(Drew(camera->blurFrameTextures[0].get()));

    // Paused again: a new picture and a new fade.
    camera->SetRenderBlurBackground(true);
    world.Step();
    EXPECT_EQ(DrawsWith(camera->blurMaterial.get(), 1), CameraBehaviour::MenuBlurFrameCount);
    // The fade counts from 0 again: a value left over from the first pause would still be 1 here.
    EXPECT_FLOAT_EQ(camera->blurFade, 0.05f);
}

TEST_F(PauseFrame, AFadeOfNoLengthShowsTheBlurAtOnce) {
    CameraBehaviour* camera = MakeCamera();
    camera->fadeDuration = 0.0f;
    world.Step();
    camera->SetRenderBlurBackground(true);
    world.Step();
    // With no length there is no partial step, so the first paused frame is already at the end.
    // The comparison also fails on NaN, which a division by the zero length could give.
    EXPECT_FLOAT_EQ(camera->blurFade, 1.0f);
    EXPECT_FLOAT_EQ(camera->fadeMaterial->GetFloat("_Fade"), 1.0f);
}

TEST_F(PauseFrame, AResizeReleasesTheOldBackgroundAndBlurTexturesBeforeMakingNewOnes) {
    CameraBehaviour* camera = MakeCamera();
    const int liveMask = camera->camera()->cullingMask();
    camera->fadeDuration = 0.1f;  // frozen well before the resize
    world.Step();
    camera->SetRenderBlurBackground(true);
    world.Step(20);  // past the pool's idle limit, so only what is held stays
    ASSERT_FLOAT_EQ(camera->blurFade, 1.0f);
    const int held = engine::TextureResource::live();
    // Weak pointers watch the textures without owning them; shared ones would keep them alive and
    // spoil both the live count and the expiry checks.
    std::weak_ptr<engine::RenderTexture> oldBackground = camera->backgroundTexture;
    std::weak_ptr<engine::RenderTexture> oldBlur = camera->blurFrameTextures[0];
    std::weak_ptr<engine::RenderTexture> oldSource = camera->sourceFrameTexture;

    // The last size equals the starting one, so the old textures must be gone even when their size
    // fits again. For 1000x500 the background is 500x250 and the blur 200 wide.
    for (auto [w, h] : {std::pair{360, 640}, std::pair{1000, 500}, std::pair{720, 1280}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        engine::Screen::SetSize(w, h);
        world.Step();
        EXPECT_EQ(DrawsWith(camera->blurMaterial.get(), 1), CameraBehaviour::MenuBlurFrameCount)
            << "a resize makes the blurred picture again";
        EXPECT_EQ(camera->camera()->cullingMask(), liveMask) << "from the scene, not from a blank frame";
        // Gives the new fade time to finish and the pool time to drop idle textures, so the live
        // count can be compared with the one taken before.
        world.Step(20);
        EXPECT_EQ(camera->backgroundTexture->width(), w / 2);
        EXPECT_EQ(camera->backgroundTexture->height(), h / 2);
        EXPECT_EQ(camera->blurFrameTextures[0]->width(), w / 5);
        EXPECT_EQ(camera->sourceFrameTexture->width(), w);
        EXPECT_EQ(engine::TextureResource::live(), held) << "nothing sized by an old screen survives";
    }
    EXPECT_TRUE(oldBackground.expired());
    EXPECT_TRUE(oldBlur.expired());
    EXPECT_TRUE(oldSource.expired());

    // With the blur off a resize still lets the pause textures go.
    camera->SetRenderBlurBackground(false);
    world.Step(20);
    // Counted after the blur has been off for 20 frames, so the drop below comes from the resize
    // and not from resuming. A texture remade at the new size leaves the count unchanged, which
    // makes the net change three.
    const int live = engine::TextureResource::live();
    engine::Screen::SetSize(500, 500);
    world.Step(20);
    EXPECT_FALSE(camera->blurFrameTextures[0]);
    EXPECT_EQ(engine::TextureResource::live(), live - 3);
}

TEST_F(PauseFrame, ACaptureIsTheScreenInTheCamerasColoursAndWritesAsPng) {
    MakeCamera();
    // The camera clears to the palette's background each frame.
    const engine::Color before = Tamsel::Palette::backgroundColor;
    Tamsel::Palette::backgroundColor = {0.2f, 0.4f, 0.6f, 1.0f};
    engine::Screen::SetSize(64, 48);
    world.Step();
    // Put back before any check can end the test early, as the palette is static. The camera took
    // the colour during the step, so the capture still shows it.
    Tamsel::Palette::backgroundColor = before;

    std::shared_ptr<engine::Texture2D> shot = Tamsel::ScreenCapture::Capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 64);
    EXPECT_EQ(shot->height(), 48);
    EXPECT_EQ(shot->format(), engine::TextureFormat::RGB24);
    // The null device reads back what the target was cleared to: the camera's colour.
    const engine::Color32 c = shot->GetPixel32(10, 30);
    // Each channel is the colour times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153.
    EXPECT_EQ(c.r, 51);
    EXPECT_EQ(c.g, 102);
    EXPECT_EQ(c.b, 153);

    const std::vector<uint8_t> png = shot->EncodeToPNG();
    const std::string path = world.dataDir() + "/capture.png";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is loaded back. Binary mode keeps the bytes from being altered as line ends.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::shared_ptr<engine::Texture2D> back = engine::Texture2D::LoadFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 64);
    EXPECT_EQ(back->GetPixel32(63, 0).b, 153);
}

TEST_F(PauseFrame, ACaptureWhileTheFrozenFrameIsShownStillDrawsTheScene) {
    CameraBehaviour* camera = MakeCamera();
    engine::SpriteRenderer* sprite = AddSprite({0, 0, 0});
    world.Step();
    camera->SetRenderBlurBackground(true);
    // Two frames are needed: the first still draws the scene for the blur, and the second runs
    // with the mask at 0.
    world.Step(2);
    ASSERT_EQ(camera->camera()->cullingMask(), 0);

    // Empties the records of the last frame, so a sprite draw found below can only come from the
    // capture.
    device().draws.clear();
    Tamsel::ScreenCapture::Capture();
    EXPECT_TRUE(Drew(sprite->sprite()->texture.get())) << "the capture uses the stored mask";
    EXPECT_EQ(camera->camera()->cullingMask(), 0) << "and leaves the paused camera as it was";
}

TEST_F(PauseFrame, WithoutAMainCameraACaptureIsBlank) {
    engine::Screen::SetSize(32, 16);
    std::shared_ptr<engine::Texture2D> shot = Tamsel::ScreenCapture::Capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 32);
    EXPECT_EQ(shot->height(), 16);
    const engine::Color32 c = shot->GetPixel32(5, 5);
    // The channels are unsigned, so a sum of 0 means each of them is 0; alpha is not checked.
    EXPECT_EQ(c.r + c.g + c.b, 0);
}

}  // namespace
