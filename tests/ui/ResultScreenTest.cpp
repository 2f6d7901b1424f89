/*
 * Drives the result screen in a stepped test world at three depths: the page sequence with pages
 * that log what is asked of them, the tap waits on their own, and the menu made from its template.
 * The sequence tests compare one shared log, so the order of asking, fading and showing counts as
 * much as which pages appear. A tap is a static flag that outlives a single menu or wait, so tests
 * set or clear it at chosen moments. The stage result and tutorial flag go in before SetIsOpen,
 * which starts the sequence.
 */
#include <string>
#include <vector>

#include "ResultFixture.h"
#include "engine/core/Log.h"
#include "foundation/LocalizableBase.h"
#include "ui/ResultMenu.h"
#include "ui/ResultMenuAnimationEvents.h"
#include "ui/ResultPage.h"
#include "ui/ResultPageLevelValue.h"
#include "ui/ResultPageSpectra.h"
#include "ui/ResultPageWellDone.h"
#include "ui/ResultStageInfo.h"

using namespace result_test;
using engine::SceneObject;
using Tamsel::ResultMenu;
using Tamsel::ResultPage;
using Tamsel::ResultUtility;
using Tamsel::StageResult;

namespace {

// A page that writes what the sequence does with it, and which pages are up when it shows.
class RecordingPage : public ResultPage {
public:
    std::string label;
    char rule = 'b';  // 'b': the base rule (tutorial), 's': always skipped, 'n': never
    // Both pointers lead to vectors owned by the fixture and must be set before the menu asks the
    // page anything, since the hooks dereference them unchecked. As `all` points at the vector
    // itself, pages added later are seen too.
    std::vector<std::string>* log = nullptr;
    std::vector<RecordingPage*>* all = nullptr;

