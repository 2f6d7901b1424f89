// The capture and video module on files the tests write and on the pattern: frames at the
// file's rate on the engine's clock and looped, the newest frame per engine frame, pause,
// the choice of cameras, the permission probe and its reasons, and a real V4L2 device where
// the machine has one.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "TestWorld.h"
#include "VideoFiles.h"
#include "engine/core/Log.h"
#include "engine/media/CameraDevices.h"
#include "engine/media/CameraPattern.h"
#include "engine/media/CameraPermission.h"
#include "engine/media/CameraTexture.h"
#include "engine/media/MediaWorker.h"
#include "engine/media/VideoDecoder.h"
#include "engine/render/Texture2D.h"

namespace {

using engine::CameraDeviceInfo;
using engine::CameraDeviceKind;
using engine::CameraPermission;
using engine::CameraPermissionState;
using engine::CameraTexture;
using engine::Color32;

// Frame n is a grey of 10 * (n + 1), so a pixel tells which frame is on the texture.
Color32 Numbered(int n) {
    // Fits a byte up to n = 24, which gives 250.
    const uint8_t v = static_cast<uint8_t>(10 * (n + 1));
    return {v, v, v, 255};
}

// Undoes Numbered() with room for the small losses of colour conversion. Frame 2 is written as 30,
// and any green from 25 to 34 gives (g + 5) / 10 - 1 = 2 in whole numbers. The centre pixel is
// used because it lies far from the picture's edges.
int FrameOf(const engine::Texture2D& t) {
    const Color32 c = t.GetPixel32(t.width() / 2, t.height() / 2);
    return (c.g + 5) / 10 - 1;
}

// Gives each test a world of 50 frames a second and a data directory for its files. The camera
// choice, the permission and the worker are shared by the whole process, so they are put back
// after each test.
class Media : public ::testing::Test {
protected:
    void TearDown() override {
        // Drained first, so that no job still under way can bring in a result after the choice and
        // the permission have been reset.
        engine::MediaWorker::Drain();
        engine::CameraDevices::SetChoice("none");
        CameraPermission::Reset();
    }
    std::string Path(const std::string& name) const { return world.dataDir() + "/" + name; }
    // The probe runs on the media worker. Draining waits for it, so the caller can read the
    // permission on its next line. The empty callbacks mean that only the stored state matters.
    void Probe() {
        CameraPermission::Request({}, {});
        engine::MediaWorker::Drain();
    }

    testing_support::TestWorld world{0.02};
};

TEST_F(Media, AFileCameraShowsItsFramesAtItsRateAndStartsOverAtTheEnd) {
    const std::string file = Path("numbered.y4m");
    ASSERT_TRUE(
        testing_support::WriteY4m(file, 40, 30, 10, {Numbered(0), Numbered(1), Numbered(2), Numbered(3)}));
    CameraTexture camera({file, CameraDeviceKind::File, false});
    EXPECT_EQ(camera.width(), CameraTexture::UnknownSide) << "a camera that has not started reports 16";
    camera.Play();
    // The file is opened off the main thread, so the number of frames before the first picture
    // varies. Waiting for that picture gives the count below a fixed start.
    ASSERT_TRUE(testing_support::StepUntil(world, [&] { return camera.didUpdateThisFrame(); }));
    EXPECT_EQ(camera.width(), 40);
    EXPECT_EQ(camera.height(), 30);
    EXPECT_EQ(FrameOf(*camera.texture()), 0);
    // 10 frames a second on a clock of 0.02 s per frame: a new frame every fifth engine frame.
    std::vector<int> shown;
    int updates = 0;
    // 25 frames of 0.02 s are 0.5 s, which at 10 pictures a second makes five updates after frame
    // 0: 1, 2, 3, then 0 and 1 again.
    for (int i = 0; i < 25; ++i) {
        world.Step();
        if (camera.didUpdateThisFrame()) {
            ++updates;
            shown.push_back(FrameOf(*camera.texture()));
        }
    }
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 0, 1})) << "after the fourth frame the file starts over";
    // The bottom row of the texture is the picture's bottom row (a still flat grey cannot tell,
    // so the orientation is tested on the pattern below).
}

