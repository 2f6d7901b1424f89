/*
 * Plays the spice bag menu from its template and checks the counts, bars, sounds and timing of
 * fragments flying to a board. A test hands over a list of rewards, then steps the world until a
 * launch, a landing or the closing. Launches lower m_pendingFragmentsFly, while landings raise
 * m_currentFragmentsLeft, which counts up despite its name. The menu destroys itself when done, so
 * the fixture holds it by engine::Ref and an empty reference means closed.
 */
#include <cmath>

#include "SpiceMenusFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/ResultRewardAbilityNode.h"
#include "ui/SpiceBagMenu.h"

using namespace spice_menus;
using Tamsel::ShopItem;
using Tamsel::SoundEffect;
using Tamsel::SpiceBagMenu;

namespace {

constexpr const char* kTemplate = "templates/ui/SpiceBagMenu.template.json";

class SpiceBagMenuTest : public ::testing::Test {
protected:
    // The frame time is a parameter so that a derived fixture can step more finely than 60 frames
    // a second.
    explicit SpiceBagMenuTest(double frameTime = 1.0 / 60.0) : world(frameTime) {}

    SpiceBagMenu* OpenWith(std::vector<ShopItem::SpiceBagReward> rewards, bool results = false) {
        SpiceBagMenu* m = Open<SpiceBagMenu>(kTemplate);
        if (!m) return nullptr;
        // The list and the results flag are set before the world steps, so the menu finds them
        // when it starts to play. A second call replaces the reference that the helpers follow.
        m->SetRewardList(std::move(rewards));
        m->showSpiceResults = results;
        menu = m;
        return m;
    }
    // Steps until the condition holds (true) or the time runs out (false).
    template <class F>
    bool StepUntil(F done, double seconds = 20.0) {
        // Measured in unscaled time. The condition is tested before the first step and once more
        // after the last, so one that already holds costs no frame.
        const double end = engine::Time::unscaledTimeAsDouble() + seconds;
        while (!done()) {
            if (engine::Time::unscaledTimeAsDouble() > end) return false;
            world.Step();
        }
        return true;
    }
    // True once at least one fragment of the current reward has left; false when the menu is gone.
    bool launched() const { return menu && menu->m_pendingFragmentsFly < menu->m_reward.spiceFragments; }

    testing_support::TestWorld world;
    engine::Ref<SpiceBagMenu> menu;
};

TEST_F(SpiceBagMenuTest, FragmentsFillTheBarAndCompleteASpice) {
    SoundLog sounds;
    // Seven earlier fragments at five per spice make one usable spice and two left over, so the
    // bar starts at 2 / 5 = 0.4. The four new ones bring the total to 8, 9, 10 and 11: the third
    // completes the second spice and empties the bar, and the fourth starts it again at 0.2.
    ASSERT_TRUE(OpenWith({Reward(7, 4, 5)}));
    world.Step();
    Tamsel::ResultRewardAbilityNode* board = menu->firstBoard.get();
    ASSERT_TRUE(board);
    EXPECT_EQ(Shown(board->curValueLocalizable.get()), "2");
    EXPECT_EQ(Shown(board->maxValueLocalizable.get()), "/ 5");
    EXPECT_EQ(Shown(board->usableCountLocalizable.get()), "1");
    EXPECT_FLOAT_EQ(board->progressSlider->value(), 0.4f);

    // Each landing as the board shows it: fragments, usable spices, bar, and the sound asked for.
    struct Step {
        std::string count, usable;
        float bar;
        bool completed;
    };
    std::vector<Step> seen;
    int landed = 0;
    ASSERT_TRUE(StepUntil([&] {
        // A row is recorded only when the count has changed since the last step. Two landings in
        // one frame would leave a single row, which the size check afterwards would catch.
        if (menu->m_currentFragmentsLeft != landed) {
            landed = menu->m_currentFragmentsLeft;
            seen.push_back({Shown(board->curValueLocalizable.get()),
                            Shown(board->usableCountLocalizable.get()), board->progressSlider->value(),
                            sounds.heard.back() == menu->getSpiceSFX});
        }
        return landed == 4;
    }));
    ASSERT_EQ(seen.size(), 4u) << "one landing per frame at most here";
    const Step want[] = {
        {"3", "1", 0.6f, false}, {"4", "1", 0.8f, false}, {"0", "2", 0.0f, true}, {"1", "2", 0.2f, false}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[i].count, want[i].count) << i;
        EXPECT_EQ(seen[i].usable, want[i].usable) << i;
        EXPECT_NEAR(seen[i].bar, want[i].bar, 1e-5f) << i;
        EXPECT_EQ(seen[i].completed, want[i].completed) << i;
    }
    EXPECT_EQ(sounds.Count(menu->getSpiceSFX), 1);
    // The completing landing asks for the spice sound instead of the piece sound, so four landings
    // give three of these and one of the other.
    EXPECT_EQ(sounds.Count(SoundEffect::ResultAbilityPieceGet), 3);

