// The camera feed through the real GLES device, with video files the tests write and the
// generated pattern as cameras: the square copy's size, when a camera counts as valid, the
// pause at time scale 0 and the three frames skipped after it, the pause counter, the blur
// maps and their cross-fade, the error texture without a camera, and CopyRect.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "Requires.h"
#include "ShippedRegistry.h"
#include "TestWorld.h"
#include "VideoFiles.h"
#include "data/AssetList.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/media/CameraDevices.h"
#include "engine/media/CameraPermission.h"
#include "engine/media/CameraTexture.h"
#include "engine/platform/Window.h"
#include "engine/render/GlesRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "foundation/Utility.h"
#include "presentation/InputStream.h"

namespace {

using Tamsel::InputStream;
using testing_support::StepUntil;

// Frame n is a grey of 20 * (n + 1): 20 for frame 0, 200 for frame 9. Starting at 20 keeps frame 0
// apart from black, and n may go up to 11 (240) before the byte overflows. SquareFrame() is the
// inverse.
engine::Color32 Numbered(int n) {
    const uint8_t v = static_cast<uint8_t>(20 * (n + 1));
    return {v, v, v, 255};
}

// Each test gets its own GL context, device and asset registry. The camera choice, permission,
// time scale and registry are process-wide, so TearDown puts them back for the tests that follow.
class FeedGl : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<engine::Window>("camera feed test", 64, 64, true);
        window->Startup();
        TAMSEL_REQUIRE_MACHINE(window->hasContext(), "no GL context from the offscreen driver");
        engine::Screen::SetSize(64, 64);
        // The GLES device needs a current GL context, so it is made after the window has started
        // and the context has been checked.
        engine::RenderModule::main()->SetDevice(std::make_unique<engine::GlesRenderDevice>());
        previousRegistry = Tamsel::AssetList::main;
        Tamsel::AssetList::main = testing_support::ShippedRegistry();
    }
    // The order matters: the feed goes while its device and registry are still in place, and the
    // GLES device is replaced before the window takes the GL context away.
    void TearDown() override {
        if (feedObject) engine::Object::DestroyImmediate(feedObject.get());
        InputStream::main.reset();
        // Some tests end with the clock stopped, and a scale of 0 would carry over into the next
        // one.
        engine::Time::SetTimeScale(1.0f);
        engine::CameraDevices::SetChoice("none");
        engine::CameraPermission::Reset();
        if (engine::RenderModule::main())
            engine::RenderModule::main()->SetDevice(std::make_unique<engine::NullRenderDevice>());
        window.reset();
        Tamsel::AssetList::main = previousRegistry;
        engine::Screen::SetSize(720, 1280);
    }

    std::string Path(const std::string& name) const { return world.dataDir() + "/" + name; }

    // A feed on the given camera choice.
    InputStream* Feed(const std::string& choice) {
        // The choice and the permission are set before the component exists, so it cannot start on
        // the camera of an earlier feed. The choice is a file path, "pattern" or "none".
        engine::CameraDevices::SetChoice(choice);
        engine::CameraPermission::Reset();
        feedObject = engine::SceneObject::Create("Feed");
        feed = feedObject->AddComponent<InputStream>();
        return feed;
    }
    InputStream* ValidFeed(const std::string& choice) {
        Feed(choice);
        // EXPECT and not ASSERT, since gtest's fatal checks cannot be used in a function that
        // returns a value. After a timeout the caller therefore goes on with a feed that is not
        // valid.
        EXPECT_TRUE(StepUntil(world, [&] { return feed->cameraValid(); })) << "the camera never became valid";
        return feed;
    }
    // The frame number the square copy shows (its centre).
    int SquareFrame() {
        auto picture = Tamsel::Utility::RenderToTexture(feed->blitTexture);
        const engine::Color32 c = picture->GetPixel32(picture->width() / 2, picture->height() / 2);
        // Adding 10 rounds to the nearest step, so a grey changed by the video's colour conversion
        // still decodes: 50 to 69 give frame 2, whose exact value is 60. Black gives -1.
        return (c.g + 10) / 20 - 1;
    }

    // One engine frame is 0.02 s, so a video of 10 frames a second brings a new picture every
    // fifth step.
    testing_support::TestWorld world{0.02};
    std::unique_ptr<engine::Window> window;
    std::shared_ptr<Tamsel::AssetList> previousRegistry;
    engine::Ref<engine::SceneObject> feedObject;
    // Not owned: the component belongs to feedObject, so the pointer dangles once that is
    // destroyed and until Feed() runs again.
    InputStream* feed = nullptr;
};