TEST_F(Media, APausedCameraHoldsItsPictureAndGoesOnWhereItStopped) {
    const std::string file = Path("pause.y4m");
    ASSERT_TRUE(
        testing_support::WriteY4m(file, 40, 30, 10, {Numbered(0), Numbered(1), Numbered(2), Numbered(3)}));
    CameraTexture camera({file, CameraDeviceKind::File, false});
    camera.Play();
    ASSERT_TRUE(testing_support::StepUntil(world, [&] { return camera.didUpdateThisFrame(); }));
    camera.Pause();
    // 20 frames are 0.4 s, time enough for four pictures. If the video's clock ran on during the
    // pause, the picture after it would not be frame 1.
    for (int i = 0; i < 20; ++i) {
        world.Step();
        ASSERT_FALSE(camera.didUpdateThisFrame());
    }
    camera.Play();
    int next = -1;
    // A picture is due every fifth frame, so six steps are enough for one. The loop ends at the
    // first, before a second could replace it.
    for (int i = 0; i < 6 && next < 0; ++i) {
        world.Step();
        if (camera.didUpdateThisFrame()) next = FrameOf(*camera.texture());
    }
    EXPECT_EQ(next, 1);
}

TEST_F(Media, ThePatternMovesTwentyTimesASecondAndStandsUpright) {
    CameraTexture camera({"pattern", CameraDeviceKind::Pattern, false});
    camera.Play();
    int updates = 0;
    for (int i = 0; i < 50; ++i) {  // one second
        world.Step();
        if (camera.didUpdateThisFrame()) ++updates;
    }
    // 20 pictures in 50 frames is one every 2.5 frames, so the gaps can't all be equal and only
    // the total is checked. The first picture counts as one of the 20.
    EXPECT_EQ(updates, 20);
    EXPECT_EQ(camera.width(), engine::CameraPattern::Width);
    EXPECT_EQ(camera.height(), engine::CameraPattern::Height);
    // The texture's rows are bottom first, as the pattern draws them.
    std::vector<uint8_t> rgba;
    // The twentieth picture has index 19, the last one shown after the loop.
    engine::CameraPattern::Draw(19, rgba);
    const Color32 bottom = camera.texture()->GetPixel32(100, 0);
    // Four bytes a pixel and bottom row first, so pixel 100 of the bottom row starts at byte 400.
    // An upside-down upload would compare it with the top row.
    EXPECT_EQ(bottom.r, rgba[100 * 4]);
    EXPECT_EQ(bottom.g, rgba[100 * 4 + 1]);
}