    // Without a results row the menu closes after the 5 s wait that follows the last landing.
    world.StepSeconds(4.8);
    EXPECT_TRUE(menu) << "still in the 5 s wait";
    world.StepSeconds(1.0);
    EXPECT_FALSE(menu);
}

class SpiceBagIntervalTest : public SpiceBagMenuTest {
protected:
    // Frames of 1 ms are needed because the first shrink is only 0.1 s to 0.099 s, far less than a
    // frame at 60 per second.
    SpiceBagIntervalTest() : SpiceBagMenuTest(0.001) {}
};

TEST_F(SpiceBagIntervalTest, TheLaunchIntervalShrinksAfterEveryTenthFragment) {
    // With 100 fragments needed, the 25 never complete a spice that could disturb the rhythm.
    ASSERT_TRUE(OpenWith({Reward(0, 25, 100)}));
    world.Step();
    std::vector<float> interval;
    std::vector<double> at;
    int pending = menu->m_pendingFragmentsFly;
    ASSERT_EQ(pending, 25);
    ASSERT_TRUE(StepUntil([&] {
        if (menu->m_pendingFragmentsFly != pending) {
            pending = menu->m_pendingFragmentsFly;
            // Read in the step that saw the launch, so entry i is the wait before launch i + 1.
            // The gap check below pairs the two accordingly.
            interval.push_back(menu->currentSpawnInterval());
            at.push_back(engine::Time::unscaledTimeAsDouble());
        }
        return pending == 0;
    }));
    ASSERT_EQ(interval.size(), 25u);
    for (int i = 0; i < 25; ++i) {
        // Counting from zero, fragment 0 sees no shrink, 1 to 10 see one, 11 to 20 two and 21 to
        // 24 three: 0.1, 0.099, 0.09801 and about 0.09703 s.
        const int shrinks = i == 0 ? 0 : (i - 1) / 10 + 1;
        EXPECT_NEAR(interval[i], 0.1f * std::pow(0.99f, static_cast<float>(shrinks)), 1e-6f)
            << "fragment " << i;
    }
    // The waits are the intervals, to the frame.
    for (int i = 1; i < 25; ++i) {
        const double gap = at[i] - at[i - 1];
        EXPECT_GE(gap, interval[i - 1] - 1e-4) << i;
        // A wait can end only on a frame, so the gap may exceed the interval by one frame of 1 ms;
        // the other half frame is slack.
        EXPECT_LT(gap, interval[i - 1] + 0.0015) << i;
    }
}

TEST_F(SpiceBagMenuTest, ASkipLandsEveryFlightAtOnceAndTheNextWaitNeedsItsOwn) {
    ASSERT_TRUE(OpenWith({Reward(0, 20, 4)}));
    // Five launches in, some fragments are still in the air and others have not left, so the skip
    // has to deal with both kinds.
    ASSERT_TRUE(StepUntil([&] { return menu->m_reward.spiceFragments - menu->m_pendingFragmentsFly >= 5; }));
    ASSERT_GT(menu->flyingCount(), 0);
    menu->Skip();
    world.Step();
    EXPECT_EQ(menu->m_currentFragmentsLeft, 20) << "the rest counted, the flights landed";
    EXPECT_EQ(menu->flyingCount(), 0);
    EXPECT_EQ(menu->m_currentSpiceAmount, 5);
    world.Step();
    EXPECT_FALSE(menu->m_skip) << "cleared for the 5 s wait";
    EXPECT_TRUE(menu->nextButton->gameObject().activeSelf()) << "which can be skipped";
    world.StepSeconds(3.0);
    ASSERT_TRUE(menu);
    // Only about 3 of the 5 seconds have passed, so a closing within the next half second is the
    // work of this skip and not of the timer.
    menu->Skip();
    world.StepSeconds(0.5);
    EXPECT_FALSE(menu) << "closed right after its own skip";
}