TEST_F(FeedGl, TheSquareCopyIsTheShorterSideUpTo360) {
    struct Row {
        int w, h, side;
    };
    // The side is min(w, h, 360): 640x480 is cut to 360, 320x240 gives 240, and the upright 33x40
    // takes its width.
    for (const Row r : {Row{640, 480, 360}, Row{320, 240, 240}, Row{33, 40, 33}}) {
        SCOPED_TRACE(r.w);
        const std::string file = Path("size" + std::to_string(r.w) + ".y4m");
        ASSERT_TRUE(testing_support::WriteY4m(file, r.w, r.h, 10, {Numbered(0)}));
        ValidFeed(file);
        ASSERT_TRUE(feed->blitTexture);
        EXPECT_EQ(feed->blitTexture->width(), r.side);
        EXPECT_EQ(feed->blitTexture->height(), r.side);
        // x holds the side in pixels and z its reciprocal, so for 320x240 they are 240 and 1/240.
        const engine::Vector4 size =
            engine::Shader::GetGlobalVector(engine::Shader::PropertyToID("_StreamTexSize"));
        EXPECT_FLOAT_EQ(size.x, static_cast<float>(r.side));
        EXPECT_FLOAT_EQ(size.z, 1.0f / static_cast<float>(r.side));
        EXPECT_EQ(engine::Shader::GetGlobalTexture(engine::Shader::PropertyToID("_StreamTex")),
                  feed->blitTexture);
        EXPECT_EQ(SquareFrame(), 0);
        // Ends this feed before the next row makes its own, so two feeds never run side by side.
        engine::Object::DestroyImmediate(feedObject.get());
    }
}

TEST_F(FeedGl, ACameraOf32PixelsIsNeverValidAndOneOf33IsOnceAFrameArrives) {
    const std::string small = Path("small.y4m"), enough = Path("enough.y4m");
    ASSERT_TRUE(testing_support::WriteY4m(small, 32, 32, 10, {Numbered(0), Numbered(1)}));
    ASSERT_TRUE(testing_support::WriteY4m(enough, 33, 33, 10, {Numbered(0), Numbered(1)}));
    Feed(small);
    // Frames come once the worker has opened the file, however long that takes on a loaded
    // machine: wait for them, then for a few more engine frames.
    ASSERT_TRUE(StepUntil(world, [&] {
        // Stopping on validity as well lets a wrong early "valid" end the wait at once; the check
        // after it then fails.
        return feed->cameraValid() || (feed->cameraTexture && feed->cameraTexture->framesDelivered() > 2);
    }));
    EXPECT_FALSE(StepUntil(
        world, [&] { return feed->cameraValid(); }, 20));
    // Without this count the test would also pass if the file had never opened.
    EXPECT_GT(feed->cameraTexture->framesDelivered(), 2) << "frames came, none was valid";
    // The handle stays null for a camera that delivers frames but is not valid, although
    // cameraTexture itself exists.
    EXPECT_EQ(feed->cameraTextureHandle(), nullptr);
    EXPECT_FALSE(feed->didUpdateThisFrame());
    engine::Object::DestroyImmediate(feedObject.get());
    ValidFeed(enough);
    EXPECT_EQ(feed->cameraTextureHandle(), feed->cameraTexture.get());
}

TEST_F(FeedGl, WithoutACameraAllThreeGlobalsKeepTheErrorTexture) {
    // Capturing starts before the feed exists, so a message logged while it opens is counted too.
    engine::LogCapture log;
    Feed("none");
    // The opening waits for the permission probe on the media worker, which a loaded machine
    // may take a while to run.
    ASSERT_TRUE(StepUntil(
        world, [] { return engine::CameraPermission::probed(); }, 5000));
    // Two seconds are 100 engine frames, enough for a message repeated on each frame to show up in
    // the count below.
    world.StepSeconds(2.0);
    const auto error = Tamsel::AssetList::main->cameraErrorTexture;
    ASSERT_TRUE(error);
    EXPECT_FALSE(feed->cameraValid());
    EXPECT_EQ(feed->sourceTexture(), error);
    EXPECT_EQ(engine::Shader::GetGlobalTexture(engine::Shader::PropertyToID("_CameraTex00")), error);
    EXPECT_EQ(engine::Shader::GetGlobalTexture(engine::Shader::PropertyToID("_CameraTex10")), error);
    EXPECT_EQ(engine::Shader::GetGlobalTexture(engine::Shader::PropertyToID("_StreamTex")), feed->blitTexture)
        << "the square copy of the error texture";
    EXPECT_EQ(feed->blitTexture->width(), 64);
    int said = 0;
    // The comparison adds 1 for each log line that contains the text.
    for (const auto& l : log.lines()) said += l.text.find("No camera") != std::string::npos;
    EXPECT_EQ(said, 1) << "said once";
}