    bool IsSkip() override {
        // Short-circuiting keeps the base rule away from 's' and 'n' pages, so their answer does
        // not depend on the tutorial flag. The entry is logged before the answer is returned,
        // hence ahead of whatever the menu does with it.
        const bool skip = rule == 's' || (rule == 'b' && ResultPage::IsSkip());
        log->push_back("ask " + label + Up());
        return skip;
    }
    engine::Routine MainRoutine() override {
        // Written before the wait, so the entry holds the state at the moment of showing: "show B
        // [B]" means that B was already active and A already off.
        log->push_back("show " + label + Up());
        co_await engine::WaitForSecondsRealtime{0.2f};
    }
    engine::Routine FadeOut() override {
        log->push_back("fade " + label);
        co_await engine::NextFrame{};
    }
    std::string Up() const {
        // Labels come out in the order the pages were built, and "[]" means that none is up. Since
        // activeSelf ignores the parents, a closed root does not hide a page from the log.
        std::string up;
        for (const RecordingPage* p : *all)
            if (p->gameObject().activeSelf()) up += p->label;
        return " [" + up + "]";
    }
};

class ResultSequence : public ResultFixture {
protected:
    ResultMenu* Build(const std::string& rules) {
        SceneObject* root = SceneObject::Create("Result Menu");
        // The root stays inactive while the pages are added, so none of them wakes before its log
        // pointers are set and the menu's page list is complete.
        root->SetActive(false);
        auto* menu = root->AddComponent<ResultMenu>();
        for (size_t i = 0; i < rules.size(); ++i) {
            auto* p = SceneObject::Create(std::string(1, static_cast<char>('A' + i)), root)
                          ->AddComponent<RecordingPage>();
            p->label = std::string(1, static_cast<char>('A' + i));
            p->rule = rules[i];
            p->log = &log;
            p->all = &pages;
            pages.push_back(p);
            menu->m_allPages.push_back(p);
        }
        // As the stage UI root does: active once for the creation step, then closed.
        root->SetActive(true);
        root->SetActive(false);
        return menu;
    }
    std::vector<std::string> log;
    std::vector<RecordingPage*> pages;
};

TEST_F(ResultSequence, ShowsThePagesThatDoNotSkipAndFadesEachWhenTheNextComes) {
    struct Case {
        const char* what;
        std::string rules;
        bool tutorial;
        std::vector<std::string> log;
        std::string lastUp;
    };
    // In the first case B is asked while A is still up; only after its answer does A fade and B
    // show. A page fades only once a later one has agreed to show: with "bsb" A stays through B's
    // refusal and fades after C's answer, and with "nbb" in the tutorial nobody follows, so A is
    // never faded.
    const Case cases[] = {
        {"every page shown, the last one kept",
         "bbb",
         false,
         {"ask A []", "show A [A]", "ask B [A]", "fade A", "show B [B]", "ask C [B]", "fade B", "show C [C]"},
         "C"},
        {"a skipped middle page leaves the page before it up",
         "bsb",
         false,
         {"ask A []", "show A [A]", "ask B [A]", "ask C [A]", "fade A", "show C [C]"},
         "C"},
        {"the tutorial shows only the page that never skips",
         "nbb",
         true,
         {"ask A []", "show A [A]", "ask B [A]", "ask C [A]"},
         "A"},
        {"every page skipped still exits", "sss", false, {"ask A []", "ask B []", "ask C []"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log and the page list belong to the fixture and live across the cases. Uncleared,
        // pages.front() would still point into the destroyed menu of the case before.
        log.clear();
        pages.clear();
        ResultMenu* menu = Build(c.rules);
        menu->m_isTutorial = c.tutorial;
        menu->SetIsOpen(true);
        ASSERT_TRUE(StepUntil([&] { return menu->hasExited(); }, 10.0));
        EXPECT_EQ(log, c.log);
        std::string up;
        for (const RecordingPage* p : pages)
            if (p->gameObject().activeSelf()) up += p->label;
        EXPECT_EQ(up, c.lastUp);
        // The flag goes by position in the list, not by what was shown: C carries it in the last
        // two cases although it was skipped there.
        EXPECT_TRUE(pages.back()->m_isLastPage);
        EXPECT_FALSE(pages.front()->m_isLastPage);
        engine::Object::Destroy(&menu->gameObject());
        world.Step();
    }
}

TEST_F(ResultSequence, ATapLeftFromBeforeTheScreenOpensEndsNoWait) {
    ResultMenu* menu = Build("bb");
    // No step runs between opening and the check, so SetIsOpen itself has to clear the flag; a
    // stale tap would otherwise end the first page's wait.
    ResultUtility::setUITap();
    menu->SetIsOpen(true);
    EXPECT_FALSE(ResultUtility::m_ui_tap);
}

class ResultTaps : public ResultFixture {};

TEST_F(ResultTaps, WaitsEndByTapOrTimeAsTheirRulesSay) {
    struct Case {
        const char* what;
        int kind;       // 0: WaitTap(delay, timeout), 1: WaitSecondsOrTap(min, max)
        float a, b;     // delay/timeout or min/max
        double tapAt;   // seconds after the start (below 0: before the start; none when huge)
        double endsAt;  // expected, within two frames and a half
    };
    // WaitTap counts its timeout from the end of the delay, so 0.25 s and 3 s end at 3.25 s. With
    // a timeout of 0 it is still waiting when the tap comes at 1 s, so zero does not mean an
    // immediate end. WaitSecondsOrTap remembers a tap made at 0.1 s and ends at its 0.5 s minimum.
    const Case cases[] = {
        {"a tap before WaitTap is discarded; the timeout ends it", 0, 0.25f, 3.0f, -1.0, 3.25},
        {"a tap after the delay ends WaitTap", 0, 0.25f, 0.0f, 1.0, 1.0},
        {"a tap during the minimum ends WaitSecondsOrTap at the minimum", 1, 0.5f, 3.0f, 0.1, 0.5},
        {"no tap: WaitSecondsOrTap ends at its maximum", 1, 0.5f, 3.0f, 1e9, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is static, so a tap from the case before would leak into this one.
        ResultUtility::m_ui_tap = false;
        if (c.tapAt < 0) ResultUtility::setUITap();
        const double start = Now();
        // Below zero means still running; the polling condition reads it that way, so no separate
        // flag is needed.
        double ended = -1.0;
        host->StartRoutine(
            Timed(c.kind == 0 ? ResultUtility::WaitTap(c.a, c.b) : ResultUtility::WaitSecondsOrTap(c.a, c.b),
                  &ended));
        bool tapped = c.tapAt < 0;
        ASSERT_TRUE(StepUntil(
            [&] {
                // One tap at most is sent per case. For the tap before the start `tapped` is
                // already true, and 1e9 is never reached within the 10 s limit.
                if (!tapped && Now() - start >= c.tapAt) {
                    ResultUtility::setUITap();
                    tapped = true;
                }
                return ended >= 0.0;
            },
            10.0));
        // The tolerance of 2.5 frames at 60 per second is about 0.042 s, room for the tap and the
        // wait to be noticed on later frames.
        EXPECT_NEAR(ended - start, c.endsAt, 2.5 / 60.0);
    }
}

TEST_F(ResultTaps, TheAbilityPieceEventReachesNoOne) {
    auto* relay = SceneObject::Create("Relay")->AddComponent<Tamsel::ResultMenuAnimationEvents>();
    int spectra = 0;
    relay->m_onEventSpectra = [&](int n) { spectra += n; };
    relay->OnEventAbilityPiece(3);
    EXPECT_EQ(spectra, 0);
    // This second call proves that the callback is connected, without which the zero above would
    // say nothing.
    relay->OnEventSpectra(2);
    EXPECT_EQ(spectra, 2);
}

// The shipped screen: the stage UI root makes it from this template.
class ShippedResultMenu : public ResultFixture {
protected:
    ResultMenu* Open(const StageResult& r, bool tutorial) {
        ResultMenu* m = Make<ResultMenu>("templates/ui/ResultMenu.template.json");
        if (!m) return nullptr;
        // Closed again before the result is filled in, so that SetIsOpen opens the screen with the
        // values already in place.
        m->gameObject().SetActive(false);
        m->m_stageResult = r;
        m->m_isTutorial = tutorial;
        m->SetIsOpen(true);
        return m;
    }
    // Steps until the screen exits or `seconds` pass, noting every page that was shown.
    std::vector<std::string> Follow(ResultMenu* m, double seconds) {
        // A name is added only when it differs from the last one noted, so a page that stays up
        // for many steps is listed once. This relies on one page being up at a time: two active
        // pages would be added in turn on each step.
        std::vector<std::string> shown;
        StepUntil(
            [&] {
                for (const auto& p : m->m_allPages)
                    if (p && p->gameObject().activeSelf() &&
                        (shown.empty() || shown.back() != p->gameObject().name()))
                        shown.push_back(p->gameObject().name());
                return m->hasExited();
            },
            seconds);
        return shown;
    }
};

TEST_F(ShippedResultMenu, TheTutorialShowsTheHeaderAndTheWellDonePageThenExits) {
    // The stage result keeps its defaults, so the achieved body checked at the end comes from the
    // tutorial flag.
    ResultMenu* m = Open(StageResult{}, true);
    ASSERT_TRUE(m);
    EXPECT_EQ(Follow(m, 10.0), std::vector<std::string>{"Well Done Page"});
    EXPECT_TRUE(m->hasExited());
    ASSERT_TRUE(m->m_stageInfo);
    EXPECT_TRUE(m->m_stageInfo->gameObject().activeSelf());
    auto* done = m->m_allPages.front()->gameObject().GetComponent<Tamsel::ResultPageWellDone>();
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->achievedPage->activeSelf());
}

TEST_F(ShippedResultMenu, AGameOverWithoutSpectraSkipsTheSpectraPageAndWaitsOnTheLastPage) {
    StageResult r;
    // The pairs hold the total before the stage and the total after it; the crystal page
    // accordingly ends on "3". The spectra pair is left alone, which is what drops that page from
    // the list.
    r.seed = {0, 2};
    r.pollen = {0, 40};
    r.crystal = {0, 3};
    ResultMenu* m = Open(r, false);
    ASSERT_TRUE(m);
    const std::vector<std::string> shown = Follow(m, 60.0);
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Well Done Page", "Seed Page", "Pollen Page", "Crystal Page"}));
    // The last page's closing wait has no time-out: still up, the screen not left.
    EXPECT_FALSE(m->hasExited());
    auto* crystal = m->m_allPages.back().get();
    EXPECT_TRUE(crystal->gameObject().activeSelf());
    EXPECT_EQ(
        spice_menus::Shown(static_cast<Tamsel::ResultPageLevelValue*>(crystal)->inventoryLocalizable.get()),
        "3");
    ResultUtility::setUITap();
    ASSERT_TRUE(StepUntil([&] { return m->hasExited(); }, 2.0));
    EXPECT_TRUE(crystal->gameObject().activeSelf()) << "the last page stays up";
    // Without a live stage the far body shows.
    auto* done = m->m_allPages.front()->gameObject().GetComponent<Tamsel::ResultPageWellDone>();
    EXPECT_TRUE(done->farPage->activeSelf());
    EXPECT_FALSE(done->nearPage->activeSelf());
}

TEST_F(ShippedResultMenu, TheSpectraPageStopsOnTheStagesSpectraAndATapJumpsThere) {
    StageResult r;
    r.spectra = {4, 6};
    for (bool tap : {false, true}) {
        SCOPED_TRACE(tap ? "tapped" : "played");
        ResultMenu* m = Make<ResultMenu>("templates/ui/ResultMenu.template.json");
        ASSERT_TRUE(m);
        // The page is run directly, without opening the menu, so the cast depends on the spectra
        // page being second in the template. Its result has to be set before MainRoutine starts.
        auto* page = static_cast<Tamsel::ResultPageSpectra*>(m->m_allPages[1].get());
        page->m_stageResult = r;
        page->gameObject().SetActive(true);
        TimedSounds sounds;
        double ended = -1.0;
        page->StartRoutine(Timed(page->MainRoutine(), &ended));
        // Waiting for the count-up state puts the tap inside the animation; an earlier one would
        // not test the jump.
        ASSERT_TRUE(StepUntil([&] { return InState(page->m_animator, "countup"); }, 2.0));
        if (tap) ResultUtility::setUITap();
        ASSERT_TRUE(StepUntil([&] { return page->m_completed; }, 5.0));
        world.Step(2);
        EXPECT_EQ(page->m_animator->speed(), 0.0f);
        // Two spectras gained: the clip stops with two stars lit, whichever way it got there.
        const float t = page->m_animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
        EXPECT_NEAR(t, 2.0f / 5.0f, 0.02f);
        // Played through, the clip sounds once per spectra gained, 6 - 4 = 2. The jump passes over
        // those sounds, yet the closing sound comes once either way.
        EXPECT_EQ(sounds.Count(Tamsel::SoundEffect::ResultSpectraGet), tap ? 0 : 2);
        ASSERT_TRUE(StepUntil([&] { return sounds.Count(Tamsel::SoundEffect::PlayerHitSpectra) == 1; }, 2.0));
        EXPECT_EQ(spice_menus::Shown(page->valueLocalizable.get()), "6");
        ASSERT_TRUE(StepUntil([&] { return ended >= 0.0; }, 6.0)) << "the tap wait times out after 3 s";
        EXPECT_TRUE(InState(page->m_animator, "idle"));
        engine::Object::Destroy(&m->gameObject());
        world.Step();
    }
}

TEST_F(ShippedResultMenu, TheWellDonePageChoosesItsBodyByTheDistance) {
    ResultMenu* m = Make<ResultMenu>("templates/ui/ResultMenu.template.json");
    ASSERT_TRUE(m);
    auto* page = static_cast<Tamsel::ResultPageWellDone*>(m->m_allPages.front().get());
    struct Case {
        float distance;
        const char* body;
        const char* shown;
    };
    // Halves round to the even number: 37.5 gives 38 but 2.5 gives 2. The body is chosen by the
    // unrounded distance, so 99.9 is still near although it reads "100 m". From 100 on, and for a
    // negative distance, the far body shows and its text is not checked.
    const Case cases[] = {{37.5f, "near", "38 m"},  {2.5f, "near", "2 m"}, {0.0f, "near", "0 m"},
                          {99.9f, "near", "100 m"}, {100.0f, "far", ""},   {-1.0f, "far", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        page->ChooseBody(c.distance);
        EXPECT_EQ(page->nearPage->activeSelf(), std::string(c.body) == "near");
        EXPECT_EQ(page->farPage->activeSelf(), std::string(c.body) == "far");
        EXPECT_FALSE(page->achievedPage->activeSelf());
        if (*c.shown) {
            EXPECT_EQ(spice_menus::Shown(page->distanceLocalizable.get()), c.shown);
        }
    }
    page->m_stageResult.spectra = {0, 1};
    // Asking IsSkip also chooses the body. The last case left the far one up, so this call has to
    // switch it off as well as turn the achieved one on.
    EXPECT_FALSE(page->IsSkip());
    EXPECT_TRUE(page->achievedPage->activeSelf());
    EXPECT_FALSE(page->farPage->activeSelf());
}

}  // namespace
