/*
 * Checks which analytics reports a stage sends at its start, on a win and on a timeout, and in
 * what order. StartStage prepares the settings, the selected stage, the player's consent and a
 * variation before the mode exists, since the start reports go out as the mode comes up. Reports
 * then turns the pending queue into short text lines. The end-of-stage tests note the queue's
 * length first, trigger the ending, and compare only what was added after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "SpineFixture.h"
#include "data/GameSettings.h"
#include "data/Preferences.h"
#include "data/SaveState.h"
#include "data/ServicesSettings.h"
#include "data/StageProfile.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AnalyticsService.h"
#include "game/LevelGameMode.h"
#include "game/LevelGameModeVariation.h"
#include "world/SpectraBehaviour.h"

using Tamsel::GameMode;
using Tamsel::LevelGameMode;

namespace {

// A level stage with consent stored and a collector set (never reached: nothing pumps), so
// every report of the stage is queued and can be read back in order.
class StageAnalytics : public spine_test::SpineTest {
protected:
    LevelGameMode* StartStage() {
        registry->servicesSettings = std::make_shared<Tamsel::ServicesSettings>();
        registry->servicesSettings->analyticsUrl = "http://127.0.0.1:9/collect";
        registry->gameSettings->engineAnalytics = true;
        profile = std::make_shared<Tamsel::StageProfile>();
        profile->levelID = Tamsel::IntHash(0x77);
        // The profile sits at index 1 behind an empty one, and reports count from one, so it
        // appears as Stage002 and Stage2. In the same way the first variation becomes Variation001
        // and character id 2 becomes Character003.
        registry->levelStageProfiles = {std::make_shared<Tamsel::StageProfile>(), profile};
        // The selection is static and outlives the mode, so TearDown has to put it back to its
        // default.
        GameMode::selection.stageProfile = profile;
        Tamsel::Preferences::Load();
        Tamsel::Preferences::main()->analyticsPermission = true;
        Tamsel::Preferences::main()->selectedCharacterId = 2;
        // Stored as well as set in memory, so consent and character survive if the preferences are
        // loaded again.
        Tamsel::Preferences::Save(true);
        if (!Tamsel::SaveState::main()) Tamsel::SaveState::Load();
        auto* variation =
            engine::SceneObject::Create("Variation")->AddComponent<Tamsel::LevelGameModeVariation>();
        LevelGameMode* mode = CreateMode<LevelGameMode>(
            "Mode", [&](LevelGameMode& m) { m.variations.emplace_back(variation); });
        world.Step();
        return mode;
    }
    void TearDown() override {
        GameMode::selection = GameMode::GameSelection();
        SpineTest::TearDown();
    }
    // Each line is the kind followed by the names, and custom reports add their values as JSON.
    // Parsing with ordered_json keeps the keys in the order they were sent, which the prefix
    // checks depend on.
    static std::vector<std::string> Reports() {
        std::vector<std::string> out;
        // Reading must leave the queue in place: the tests call this repeatedly and cut off the
        // earlier reports by count.
        for (const std::string& text : engine::AnalyticsService::Get().Pending(1000)) {
            const nlohmann::ordered_json e = nlohmann::ordered_json::parse(text);
            std::string line = e["kind"].get<std::string>();
            for (const auto& n : e["names"]) line += " " + n.get<std::string>();
            if (e["kind"] == "custom") line += " " + e["values"].dump();
            out.push_back(line);
        }
        return out;
    }
    std::shared_ptr<Tamsel::StageProfile> profile;
};

TEST_F(StageAnalytics, AStageStartsAndIsWonInTheReportOrder) {
    LevelGameMode* mode = StartStage();
    ASSERT_TRUE(GameMode::analyticsStarted()) << "a run that opens a stage starts analytics there";
    const std::vector<std::string> start = Reports();
    ASSERT_GE(start.size(), 3u);
    EXPECT_EQ(start[0], "progression start Stage002 Variation001");
    EXPECT_EQ(start[1], "design CharacterUse:Character003");
    EXPECT_EQ(start[2], R"(custom StageStart {"Stage2_Var1":1,"Character3":1})");

    // Set by hand so that the amounts in the StageComplete report are known: 12 pollen and no
    // crystals.
    mode->pollenCollected = 12;
    mode->crystalCollected = 0;
    const size_t before = Reports().size();
    mode->OnCollectSpectra(engine::SceneObject::Create("Spectra")->AddComponent<Tamsel::SpectraBehaviour>());
    std::vector<std::string> end = Reports();
    end.erase(end.begin(), end.begin() + static_cast<std::ptrdiff_t>(before));
    // The victory's own progress keys come first (they are reported as they are achieved).
    auto first = std::find(end.begin(), end.end(), "progression complete Stage002 Variation001");
    ASSERT_NE(first, end.end());
    std::vector<std::string> order(first, end.end());
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[1], "resource source Crystal StageReward StageReward");
    EXPECT_EQ(order[2], "resource source Seed StageReward StageReward");
    // An index is needed from here on, because a level-up puts one more report in the middle and
    // shifts what follows.
    size_t i = 3;
    const int spectra = Tamsel::SaveState::main()->inventory.spectra;
    // The win has just added one spectra to the inventory, so comparing the level at the present
    // total with the level at one less tells whether this win crossed a boundary. The total comes
    // from the save state, so either outcome is possible and the test follows both.
    const bool levelUp = registry->gameSettings->CalculateSpectraLevel(spectra).level !=
                         registry->gameSettings->CalculateSpectraLevel(spectra - 1).level;
    if (levelUp) {
        EXPECT_TRUE(order[i++].starts_with("design PlayerLevel:Level"));
    }
    ASSERT_LT(i, order.size());
    EXPECT_TRUE(
        order[i].starts_with(R"(custom StageComplete {"seedAmount":0,"crystalAmount":0,"pollenAmount":12,)"))
        << order[i];
    // The values between the known start and this ending are left unchecked; only the amounts and
    // the closing stage and character keys are fixed.
    EXPECT_NE(order[i].find(R"("Stage2_Var1":1,"Character3":1})"), std::string::npos);
    if (levelUp) {
        // A level-up also adds a custom report of its own, which has to come last, after
        // StageComplete.
        EXPECT_TRUE(order.back().starts_with(R"(custom PLAYER_LEVEL {"PlayerLevel":)"));
    }
}

TEST_F(StageAnalytics, ATimeoutReportsTheFailAndHowTimeRanOut) {
    LevelGameMode* mode = StartStage();
    // This flag decides the timeUpType in the timeout report: with a checkpoint collected it must
    // read Checkpoint.
    mode->collectedCheckPoint = true;
    mode->pollenCollected = 5;
    const size_t before = Reports().size();
    mode->OnGameOver();
    std::vector<std::string> end = Reports();
    end.erase(end.begin(), end.begin() + static_cast<std::ptrdiff_t>(before));
    auto first = std::find(end.begin(), end.end(), "progression fail Stage002 Variation001");
    ASSERT_NE(first, end.end());
    const std::vector<std::string> order(first, end.end());
    // Exact here, unlike the win: from the fail report on there are the fail, two resource reports
    // and the timeout, with no level-up to allow for.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[1], "resource source Crystal StageReward StageReward");
    EXPECT_EQ(order[2], "resource source Seed StageReward StageReward");
    EXPECT_TRUE(order[3].starts_with(R"(custom StageTimeout {"timeUpType":"Checkpoint","seedAmount":0,)"))
        << order[3];
}

}  // namespace
