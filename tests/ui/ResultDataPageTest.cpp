/*
 * Checks the result page that shows seed, pollen and spectra together, each in its own panel. The
 * page's main routine counts the panels one after another, shows a banner for a level-up, and ends
 * with a wait for a tap. The tests step the world and note when each change appears, then compare
 * the gaps between those times. The spectra panel also reads the stage's own count from the global
 * level mode, which the fixture provides and the tests set before the routine starts.
 */
#include <string>
#include <vector>

#include "ResultFixture.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Image.h"
#include "game/LevelGameMode.h"
#include "ui/ResultDataCurrency.h"
#include "ui/ResultDataSpectra.h"
#include "ui/ResultDataSpectraIcon.h"
#include "ui/ResultPageData.h"

using namespace result_test;
using engine::SceneObject;
using Tamsel::ResultPageData;
using Tamsel::ResultUtility;
using Tamsel::SoundEffect;
using Tamsel::StageResult;

namespace {

class ResultDataPage : public ResultFixture {
protected:
    // The object is switched off before the component is added, since the mode is needed here only
    // as a holder of the stage's spectra count.
    ResultDataPage() {
        SceneObject* o = SceneObject::Create("Stage Mode");
        o->SetActive(false);
        mode = o->AddComponent<Tamsel::LevelGameMode>();
        Tamsel::LevelGameMode::main = mode;
    }
    // The global would otherwise outlive the test. This body runs before the base fixture is torn
    // down, so the world still exists at that point.
    ~ResultDataPage() override { Tamsel::LevelGameMode::main = {}; }

    // Unlike a page that is merely opened, this one is already running on return: level tables,
    // the stage's spectra count and any sound listener must be set up before the call.
    ResultPageData* Page(const StageResult& r) {
        ResultPageData* p = Make<ResultPageData>("templates/ui/ResultPageData.template.json");
        if (!p) return nullptr;
        p->m_stageResult = r;
        ended = -1.0;
        p->StartRoutine(Timed(p->MainRoutine(), &ended));
        return p;
    }
    static std::string Total(const engine::Ref<Tamsel::ResultData>& d) {
        return spice_menus::Shown(d->totalValueLocalizable.get());
    }
    // One entry for each icon of the row, in order; an icon counts as lit when its front image is
    // active.
    static std::vector<bool> Lit(const Tamsel::ResultDataSpectra& s) {
        std::vector<bool> lit;
        for (const auto& icon : s.icons) lit.push_back(icon->iconFront->gameObject().activeSelf());
        return lit;
    }
    engine::Ref<Tamsel::LevelGameMode> mode;
    double ended = -1.0;
};

TEST_F(ResultDataPage, PanelsCountInTurnAQuarterSecondApartWithOneTapWaitAtTheEnd) {
    // Going from 0 to 3 seeds crosses the threshold at 2 once and stays below the next at 102.
    // Pollen stays under its first threshold, so one level-up is expected in the whole run.
    settings->seed->experience = {2, 100};
    // One of the three spectra is new (6 - 5), which leaves 3 - 1 = 2 lit from the start and makes
    // index 2 the icon to watch.
    mode->levelSpectraCollected = 3;
    StageResult r;
    r.seed = {0, 3};
    r.pollen = {0, 20};
    r.spectra = {5, 6};
    TimedSounds sounds;
    ResultPageData* page = Page(r);
    ASSERT_TRUE(page);
    auto* spectra = static_cast<Tamsel::ResultDataSpectra*>(page->m_datas[2].get());
    // The panels found their texts by their children's names.
    ASSERT_TRUE(page->m_datas[0]->totalValueLocalizable);
    ASSERT_TRUE(spectra->levelUpLocalizable);
    EXPECT_FALSE(spectra->levelUpLocalizable->gameObject().activeSelf());
    // Set up at once: the stage's two spectras held before are lit, the new one not yet.
    EXPECT_EQ(Lit(*spectra), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(Total(page->m_datas[0]), "0");
    EXPECT_EQ(Total(page->m_datas[2]), "5");

    // -1 stands for not seen yet. Each time is taken once, in the first step where its condition
    // holds, so later steps cannot move it.
    double seedDone = -1, pollenStart = -1, pollenDone = -1, spectraLit = -1, countDone = -1;
    bool sawLevelUp = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            const double now = Now();
            if (seedDone < 0 && Total(page->m_datas[0]) == "3") seedDone = now;
            if (pollenStart < 0 && Total(page->m_datas[1]) != "0") {
                pollenStart = now;
                EXPECT_GE(seedDone, 0.0) << "the pollen panel waits for the seed panel";
            }
            if (pollenDone < 0 && Total(page->m_datas[1]) == "20") pollenDone = now;
            if (spectraLit < 0 && Lit(*spectra)[2]) {
                spectraLit = now;
                EXPECT_GE(pollenDone, 0.0) << "the spectra panel waits for the pollen panel";
            }
            // The icon's animation has to finish before the closing wait begins, so the length of
            // that wait, 3.75 s in all, is measured from here.
            if (countDone < 0 && spectraLit >= 0 && !spectra->icons[2]->isAnimated()) countDone = now;
            // Kept once true, because the banner is gone again by the time the routine ends.
            sawLevelUp = sawLevelUp || InState(page->m_animator, "lvup");
            return ended >= 0.0;
        },
        30.0));
    // Both ends of the gap are seen only on whole steps, so about 0.04 s of slack is allowed.
    EXPECT_NEAR(pollenStart - seedDone, 0.25, 2.5 / 60.0);
    EXPECT_NEAR(spectraLit - pollenDone, 0.25, 2.5 / 60.0);
    EXPECT_TRUE(sawLevelUp) << "the seed's level-up shows the page's banner";
    EXPECT_EQ(page->m_animator->GetInteger("LevelUpCurrency"), -1);
    EXPECT_EQ(sounds.Count(SoundEffect::ResultLevelUp), 1);
    EXPECT_EQ(sounds.Count(SoundEffect::PlayerHitSpectra), 1);
    EXPECT_EQ(Total(page->m_datas[2]), "6");
    // Not the last page: the tap wait ends after its 0.25 s delay and 3 s.
    EXPECT_NEAR(ended - countDone, 0.25 + 0.25 + 3.0 + 0.25, 0.2);
    EXPECT_TRUE(InState(page->m_animator, "idle"));
}

