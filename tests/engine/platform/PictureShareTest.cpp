/*
 * Checks that PictureShare::Share writes an encoded picture to the data folder and, where a
 * pictures folder is configured, a copy there, and how PictureName builds its names. The fixture
 * keeps one home folder for the whole suite and sets the data path anew for each test. A test
 * calls PicturesAt before Share, because the folder list left by an earlier test would otherwise
 * still apply.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/app/Application.h"
#include "engine/platform/PictureShare.h"
#include "engine/render/PngText.h"
#include "engine/render/Texture2D.h"

namespace {

namespace fs = std::filesystem;

// A HOME of its own whose user-dirs.dirs the test rewrites (GLib reads HOME and the config
// folder once per process, the folder list again on every share).
class PictureShare : public ::testing::Test {
protected:
    // Runs before the first test of the suite, so the variables are in place by the time a share
    // makes GLib look at them. The process id in the name keeps test processes that run side by
    // side in separate folders.
    static void SetUpTestSuite() {
        root = fs::temp_directory_path() / ("tamsel-share-" + std::to_string(::getpid()));
        fs::create_directories(root / ".config");
        setenv("HOME", root.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / ".config").c_str(), 1);
    }
    static void TearDownTestSuite() { fs::remove_all(root); }
    void SetUp() override {
        data = root / "data";
        fs::create_directories(data);
        previousData = engine::Application::dataPath();
        engine::Application::SetDataPath(data.string());
    }
    // The data path belongs to the whole application, so the earlier one is put back for the tests
    // that follow.
    void TearDown() override { engine::Application::SetDataPath(previousData); }
    // Opening the stream empties the file, so it holds just this one line. The temporary stream
    // closes at the end of the statement, and the line is on disk before Share reads it.
    static void PicturesAt(const std::string& line) {
        std::ofstream(root / ".config" / "user-dirs.dirs") << line << "\n";
    }
    static std::vector<uint8_t> Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::vector<uint8_t> Picture() {
        engine::Texture2D t(24, 16);
        t.Fill({10, 200, 30, 255});
        return t.EncodeToPNG({{"Title", "Zorvik Tamsel Umbrane"}, {"Description", "#TamselUmbrane"}});
    }

    static inline fs::path root;
    fs::path data;
    std::string previousData;
};

TEST_F(PictureShare, ThePictureGoesToTheDataFolderAndACopyIntoThePicturesFolderWithItsTexts) {
    PicturesAt("XDG_PICTURES_DIR=\"$HOME/Pictures\"");
    const std::vector<uint8_t> png = Picture();
    const engine::PictureShareResult first = engine::PictureShare::Share(png, "TamselImageShare.png");
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.dataFile, (data / "TamselImageShare.png").string());
    EXPECT_EQ(fs::path(first.picturesFile).parent_path(), root / "Pictures");
    EXPECT_EQ(first.keptFile(), first.picturesFile);
    const std::vector<uint8_t> kept = Read(first.picturesFile);
    // The copy equals the input byte for byte, so the texts inside the PNG come through with it.
    EXPECT_EQ(kept, png);
    // Starts at 1 by 1, so the 24 by 16 checked below can only come from the decoded file.
    auto decoded = std::make_shared<engine::Texture2D>(1, 1);
    ASSERT_TRUE(decoded->LoadImage(kept, "kept"));
    EXPECT_EQ(decoded->width(), 24);
    EXPECT_EQ(decoded->height(), 16);
    const engine::PngTexts texts = engine::ReadPngTexts(kept);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], (std::pair<std::string, std::string>{"Title", "Zorvik Tamsel Umbrane"}));
    EXPECT_EQ(texts[1], (std::pair<std::string, std::string>{"Description", "#TamselUmbrane"}));

    // A second share in the same second gets a number; the data-folder file is replaced.
    const engine::PictureShareResult second = engine::PictureShare::Share(png, "TamselImageShare.png");
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_NE(second.picturesFile, first.picturesFile);
    EXPECT_TRUE(fs::exists(first.picturesFile));
}

TEST_F(PictureShare, WithoutAPicturesFolderTheDataFolderFileIsTheKeptOne) {
    // Only a music folder is named. The share still succeeds, and keptFile() falls back to the
    // file in the data folder.
    PicturesAt("XDG_MUSIC_DIR=\"$HOME/Music\"");
    const engine::PictureShareResult r = engine::PictureShare::Share(Picture(), "TamselImageShare.png");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.picturesFile.empty());
    EXPECT_EQ(r.keptFile(), (data / "TamselImageShare.png").string());
}

TEST_F(PictureShare, AFolderThatCannotBeWrittenGivesTheReason) {
    // A file where the folder should be: no user can write under it, root included.
    std::ofstream(root / "blocked") << "not a folder";
    PicturesAt("XDG_PICTURES_DIR=\"$HOME/blocked/Pictures\"");
    const engine::PictureShareResult r = engine::PictureShare::Share(Picture(), "TamselImageShare.png");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("blocked/Pictures"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("Not a directory"), std::string::npos) << r.error;

    EXPECT_FALSE(engine::PictureShare::Share({}, "TamselImageShare.png").ok) << "nothing encoded";
}

TEST(PictureNames, CarryTheDateAndTimeAndANumberAfterTheFirst) {
    const std::string a = engine::PictureShare::PictureName(0, 1),
                      b = engine::PictureShare::PictureName(0, 3);
    EXPECT_EQ(a.rfind("Tamsel-", 0), 0u);
    // Only the length is compared, since the epoch falls on 1969-12-31 in time zones west of
    // Greenwich. The equal length also shows that number 1 adds no suffix.
    EXPECT_EQ(a.size(), std::string("Tamsel-1970-01-01-000000.png").size());
    EXPECT_EQ(b.substr(b.size() - 6), "-3.png");
}

}  // namespace
