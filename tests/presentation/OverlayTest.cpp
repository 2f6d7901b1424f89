// The full-screen overlay: fade timelines on the virtual clock (with the three-frame hold),
// restarts, the flash, the alpha rule, and the image drawn over the cameras.

#include <vector>

#include "PresentationFixture.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "presentation/OverlayControl.h"

using Tamsel::OverlayControl;

namespace {

// Drives one OverlayControl and its Image at a fixed 0.05 s per frame and checks alpha, colour and
// the enabled flag after fades, flashes and direct alpha changes. SetUp builds the pair, a test
// makes its call, and Run steps the world while collecting alpha, so index i holds frame i + 1
// after the call. The expected numbers depend on that step and on counting from the call. The last
// two tests look at the device's draw list and the static main pointer instead.
const engine::Color kOverlayColour{0.1f, 0.2f, 0.3f, 0.0f};

class Overlay : public presentation_test::PresentationTest {
protected:
    void SetUp() override {
        world.clock().SetStep(0.05);
        engine::SceneObject* o = engine::SceneObject::Create("Overlay");
        image = o->AddComponent<engine::Image>();
        // Three different channels, none of them 1, so this colour cannot be mistaken for the
        // flash's white. It is set before the overlay is added, so the overlay meets known values
        // from the start.
        image->color = kOverlayColour;
        image->SetEnabled(false);
        overlay = o->AddComponent<OverlayControl>();
        world.Step();
    }
    float alpha() const { return image->color.a; }
    // The overlay's alpha after each of `frames` frames.
    std::vector<float> Run(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            world.Step();
            out.push_back(alpha());
        }
        return out;
    }

    engine::Image* image = nullptr;
    OverlayControl* overlay = nullptr;
};

TEST_F(Overlay, AFadeHoldsThreeFramesThenWaitsItsDelayThenRunsInRealTime) {
    EXPECT_EQ(overlay->image.get(), image);
    // With two arguments the delay comes first and the length second; a single argument is the
    // length.
    overlay->FadeIn(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f) << "opaque at once";
    EXPECT_TRUE(image->enabled());
    EXPECT_FLOAT_EQ(image->color.b, kOverlayColour.b) << "in the image's own colour";

    // Frames of 0.05 s: opaque through the three held frames and the 0.5 s delay (frame 12 is
    // 0.6 s after the call), then cleared by 0.05 a frame (the first fading frame steps at the
    // end of the frame as well), clear 1 s after the delay.
    const std::vector<float> alphas = Run(40);
    for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(alphas[i], 1.0f) << "frame " << i + 1;
    EXPECT_NEAR(alphas[12], 0.9f, 1e-4f);
    // From 0.9 at index 12, seventeen steps of 0.05 leave 0.05 at index 29, and one more reaches
    // 0.
    for (int i = 13; i < 30; ++i) EXPECT_NEAR(alphas[i], alphas[i - 1] - 0.05f, 1e-4f) << "frame " << i + 1;
    EXPECT_GT(alphas[29], 0.0f);
    EXPECT_FLOAT_EQ(alphas[30], 0.0f) << "frame 31, 1.55 s after the call";
    EXPECT_FLOAT_EQ(alphas.back(), 0.0f);
    EXPECT_FALSE(image->enabled()) << "a clear overlay is switched off";
}