TEST_F(Media, AFileThatIsNoVideoIsRefusedNamingIt) {
    const std::string file = Path("notes.y4m");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // camera opens the file.
    std::ofstream(file) << "these are not frames\n";
    // Has to exist before Play(), or the refusal could be logged without being captured.
    engine::LogCapture log;
    CameraTexture camera({file, CameraDeviceKind::File, false});
    camera.Play();
    // The worker loads the video libraries on the first open, which takes seconds under a
    // sanitizer: give it up to about ten.
    ASSERT_TRUE(testing_support::StepUntil(
        world, [&] { return !camera.error().empty(); }, 5000));
    EXPECT_NE(camera.error().find(file), std::string::npos) << camera.error();
    // The refusal must come before any picture, not after a broken one.
    EXPECT_EQ(camera.framesDelivered(), 0);
    bool logged = false;
    for (const auto& l : log.lines()) logged = logged || l.text.find(file) != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(Media, TheChoiceNamesTheCameras) {
    // The kind is compared only where a camera is expected. In rows with a count of 0 it is just a
    // filler.
    struct Row {
        const char* choice;
        size_t count;
        CameraDeviceKind kind;
    };
    for (const Row& r :
         {Row{"none", 0, CameraDeviceKind::Device}, Row{"pattern", 1, CameraDeviceKind::Pattern},
          Row{"clips/room.webm", 1, CameraDeviceKind::File},
          Row{"/dev/video-no-such-node", 0, CameraDeviceKind::Device}}) {
        SCOPED_TRACE(r.choice);
        // The choice is passed in directly, so this test leaves the shared one alone.
        const std::vector<CameraDeviceInfo> list = engine::CameraDevices::List(r.choice);
        ASSERT_EQ(list.size(), r.count);
        if (r.count) {
            EXPECT_EQ(list[0].kind, r.kind);
            EXPECT_FALSE(list[0].isFrontFacing) << "desktop cameras report no facing";
        }
    }
}

TEST_F(Media, ThePermissionIsGrantedWhenACameraOpensOrThereIsNone) {
    const std::string good = Path("good.y4m");
    ASSERT_TRUE(testing_support::WriteY4m(good, 40, 40, 10, {Numbered(0)}));
    const std::string bad = Path("bad.y4m");
    std::ofstream(bad) << "no video here";
    // No camera at all, whether by choice or because the device node is missing, counts as
    // granted: there is nothing to refuse. A file that was named but can't be opened is denied,
    // and the reason must contain its path.
    struct Row {
        std::string choice;
        bool granted;
        bool reasonNamesIt;
    };
    for (const Row& r :
         {Row{"none", true, false}, Row{"/dev/video-no-such-node", true, false}, Row{"pattern", true, false},
          Row{good, true, false}, Row{bad, false, true}, Row{Path("missing.y4m"), false, true}}) {
        SCOPED_TRACE(r.choice);
        engine::CameraDevices::SetChoice(r.choice);
        // Forgets the answer of the row before, which would otherwise still stand when the next
        // line checks that nothing is known.
        CameraPermission::Reset();
        EXPECT_FALSE(CameraPermission::granted()) << "nothing is known before a probe";
        Probe();
        EXPECT_EQ(CameraPermission::granted(), r.granted);
        EXPECT_EQ(CameraPermission::state(),
                  r.granted ? CameraPermissionState::Granted : CameraPermissionState::Denied);
        EXPECT_EQ(CameraPermission::reason().find(r.choice) != std::string::npos, r.reasonNamesIt)
            << CameraPermission::reason();
    }
}

TEST_F(Media, ARefusedCameraThatComesRightIsGrantedByTheNextProbe) {
    const std::string file = Path("later.y4m");
    // The same path is used for the bad and the good content, so only the file changes between the
    // two probes.
    std::ofstream(file) << "not yet";
    engine::CameraDevices::SetChoice(file);
    CameraPermission::Reset();
    int granted = 0, denied = 0;
    CameraPermission::Request([&] { ++granted; }, [&] { ++denied; });
    engine::MediaWorker::Drain();
    EXPECT_EQ(denied, 1);
    EXPECT_FALSE(CameraPermission::granted());
    ASSERT_TRUE(testing_support::WriteY4m(file, 40, 40, 10, {Numbered(0)}));
    // There is no Reset() in between: a denial must not be remembered as final, and the second
    // request has to look again.
    CameraPermission::Request([&] { ++granted; }, [&] { ++denied; });
    engine::MediaWorker::Drain();
    // Together with denied staying at 1, this shows that each request calls exactly one of its two
    // callbacks, once.
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(denied, 1);
    EXPECT_TRUE(CameraPermission::granted());
    EXPECT_TRUE(CameraPermission::reason().empty());
}

TEST_F(Media, ARealDeviceOpensAndDeliversFrames) {
    const std::vector<std::string> nodes = engine::CameraDevices::CaptureNodes();
    if (nodes.empty()) GTEST_SKIP() << "this machine has no V4L2 capture device";
    CameraTexture camera({nodes[0], CameraDeviceKind::Device, false}, 360, 360, 20);
    camera.Play();
    const bool delivered = testing_support::StepUntil(
        world, [&] { return camera.framesDelivered() > 0; }, 1500);
    // A device that reports an error, for example because it is busy, skips the test. One that
    // gives neither a picture nor an error fails it below.
    if (!delivered && !camera.error().empty())
        GTEST_SKIP() << "the device does not open here: " << camera.error();
    ASSERT_TRUE(delivered);
    // More than 32 is clearly above the 16 reported before a start, so the real size has arrived.
    EXPECT_GT(camera.width(), 32);
    EXPECT_GT(camera.height(), 32);
}

}  // namespace