TEST_F(FeedGl, AFileThatIsNoVideoLeavesTheErrorTextureAndIsNamed) {
    const std::string file = Path("text.y4m");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the feed can open it.
    std::ofstream(file) << "hello";
    Feed(file);
    InputStream::RequestPermission();
    // The answer comes from the probe on the media worker, so permission and reason are read only
    // after it has run.
    ASSERT_TRUE(StepUntil(world, [] { return engine::CameraPermission::probed(); }));
    world.StepSeconds(1.0);
    EXPECT_FALSE(InputStream::hasPermission());
    EXPECT_EQ(InputStream::requestProcess, InputStream::RequestProcess::Denied);
    EXPECT_NE(InputStream::permissionReason().find(file), std::string::npos)
        << InputStream::permissionReason();
    EXPECT_NE(InputStream::permissionReason().find("not a video"), std::string::npos);
    EXPECT_FALSE(feed->cameraValid());
}

TEST_F(FeedGl, AtTimeScaleZeroTheCameraPausesUnlessTheCounterHoldsItAndSkipsThreeFramesAfter) {
    // Ten numbered frames at 10 a second: a new one every fifth engine frame.
    std::vector<engine::Color32> frames;
    for (int i = 0; i < 10; ++i) frames.push_back(Numbered(i));
    const std::string file = Path("numbered.y4m");
    ASSERT_TRUE(testing_support::WriteY4m(file, 48, 48, 10, frames));
    ValidFeed(file);
    world.Step();

    // Held by one user, the camera keeps running at time scale 0.
    InputStream::IncrementPauseCounter();
    engine::Time::SetTimeScale(0.0f);
    world.Step(12);
    EXPECT_TRUE(feed->isPlaying);
    EXPECT_TRUE(feed->cameraTexture->isPlaying());
    InputStream::DecrementPauseCounter();
    // One more decrement than increments: the counter stops at 0, so a surplus call cannot cancel
    // a later user's hold.
    InputStream::DecrementPauseCounter();
    EXPECT_EQ(feed->pauseCounter, 0) << "never below 0";

    // Unheld, it pauses on its next new frame.
    ASSERT_TRUE(StepUntil(
        world, [&] { return !feed->isPlaying; }, 20));
    EXPECT_FALSE(feed->cameraTexture->isPlaying());
    const int held = SquareFrame();
    // Twenty engine frames are 0.4 s, time for four video frames, so an unchanged square means the
    // camera really stands still.
    world.Step(20);
    EXPECT_EQ(SquareFrame(), held);

    // Resumed: three new frames come and go before the square copy changes.
    engine::Time::SetTimeScale(1.0f);
    // The feed notices the restored time scale in its own update, so one step has to pass before
    // its state is read.
    world.Step();
    EXPECT_TRUE(feed->isPlaying);
    EXPECT_EQ(feed->ignoreFrameCount, 3);
    int newFrames = 0;
    // didUpdateThisFrame() also reports the skipped frames, which is what lets the loop count
    // them. The limit of 10 ends it if the square never changes.
    while (SquareFrame() == held && newFrames < 10) {
        world.Step();
        if (feed->didUpdateThisFrame()) ++newFrames;
    }
    EXPECT_EQ(newFrames, 4) << "the fourth new frame after the resume is the first one copied";
    // The video went on from where it was held, not from where it would have been without the
    // pause, and it loops: held at 7, the first copied frame is 11 % 10 = 1.
    EXPECT_EQ(SquareFrame(), (held + 4) % 10);
}

