/*
 * Checks ShowCredits::Unquote on a table of small cells and then on the shipped credits, so a
 * change to the function or to the text shows up here.
 */
#include <gtest/gtest.h>

#include "engine/data/Assets.h"
#include "engine/data/TextAsset.h"
#include "ui/ShowCredits.h"

namespace {

TEST(Credits, TheQuotedCellLosesItsQuotesAndDoubledQuotesBecomeSingle) {
    struct Case {
        const char* cell;
        const char* shown;
    };
    // A lone quote goes wherever it stands, as around two; a doubled one leaves a single quote, as
    // around Leaf. Line ends stay as they are, \r\n included.
    const Case cases[] = {
        {"\"Tamsel\nby us\"\n", "Tamsel\nby us\n"},
        {"\"Tamsel\r\nby us\"\r\n", "Tamsel\r\nby us\r\n"},
        {"\"Music: \"\"Leaf\"\" waltz\nArt\"", "Music: \"Leaf\" waltz\nArt"},
        {"\"one\n\"two\"\nthree\"", "one\ntwo\nthree"},
        {"no quotes at all", "no quotes at all"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Tamsel::ShowCredits::Unquote(c.cell), c.shown) << c.cell;
}

TEST(Credits, TheShippedCreditsAreAPlainTextAsset) {
    auto credits = engine::Assets::Load<engine::TextAsset>("texts/Credits.txt");
    ASSERT_TRUE(credits);
    const std::string shown = Tamsel::ShowCredits::Unquote(credits->text());
    EXPECT_NE(shown.find("Tamsel"), std::string::npos);
    EXPECT_EQ(shown.find("\"\""), std::string::npos);
    EXPECT_NE(shown.front(), '"');
}

}  // namespace
