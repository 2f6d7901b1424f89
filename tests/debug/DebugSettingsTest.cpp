/*
 * Checks the debug settings' defaults and text helpers on their own, then the overlay inside a
 * test world. The overlay tests post lines and values through static calls, let Rebuild turn them
 * into panel text, and let Draw lay that text out, reading the result back through LastPanel and
 * LastVertices. Switches, progress list and active category are static and outlive a test, so
 * tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "debug/DebugOverlay.h"
#include "debug/DebugSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

using Tamsel::DebugSettings;

namespace {

// A world with the overlay object made and every switch back at its default afterwards.
class DebugOverlayTest : public ::testing::Test {
protected:
    // The overlay object has to exist before debugging is switched on for the test, and the
    // assertion stops a test that would otherwise use a null pointer.
    void SetUp() override {
        DebugSettings::EnsureMain();
        settings = DebugSettings::main.get();
        ASSERT_NE(settings, nullptr);
        DebugSettings::isDebugEnabled = true;
    }
    void TearDown() override {
        DebugSettings::isDebugEnabled = false;
        // Looked up again through main instead of the stored pointer, so a test that has already
        // lost the object doesn't destroy it twice.
        if (DebugSettings* m = DebugSettings::main.get()) engine::Object::DestroyImmediate(&m->gameObject());
        DebugSettings::main = nullptr;
    }
    // As a member, the world is built before SetUp and outlives TearDown, so the overlay object is
    // destroyed while its world still stands.
    testing_support::TestWorld world;
    DebugSettings* settings = nullptr;
};

// Reads the statics as they are, without setting them first, so it also fails when an earlier test
// in the same process leaves a switch changed.
TEST(DebugSettingsFlags, DefaultsLetTheGameRunAsShipped) {
    EXPECT_TRUE(DebugSettings::hudVisible);
    EXPECT_TRUE(DebugSettings::comboVisible);
    EXPECT_TRUE(DebugSettings::timeLimitEnabled);
    EXPECT_FALSE(DebugSettings::fpsVisible);
    EXPECT_FALSE(DebugSettings::isDebugEnabled);
    EXPECT_FALSE(DebugSettings::main);
}

TEST(DebugSettingsFlags, HexColorAndFloatToByte) {
    struct Case {
        float f;
        int byte;
    } bytes[] = {{0.0f, 0}, {1.0f, 255}, {0.5f, 128}, {-0.2f, 0}, {1.7f, 255}, {0.1f, 26}};
    for (const Case& c : bytes) EXPECT_EQ(DebugSettings::FloatToByte(c.f), c.byte) << c.f;
    EXPECT_EQ(DebugSettings::HexColor({1, 1, 1, 1}), "FFFFFFFF");
    EXPECT_EQ(DebugSettings::HexColor({1, 0, 0.5f, 0}), "FF008000");
    EXPECT_EQ(DebugSettings::HexColor({0, 1, 0, 1}), "00FF00FF");
}

TEST(DebugSettingsFlags, ScaleAndFontSizeFollowTheLargerSide) {
    struct Case {
        int w, h;
        float scale;
        // The expected scale is the larger side over 1024, but at least 1: 1280 gives 1.25 in
        // portrait, while 640 stays at 1. The font is 13 times the scale as a whole number, so
        // 16.25 becomes 16.
        int font;
    } cases[] = {{2048, 1536, 2.0f, 26}, {1024, 768, 1.0f, 13}, {720, 1280, 1.25f, 16}, {640, 480, 1.0f, 13}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(DebugSettings::GuiScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(DebugSettings::GuiFontSize(c.w, c.h), c.font) << c.w << "x" << c.h;
    }
}

TEST(DebugSettingsFlags, StackTracesAreShortenedOnlyWhenTheyHaveTheirMarks) {
    EXPECT_EQ(DebugSettings::ShortenStackTrace(""), "");
    EXPECT_EQ(DebugSettings::ShortenStackTrace("plain text\nno marks"), "plain text\nno marks");
    // The outer call's line goes, the path shrinks to its file name, and the bracket around the
    // location disappears.
    EXPECT_EQ(
        DebugSettings::ShortenStackTrace("Outer:Call ()\nGame.Seed:Open () (at Assets/Game/Seed.cs:12)\n"),
        "Game.Seed:Open ()\nSeed.cs:12");
    // No line break before the mark: whole.
    EXPECT_EQ(DebugSettings::ShortenStackTrace("Seed:Open () (at Seed.cs:12)"),
              "Seed:Open () (at Seed.cs:12)");
}

TEST(DebugSettingsFlags, ProgressOrder) {
    using Tamsel::ProgressKey;
    // The list is static, so it is emptied before the test as well as after it.
    DebugSettings::OnClearProgress();
    DebugSettings::OnAchieveProgress(ProgressKey::FIRST_TUTORIAL_COMPLETE);
    DebugSettings::OnAchieveProgress(ProgressKey::FIRST_GAME_START);
    // Achieving a key twice neither moves it nor adds it again: the tutorial stays at 0 and the
    // game start at 1.
    DebugSettings::OnAchieveProgress(ProgressKey::FIRST_TUTORIAL_COMPLETE);
    EXPECT_EQ(DebugSettings::GetProgressAchieveOrder(ProgressKey::FIRST_GAME_START), 1);
    DebugSettings::OnUndoProgress(ProgressKey::FIRST_TUTORIAL_COMPLETE);
    // Undoing closes the gap, so the game start moves from 1 to 0, and a key not in the list
    // answers -1.
    EXPECT_EQ(DebugSettings::GetProgressAchieveOrder(ProgressKey::FIRST_GAME_START), 0);
    EXPECT_EQ(DebugSettings::GetProgressAchieveOrder(ProgressKey::FIRST_TUTORIAL_COMPLETE), -1);
    DebugSettings::OnClearProgress();
    EXPECT_TRUE(DebugSettings::orderedAchievedProgressList.empty());
}

TEST_F(DebugOverlayTest, ALineShowsWholeFor31SecondsThenFadesOutOverOne) {
    DebugSettings::CustomLog("seed opened", "", 3);
    world.clock().Advance(31.0);
    // The clock only moves when the test advances it, and the text is remade only by Rebuild, so
    // each check needs both in this order.
    settings->Rebuild();
    EXPECT_NE(settings->logText.find("<color=#FFFFFFFF>\xE2\x80\xA2 seed opened</color>"), std::string::npos)
        << settings->logText;
    EXPECT_NE(settings->logBg.find("<color=#000000FF>"), std::string::npos);
    world.clock().Advance(0.5);
    settings->Rebuild();
    // Half of the fade second has passed: alpha 0.5 becomes 128, which is 80 in hex.
    EXPECT_NE(settings->logText.find("<color=#FFFFFF80>"), std::string::npos) << settings->logText;
    world.clock().Advance(0.5);
    settings->Rebuild();
    // At 32 seconds the line is removed from the list, not just drawn with zero alpha.
    EXPECT_TRUE(settings->lines.empty());
    EXPECT_TRUE(settings->logText.empty());
}

TEST_F(DebugOverlayTest, LogLinesAreKeptNewestLastAndAtMostAHundred) {
    for (int i = 0; i < 101; ++i) DebugSettings::CustomLog("line " + std::to_string(i), "", 3);
    ASSERT_EQ(settings->lines.size(), 100u);
    EXPECT_EQ(settings->lines.front().message, "\xE2\x80\xA2 line 1");
    // A warning from the engine's own log joins the same list with its own colour, and the size
    // stays at 100 because another old line makes room.
    engine::Log::Warning("a warning");
    settings->Rebuild();
    EXPECT_EQ(settings->lines.size(), 100u);
    EXPECT_EQ(settings->lines.back().color.b, DebugSettings::logColors[2].b);
    // The newest at the bottom; the text stops growing near its limit.
    const std::string& text = settings->logText;
    EXPECT_NE(text.rfind("a warning"), std::string::npos);
    // A later offset in the text means lower on the panel.
    EXPECT_GT(text.rfind("a warning"), text.rfind("line 100"));
    // The text may run past the limit, but by less than 200 bytes.
    EXPECT_LT(text.size(), DebugSettings::MaxLogText + 200);
}

TEST_F(DebugOverlayTest, ValuesAreListedByCategoryNameAndPostedAgainEachFrame) {
    // A value goes under the category active when it is posted. They are posted as b, a, then
    // none, and must come out as none, a, b.
    DebugSettings::ActiveCategory = "b";
    DebugSettings::DebugVar("speed", "3", {1, 0, 0, 1});
    DebugSettings::ActiveCategory = "a";
    DebugSettings::DebugVar("seeds", "2", {0, 1, 0, 1});
    DebugSettings::ActiveCategory = "";
    DebugSettings::DebugVar("loose", "1", {1, 1, 1, 1});
    DebugSettings::ActiveCategory = "c";
    // Without a colour the value is dropped, and its category c must not appear as an empty
    // heading either.
    DebugSettings::DebugVar("no colour", "0");  // does nothing
    settings->Rebuild();
    const std::string& t = settings->textText;
    EXPECT_EQ(t,
              "\n<color=#FFFFFFFF>[loose] = 1</color>"
              "\n\n[<color=yellow>a</color>]\n<color=#00FF00FF>[seeds] = 2</color>"
              "\n\n[<color=yellow>b</color>]\n<color=#FF0000FF>[speed] = 3</color>");
    // The background holds the same characters under a single black tag, so both texts have the
    // same lines.
    EXPECT_EQ(settings->textBg,
              "<color=#000000FF>\n[loose] = 1\n\n[a]\n[seeds] = 2\n\n[b]\n[speed] = 3</color>");
    // Rebuild consumes the posted values, which is why a second one with nothing posted gives
    // empty text.
    EXPECT_TRUE(settings->categories.empty());
    EXPECT_TRUE(DebugSettings::ActiveCategory.empty());
    settings->Rebuild();
    EXPECT_TRUE(settings->textText.empty());
}

TEST_F(DebugOverlayTest, NothingIsCollectedWhileOff) {
    DebugSettings::isDebugEnabled = false;
    DebugSettings::DebugVar("speed", "3", {1, 0, 0, 1});
    DebugSettings::DrawText("here", {1, 2}, {1, 1, 1, 1});
    EXPECT_TRUE(settings->categories.empty());
    EXPECT_TRUE(settings->screenText.empty());
    settings->Rebuild();
    EXPECT_EQ(DebugSettings::ActiveCategory, "Debug Client");
    // Rebuild sets this name even while debugging is off, and TearDown leaves it alone, so it is
    // cleared here.
    DebugSettings::ActiveCategory.clear();
}

// Panels are kept between frames; a new line or another screen size lays them out again.
TEST_F(DebugOverlayTest, PanelsAreLaidOutAgainWhenTheirTextOrTheScreenChanges) {
    using Tamsel::DebugOverlay;
    DebugSettings::CustomLog("first line", {}, 3);
    settings->Rebuild();
    const int first = DebugOverlay::Draw(720, 1280);
    const DebugOverlay::Extent log = DebugOverlay::LastPanel(DebugOverlay::kLogText);
    ASSERT_GT(log.vertices, 0);
    EXPECT_GE(log.minX, 360.0f - 2.0f);  // the right half, a pixel's shift aside
    EXPECT_LE(log.maxY, 1280.0f);
    // Drawing again with the same text and screen must give the same count.
    EXPECT_EQ(DebugOverlay::Draw(720, 1280), first);

    DebugSettings::CustomLog("a second, longer line that a narrow panel has to wrap", {}, 3);
    settings->Rebuild();
    EXPECT_GT(DebugOverlay::Draw(720, 1280), first);
    const DebugOverlay::Extent wide = DebugOverlay::LastPanel(DebugOverlay::kLogText);

    // Only the width changes here, with no Rebuild, so the new screen size alone has to trigger
    // the layout. The panel's half now starts at 120.
    DebugOverlay::Draw(240, 1280);
    const DebugOverlay::Extent narrow = DebugOverlay::LastPanel(DebugOverlay::kLogText);
    EXPECT_EQ(narrow.vertices, wide.vertices);  // the same glyphs
    EXPECT_GE(narrow.minX, 120.0f - 2.0f);
    EXPECT_LE(narrow.maxX, 240.0f);
    // Y grows downwards and the panel hangs from the bottom, so extra rows push its top to a
    // smaller y.
    EXPECT_LT(narrow.minY, wide.minY) << "wrapped onto more rows";
}

// Lines are laid out one by one and kept: after each change the panel must be exactly what a
// fresh layout of the same text gives, though only the changed lines were laid out again.
TEST_F(DebugOverlayTest, AChangedLineIsLaidOutAloneAndTheRestKeepTheirPlace) {
    using Tamsel::DebugOverlay;
    const std::string open = "<color=#FFFF00FF>", row = "<color=#00FF00FF>[speed] = ";
    // The steps run in order, since each count depends on which lines the frame before left to
    // reuse. The first text has 5 lines with the blank one, and changing the speed from 1 to 2
    // redoes one. The last text has 121 lines but only three different ones: top, blank and
    // bottom.
    struct Step {
        std::string text;
        int laidOut;  // lines laid out again for it
        const char* what;
    } steps[] = {
        {"[Player]\n" + row + "1</color>\n[name] = seed\n\n[x] = 4", 5, "first frame"},
        {"[Player]\n" + row + "2</color>\n[name] = seed\n\n[x] = 4", 1, "one value changed"},
        {"[Player]\n" + row + "2</color>\n[name] = a seed with a name long enough to wrap\n\n[x] = 4", 1,
         "one value wraps onto more rows"},
        {open + "[Player]\n" + row + "2</color>\n[name] = seed\n\n[x] = 4</color>", 5,
         "a tag opened above colours the same bytes below"},
        {"[x] = 4\n" + open + "\n[x] = 4", 3, "the same bytes under another open tag"},
        {"", 0, "empty"},
        {"[top] = 1" + std::string(120, '\n') + "[bottom] = 1", 3, "rows above the top are cut"},
    };
    struct Frame {
        std::vector<engine::Vector3> positions;
        std::vector<engine::Vector4> uvs;
        std::vector<engine::Color> colors;
    };
    // Copies the vertices, so a frame can still be compared after later draws.
    const auto frame = [] {
        const DebugOverlay::Vertices v = DebugOverlay::LastVertices(DebugOverlay::kValueText);
        return Frame{{v.positions.begin(), v.positions.end()},
                     {v.uvs.begin(), v.uvs.end()},
                     {v.colors.begin(), v.colors.end()}};
    };
    std::vector<Frame> kept;
    for (const Step& step : steps) {
        // Set directly, bypassing Rebuild, so the panel gets exactly these bytes.
        settings->textText = step.text;
        DebugOverlay::Draw(240, 1280);  // a narrow panel, so long lines wrap
        EXPECT_EQ(DebugOverlay::LastPanel(DebugOverlay::kValueText).linesLaidOut, step.laidOut) << step.what;
        kept.push_back(frame());
    }
    ASSERT_FALSE(kept.back().positions.empty());
    // The larger side of 1280 gives a 16 pixel font, so the bound is two rows above the bottom
    // edge. The top line, 120 rows up, must leave no vertices.
    for (const engine::Vector3& p : kept.back().positions)
        EXPECT_GT(p.y, 1280.0f - 16.0f * 2) << "only the bottom row";
    for (size_t i = 0; i < std::size(steps); ++i) {
        // Drops the kept lines, so the next Draw has nothing to reuse. Positions are then compared
        // exactly, without tolerance.
        DebugOverlay::Shutdown();
        settings->textText = steps[i].text;
        DebugOverlay::Draw(240, 1280);
        const Frame fresh = frame();
        EXPECT_TRUE(fresh.positions == kept[i].positions) << steps[i].what;
        EXPECT_TRUE(fresh.uvs == kept[i].uvs) << steps[i].what;
        EXPECT_TRUE(fresh.colors == kept[i].colors) << steps[i].what;
    }
    // The wrapped value pushed the lines above it up a row.
    ASSERT_LT(kept[1].positions.size(), kept[2].positions.size());
    EXPECT_LT(kept[2].positions.front().y, kept[1].positions.front().y);
    // A line repeated under an open tag is not drawn in the first one's colour.
    ASSERT_FALSE(kept[4].colors.empty());
    // In the fifth step the same bytes stand first outside the tag and last under it, so a line
    // reused by its bytes alone would make both ends one colour.
    EXPECT_EQ(kept[4].colors.front(), engine::Color::white());
    EXPECT_EQ(kept[4].colors.back(), engine::Color(1, 1, 0, 1));
}

}  // namespace