TEST_F(FeedGl, TheBlurMapsCrossFadeAndTheBoundOnesAreNeverWritten) {
    ValidFeed("pattern");
    const int tex00 = engine::Shader::PropertyToID("_CameraTex00");
    const int tex10 = engine::Shader::PropertyToID("_CameraTex10");
    const int lerp = engine::Shader::PropertyToID("_CameraLerp");
    int published = 0;
    std::shared_ptr<engine::Texture> newest = engine::Shader::GetGlobalTexture(tex00);
    float lastLerp = engine::Shader::GetGlobalFloat(lerp);
    bool sawZero = false, sawOne = false, sawRamp = false;
    for (int i = 0; i < 100; ++i) {
        world.Step();
        // While the routine runs it draws into the map set at targetIndex. That set must be bound
        // to neither global, or a half-finished blur would be visible, so writing takes a third
        // set beside the two being faded.
        if (feed->blurRoutine.running()) {
            const auto& writing = feed->blurMaps[static_cast<size_t>(feed->targetIndex)][0];
            ASSERT_NE(writing, engine::Shader::GetGlobalTexture(tex00)) << "frame " << i;
            ASSERT_NE(writing, engine::Shader::GetGlobalTexture(tex10)) << "frame " << i;
        }
        const float l = engine::Shader::GetGlobalFloat(lerp);
        // A changed _CameraTex00 is the sign that a map was published. The old one has to move to
        // _CameraTex10 in the same frame, or the fade would start from the wrong picture.
        if (engine::Shader::GetGlobalTexture(tex00) != newest) {
            ++published;
            EXPECT_EQ(engine::Shader::GetGlobalTexture(tex10), newest)
                << "the one before moves to _CameraTex10";
            newest = engine::Shader::GetGlobalTexture(tex00);
            // The fade lasts 0.2 s, so one engine frame moves it by 0.02 / 0.2 = 0.1; the bound
            // leaves room for that first step.
            EXPECT_LT(l, 0.11f) << "a new map starts the cross-fade over";
            sawZero = true;
        } else if (l > lastLerp && l < 1.0f) {
            sawRamp = true;
        }
        if (l >= 1.0f) sawOne = true;
        lastLerp = l;
    }
    // The loop covers 100 * 0.02 = 2 s, which at 0.2 s a map allows ten. Half of that is accepted,
    // as a map also has to wait for its frames.
    EXPECT_GE(published, 5);
    EXPECT_LE(published, 10) << "at most one map per 0.2 s";
    EXPECT_TRUE(sawZero && sawRamp);
    (void)sawOne;
    // Paused, no new map comes: the fade reads 1 from 0.2 s after the last one on.
    engine::Time::SetTimeScale(0.0f);
    // The first second lets the camera pause and a blur already under way be published; the
    // comparison starts after that.
    world.StepSeconds(1.0);
    const auto last = engine::Shader::GetGlobalTexture(tex00);
    world.StepSeconds(1.0);
    EXPECT_EQ(engine::Shader::GetGlobalTexture(tex00), last);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(lerp), 1.0f);
}

TEST_F(FeedGl, CopyRectCutsThePictureThroughTheCopyMaterial) {
    const std::string file = Path("half.y4m");
    // Left half red, right half dark grey. The grey is 20 and not 0, so it can be told from the
    // black expected outside the picture.
    ASSERT_TRUE(testing_support::WriteY4m(file, 64, 64, 1, 10, [](int, int x, int) {
        return x < 32 ? engine::Color32(230, 40, 30) : engine::Color32(20, 20, 20);
    }));
    ValidFeed(file);
    world.Step(2);
    // The rectangle is x, y, width and height as fractions of the square, and the last two
    // arguments are the result's size in pixels, so the result need not keep the proportions.
    auto left = feed->CopyRect({0.0f, 0.0f, 0.5f, 1.0f}, 8, 4);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->width(), 8);
    EXPECT_EQ(left->height(), 4);
    EXPECT_TRUE(left->isReadable());
    // Column 7 is left out because it lies nearest the colour edge, where the two halves may mix.
    for (int x = 0; x < 7; ++x) EXPECT_GT(left->GetPixel32(x, 2).r, 200) << x;
    auto right = feed->CopyRect({0.5f, 0.0f, 0.5f, 1.0f}, 8, 4);
    EXPECT_LT(right->GetPixel32(4, 2).r, 40);
    auto outside = feed->CopyRect({1.5f, 0.0f, 0.5f, 1.0f}, 4, 4);
    // Sampling that clamped to the border would give about 20 here, the grey of the right edge.
    EXPECT_EQ(outside->GetPixel32(1, 1).r, 0) << "outside the square is black";
    // A zero or negative size returns null and no texture, so callers have to check the result.
    EXPECT_EQ(feed->CopyRect({0, 0, 1, 1}, 0, 4), nullptr);
    EXPECT_EQ(feed->CopyRect({0, 0, 1, 1}, 4, -1), nullptr);
}

}  // namespace