TEST_F(Overlay, AShortFadeClearsRightAfterTheHoldAndFadesRunWhilePaused) {
    overlay->FadeIn(0.005f);
    // The length is under one frame, so alpha drops from 1 to 0 with no value between.
    EXPECT_EQ(Run(4), (std::vector<float>{1.0f, 1.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(image->enabled());

    engine::Time::SetTimeScale(0.0f);
    overlay->FadeOut(0.2f, 0.5f);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_FALSE(image->enabled());
    Run(6);
    EXPECT_FLOAT_EQ(alpha(), 0.0f) << "held, then the 0.2 s of real time";
    // These are frames 7 to 16 after the call; the last is 0.8 s on, enough for the delay and the
    // 0.5 s fade.
    const std::vector<float> alphas = Run(10);
    EXPECT_GT(alphas[1], 0.0f) << "fading once the delay is over";
    EXPECT_LT(alphas[8], 1.0f);
    EXPECT_FLOAT_EQ(alphas[9], 1.0f) << "0.5 s on, at time scale 0";
    EXPECT_TRUE(image->enabled());
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(Overlay, ANewFadeStopsTheRunningOneAndStartsFromItsOwnStart) {
    overlay->FadeOut(1.0f);
    Run(13);
    // The fade must be caught part-way: from either end, the jump to 1 below would prove less.
    ASSERT_GT(alpha(), 0.3f);
    ASSERT_LT(alpha(), 0.7f);
    overlay->FadeIn(1.0f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    Run(10);
    EXPECT_LT(alpha(), 1.0f);
    overlay->FadeOut(1.0f);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    // Still inside the new fade's hold, so an old fade that kept writing would show as alpha above
    // 0.
    Run(2);
    EXPECT_FLOAT_EQ(alpha(), 0.0f) << "the fade in is gone, not fighting the new fade";
}

TEST_F(Overlay, AFlashIsWhiteAndTheNextFadeBringsBackTheOwnColour) {
    overlay->Flash(1.0f);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    const std::vector<float> alphas = Run(21);
    EXPECT_NEAR(alphas[0], 0.9f, 1e-4f) << "no hold";
    EXPECT_NEAR(alphas[9], 0.45f, 1e-4f);
    EXPECT_GT(alphas[17], 0.0f);
    EXPECT_FLOAT_EQ(alphas[18], 0.0f);
    EXPECT_FALSE(image->enabled());
    EXPECT_FLOAT_EQ(image->color.g, 1.0f) << "left white";

    overlay->Flash(0.0f);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    overlay->FadeOut(0.0f);
    EXPECT_FLOAT_EQ(image->color.r, kOverlayColour.r);
    EXPECT_FLOAT_EQ(image->color.g, kOverlayColour.g);
}

TEST_F(Overlay, AlphaIsClampedAndTheImageShownFromTheSmallestVisibleValue) {
    struct Row {
        float set, alpha;
        bool shown;
    };
    // Between rows the image goes off, on, on, off, on, so switching is checked in both
    // directions.
    for (const Row& r : {Row{0.00005f, 0.00005f, false}, Row{0.0001f, 0.0001f, true}, Row{1.5f, 1.0f, true},
                         Row{-2.0f, 0.0f, false}, Row{0.5f, 0.5f, true}}) {
        overlay->SetAlpha(r.set);
        EXPECT_FLOAT_EQ(alpha(), r.alpha) << r.set;
        EXPECT_EQ(image->enabled(), r.shown) << r.set;
        EXPECT_FLOAT_EQ(image->color.b, kOverlayColour.b);
    }
}

TEST_F(Overlay, TheImageDrawsOverTheCamerasOnlyWhileShown) {
    MakeCamera();
    // Looked up afresh on each call, because a step changes the draw list and a kept pointer could
    // dangle.
    auto last = [&]() -> const engine::NullRenderDevice::DrawRecord* {
        return device().draws.empty() ? nullptr : &device().draws.back();
    };
    // An empty scene: the cameras draw nothing (no background either), and no image.
    world.Step();
    EXPECT_TRUE(!last() || last()->material->name() != "UI Image");

    overlay->SetAlpha(0.5f);
    world.Step();
    ASSERT_TRUE(last());
    EXPECT_EQ(last()->material->name(), "UI Image") << "after every camera";
    EXPECT_EQ(last()->target, nullptr) << "onto the screen";
    EXPECT_EQ(engine::Image::drawnCount(), 1);

    overlay->SetAlpha(0.0f);
    world.Step();
    EXPECT_EQ(engine::Image::drawnCount(), 0);
    EXPECT_TRUE(!last() || last()->material->name() != "UI Image");
}

TEST_F(Overlay, ASecondOverlayIsDestroyedAndTheFirstStays) {
    engine::SceneObject* o = engine::SceneObject::Create("Second Overlay");
    o->AddComponent<engine::Image>();
    // Wrapped in a Ref at once: the component is already destroyed when AddComponent returns, so a
    // raw pointer could not be tested.
    engine::Ref<OverlayControl> second(o->AddComponent<OverlayControl>());
    EXPECT_FALSE(second);
    EXPECT_EQ(OverlayControl::main.get(), overlay);
}

}  // namespace