TEST_F(ResultDataPage, AsTheLastPageItWaitsForTheTapWithoutATimeOut) {
    StageResult r;
    ResultPageData* page = Make<ResultPageData>("templates/ui/ResultPageData.template.json");
    ASSERT_TRUE(page);
    // Must be set before the routine starts, which is why this test does not use the fixture's
    // Page.
    page->m_isLastPage = true;
    page->m_stageResult = r;
    page->StartRoutine(Timed(page->MainRoutine(), &ended));
    // Twelve seconds is well beyond the wait after which an ordinary page goes on by itself.
    world.StepSeconds(12.0);
    EXPECT_LT(ended, 0.0);
    ResultUtility::setUITap();
    ASSERT_TRUE(StepUntil([&] { return ended >= 0.0; }, 2.0));
}

TEST_F(ResultDataPage, SpectraIconsOutsideTheRowAreNotShownButStillCounted) {
    // More spectras than icons, and a stage count below the gain (no negative index).
    for (int collected : {7, 0}) {
        SCOPED_TRACE(collected);
        // With 7 collected and 2 gained, five were held before and fill the row; the new ones fall
        // on indexes 5 and 6, past its end. With 0 the difference is -2, so lighting starts at
        // index 0 instead.
        mode->levelSpectraCollected = collected;
        StageResult r;
        r.spectra = {0, 2};
        ResultPageData* page = Page(r);
        ASSERT_TRUE(page);
        auto* spectra = static_cast<Tamsel::ResultDataSpectra*>(page->m_datas[2].get());
        ASSERT_TRUE(StepUntil([&] { return Total(page->m_datas[2]) == "2"; }, 20.0));
        const std::vector<bool> lit = Lit(*spectra);
        if (collected == 7) {
            EXPECT_EQ(lit, (std::vector<bool>(5, true))) << "the five held before; the new ones past the row";
        } else {
            EXPECT_EQ(lit, (std::vector<bool>{true, true, false, false, false}));
        }
        engine::Object::Destroy(&page->gameObject());
        world.Step();
    }
}

TEST_F(ResultDataPage, APageAnimatorWithoutLevelUpCurrencyIsNotWaitedFor) {
    settings->pollen->experience = {5, 5};
    ResultPageData* page = Make<ResultPageData>("templates/ui/ResultPageData.template.json");
    ASSERT_TRUE(page);
    // This controller belongs to another page and lacks the parameter, so a panel that waited for
    // the banner would never finish.
    page->m_animator->SetRuntimeAnimatorController(
        engine::Assets::Load<engine::AnimatorController>("animations/ui/result/LevelPage.controller.json"));
    ASSERT_FALSE(page->m_animator->HasParameter("LevelUpCurrency"));
    Tamsel::ResultData* pollen = page->m_datas[1].get();
    // The panel is driven alone, without the page's main routine, so its page and tally are given
    // by hand before Setup, and Setup comes before Countup. 12 pollen crosses the thresholds at 5
    // and 10.
    pollen->parentPage = page;
    pollen->stageResult.pollen = {0, 12};
    pollen->Setup();
    page->StartRoutine(Timed(pollen->Countup(), &ended));
    ASSERT_TRUE(StepUntil([&] { return ended >= 0.0; }, 10.0)) << "two level-ups, no banner to wait for";
    EXPECT_EQ(Total(page->m_datas[1]), "12");
}

}  // namespace