TEST_F(SpiceBagMenuTest, SkipToResultsFillsTheRowWithoutSlides) {
    SoundLog sounds;
    ASSERT_TRUE(OpenWith({Reward(0, 6, 4), Reward(1, 3, 2), Reward(2, 5, 3)}, true));
    ASSERT_TRUE(StepUntil([&] { return launched(); }));
    menu->SkipToResults();
    ASSERT_TRUE(StepUntil([&] { return sounds.Count(menu->endBoardSFX) > 0; }));
    // The field holds the number of spices set up so far, so three rewards end at 3.
    EXPECT_EQ(menu->m_currentResultIconidx, 3) << "every spice set up";
    ASSERT_TRUE(StepUntil([&] { return menu->resultsView->anchoredPosition.x == 0.0f; }));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(menu->resultsIcons[i]->gameObject().activeSelf()) << i;
    EXPECT_FALSE(menu->resultsIcons[3]->gameObject().activeSelf());
    for (SoundEffect slide : menu->moveBoardRaritySFX) EXPECT_EQ(sounds.Count(slide), 0) << "no board slid";
    EXPECT_EQ(sounds.Count(menu->endBoardSFX), 1);
    EXPECT_FALSE(menu->IsSkippingToEnd());

    // The row waits for a tap; a result icon shows its spice meanwhile.
    world.StepSeconds(2.0);
    ASSERT_TRUE(menu);
    menu->OnSelectSpiceIcon(1);
    EXPECT_TRUE(menu->selectIcon->gameObject().activeSelf());
    menu->OnSelectSpiceIcon(7);  // outside the list: nothing
    menu->Skip();
    world.StepSeconds(0.5);
    EXPECT_FALSE(menu);
}

TEST_F(SpiceBagMenuTest, AFirstTimeSpiceShowsTheBonusBoardFirst) {
    ASSERT_TRUE(OpenWith({Reward(0, 2, 5, 1)}));
    float bonusAlpha = 0.0f;
    ASSERT_TRUE(StepUntil([&] {
        // The highest alpha is kept, because the board may have faded again by the time the first
        // fragment flies.
        bonusAlpha = std::max(bonusAlpha, menu->bonusCanvasGroup->alpha);
        return launched();
    }));
    EXPECT_FLOAT_EQ(bonusAlpha, 1.0f) << "shown whole before the first fragment";
    // The bonus spice is counted before a fragment has landed. Two of five fragments complete
    // nothing, so the usable count stays at this one and the remainder is still 2.
    EXPECT_EQ(menu->m_currentSpiceAmount, 1);
    ASSERT_TRUE(StepUntil([&] { return menu->m_currentFragmentsLeft == 2; }));
    EXPECT_EQ(Shown(menu->firstBoard->usableCountLocalizable.get()), "1")
        << "one more than 2 fragments of 5 give";
    EXPECT_EQ(Shown(menu->firstBoard->curValueLocalizable.get()), "2");
}

