// FFmpeg is opened when a video is first opened, and privately: its libraries never join the
// symbol scope every later library load searches.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TestWorld.h"
#include "VideoFiles.h"
#include "engine/media/FfmpegLibrary.h"
#include "engine/media/VideoDecoder.h"

namespace {

// Tells whether the path of any loaded object contains the given text. dl_iterate_phdr stops at
// the first callback that returns non-zero and hands that value back, so a result other than 0
// means a match. It also lists libraries opened with RTLD_LOCAL, which a dlsym search of the
// global scope would not find.
bool AnyLoaded(const char* part) {
    std::string name(part);
    return dl_iterate_phdr(
               [](dl_phdr_info* info, size_t, void* wanted) {
                   const char* path = info->dlpi_name;
                   return path && std::string(path).find(*static_cast<std::string*>(wanted)) !=
                                      std::string::npos
                              ? 1
                              : 0;
               },
               &name) != 0;
}

// Runs in a process of its own (started by the test below), where nothing has opened a video.
TEST(FfmpegLibraryChild, DISABLED_Run) {
    // Both checks have to come before the first Open(), since that is what loads the libraries.
    ASSERT_FALSE(engine::FfmpegLibrary::Loaded());
    ASSERT_FALSE(AnyLoaded("libavformat")) << "the game's start must not load FFmpeg";

    testing_support::TestWorld world{0.02};
    const std::string file = world.dataDir() + "/two.y4m";
    ASSERT_TRUE(testing_support::WriteY4m(file, 16, 8, 10, {{200, 200, 200, 255}, {20, 20, 20, 255}}));
    std::string error;
    std::unique_ptr<engine::VideoDecoder> video = engine::VideoDecoder::Open({file}, error);
    ASSERT_TRUE(video) << error;
    engine::VideoDecoder::Frame frame;
    ASSERT_TRUE(video->NextFrame(&frame, false));
    EXPECT_EQ(frame.width, 16);
    // 16 x 8 pixels of four bytes are 512 bytes, with no padding at the row ends.
    ASSERT_EQ(frame.rgba.size(), 16u * 8u * 4u);
    // The frames are written as 200 and 20. A limit of 150 allows for conversion losses and still
    // tells them apart.
    EXPECT_GT(frame.rgba[0], 150) << "the first frame is the light one";

    EXPECT_TRUE(engine::FfmpegLibrary::Loaded());
    EXPECT_TRUE(AnyLoaded("libavformat"));
    EXPECT_TRUE(AnyLoaded("libavdevice"));
    // RTLD_DEFAULT searches only the global scope. The checks above show that the libraries are in
    // the process, so a null here means they were opened privately, not that they are absent.
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "avformat_open_input"), nullptr) << "FFmpeg joined the global scope";
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "avcodec_send_packet"), nullptr);
}

// Loading can't be undone reliably within a process, and another test may already have opened a
// video. The checks therefore run in a fresh copy of this same program, told to run the one
// disabled test.
TEST(FfmpegLibrary, OpensOnTheFirstVideoAndStaysOutOfTheGlobalScope) {
    const std::string output = testing::TempDir() + "ffmpeg_child.txt";
    const pid_t child = test_support::StartChild({"/proc/self/exe", "--gtest_also_run_disabled_tests",
                                                  "--gtest_filter=FfmpegLibraryChild.DISABLED_Run"},
                                                 {}, output);
    ASSERT_GT(child, 0);
    // Looks after the child if an assertion leaves the test early. Once waitpid has reaped it, the
    // pid is set to 0, because the system may give the number to another process.
    test_support::ChildGuard guard{child};
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    guard.pid = 0;
    std::ifstream in(output);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // False if the child was killed by a signal, in which case it has no exit code to read.
    ASSERT_TRUE(WIFEXITED(status)) << log;
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    // gtest can also exit with 0 when a filter matches nothing, so the log must show that one test
    // really ran.
    EXPECT_NE(log.find("[  PASSED  ] 1 test"), std::string::npos) << log;
}

}  // namespace