TEST_F(SpiceBagMenuTest, BoardsSlideBetweenRewardsButNeverForOne) {
    SoundLog sounds;
    ASSERT_TRUE(OpenWith({Reward(0, 2, 4)}));
    // Copied because the sounds are counted after the menu has gone.
    const std::vector<SoundEffect> slides = menu->moveBoardRaritySFX;
    ASSERT_FALSE(slides.empty());
    ASSERT_TRUE(StepUntil([&] { return !menu; }));
    for (SoundEffect slide : slides) EXPECT_EQ(sounds.Count(slide), 0);

    // A fresh log starts its counts at zero for the second menu.
    SoundLog twoSounds;
    SpiceBagMenu* two = OpenWith({Reward(0, 1, 4), Reward(0, 1, 4)});
    ASSERT_TRUE(two);
    ASSERT_TRUE(StepUntil([&] { return menu->m_currentResultIconidx == 2; }));
    EXPECT_EQ(twoSounds.Count(menu->moveBoardRaritySFX[0]), 1) << "the Normal rarity's slide";
    EXPECT_EQ(menu->m_currentBoard.get(), menu->secondBoard.get());
    ASSERT_TRUE(StepUntil([&] { return menu->secondBoard->rectTrans()->anchoredPosition.x == 0.0f; }));
    EXPECT_FLOAT_EQ(menu->firstBoard->rectTrans()->anchoredPosition.x, menu->m_boardWidth) << "parked";
}

TEST_F(SpiceBagMenuTest, NothingToShowClosesAtOnce) {
    ASSERT_TRUE(OpenWith({}));
    world.Step(2);
    EXPECT_FALSE(menu) << "an empty list";

    SpiceBagMenu* unset = Open<SpiceBagMenu>(kTemplate);  // never given a list, no debug bag
    ASSERT_TRUE(unset);
    // Assigned by hand, since OpenWith would have set a list.
    menu = unset;
    world.Step(2);
    EXPECT_FALSE(menu);
}

TEST_F(SpiceBagMenuTest, ARewardWithoutABagHidesTheBagHeader) {
    // Reward leaves the parent bag unset, and that hides the header. The spice still counts: 3 + 2
    // = 5 fragments at four per spice give one.
    ASSERT_TRUE(OpenWith({Reward(3, 2, 4)}));
    world.Step();
    EXPECT_FLOAT_EQ(menu->topCanvasGroup->alpha, 0.0f);
    ASSERT_TRUE(StepUntil([&] { return menu->m_currentFragmentsLeft == 2; }));
    EXPECT_EQ(Shown(menu->firstBoard->usableCountLocalizable.get()), "1");

    auto bag = engine::Assets::Load<Tamsel::ShopItemSpiceBag>("spicebags/SmallSpiceBag.asset.json");
    ASSERT_TRUE(bag);
    ShopItem::SpiceBagReward fromBag = Reward(0, 1, 4);
    fromBag.parentBag = bag.get();
    SpiceBagMenu* withBag = OpenWith({fromBag});
    world.Step();
    EXPECT_FLOAT_EQ(withBag->topCanvasGroup->alpha, 1.0f);
    // The header shows the whole bag's amount, not the single fragment of this reward.
    EXPECT_EQ(Shown(withBag->localizableFragmentsAmount.get()),
              std::to_string(bag->TotalSpiceAmount()) + " fragments");
    EXPECT_TRUE(withBag->bagIcon->sprite) << "a bag without a picture keeps the template's";
}

TEST_F(SpiceBagMenuTest, SkinsHeadersAndOrder) {
    SpiceBagMenu* m = OpenWith({Reward(0, 1, 4)});
    ASSERT_TRUE(m);
    m->SwitchSkin(2);
    m->SwitchHeader(1);
    m->SetSortingOrder(41);
    EXPECT_FALSE(m->skins[0]->gameObject().activeSelf());
    EXPECT_TRUE(m->skins[2]->gameObject().activeSelf());
    EXPECT_FALSE(m->headers[0]->gameObject().activeSelf());
    EXPECT_TRUE(m->headers[1]->gameObject().activeSelf());
    EXPECT_EQ(m->mainAnimator->GetInteger("Skin"), 2);
    EXPECT_EQ(m->sortingOrder(), 41);
    bool completed = false;
    // The callback also runs when the menu is destroyed before playing to its end. It writes to a
    // local, so the menu has to be gone before the test returns.
    m->onCompleted = [&] { completed = true; };
    engine::Object::Destroy(&m->gameObject());
    world.Step();
    EXPECT_TRUE(completed);
}

}  // namespace
