/*
 * Checks how stage profiles turn scene paths into master and edit forms, decide whether a stage is
 * unlocked, add up seeds and find scenes or profiles. The path and unlock tests are tables run row
 * by row against plain values. The lookup tests build profiles of three numbered scenes, and the
 * one that searches the global asset list swaps in its own list first, because the static lookups
 * take no list as an argument. Bad indices and unknown paths are expected to give a usable
 * fallback or a clear "not found", not a crash.
 */
#include <gtest/gtest.h>

#include "TuningFixtures.h"
#include "data/StageProfile.h"

using Tamsel::SpectraLevelInfo;
using Tamsel::StageProfile;

TEST(StageProfilePaths, ConversionTable) {
    struct Case {
        const char* path;
        const char* stripped;
        const char* edit;
        const char* master;
    };
    // The first row loses "Assets/" and ".scene.json", then gains "edit/" after its leading
    // "Scenes/" and "_edit" at the end. Both spellings, "Scenes/" and "scenes/", take the folder
    // and keep their case. "Other/Place" has neither, so only the suffix is added.
    const Case cases[] = {
        {"Assets/Scenes/Garden01/Garden01_01.scene.json", "Scenes/Garden01/Garden01_01",
         "Scenes/edit/Garden01/Garden01_01_edit", "Scenes/Garden01/Garden01_01"},
        {"scenes/stages/Garden01_01.scene.json", "scenes/stages/Garden01_01",
         "scenes/edit/stages/Garden01_01_edit", "scenes/stages/Garden01_01"},
        {"scenes/Tutorial", "scenes/Tutorial", "scenes/edit/Tutorial_edit", "scenes/Tutorial"},
        {"Other/Place", "Other/Place", "Other/Place_edit", "Other/Place"},
    };
    for (const Case& c : cases) {
        // The edit conversion is fed the stripped path, not the raw one, so the suffix lands on
        // the scene name and not behind a file ending.
        const std::string stripped = StageProfile::StripScenePath(c.path);
        EXPECT_EQ(stripped, c.stripped) << c.path;
        const std::string edit = StageProfile::ConvertToEditScenePath(stripped);
        EXPECT_EQ(edit, c.edit) << c.path;
        // master -> edit -> master comes back to the stripped master path
        EXPECT_EQ(StageProfile::ConvertToMasterScenePath(edit), c.master) << c.path;
        // a master path is its own master
        EXPECT_EQ(StageProfile::ConvertToMasterScenePath(stripped), stripped) << c.path;
    }
    // Every "Assets/" and every scene ending goes, wherever it stands.
    EXPECT_EQ(StageProfile::StripScenePath("Assets/a/Assets/b.scene.json.scene.json"), "a/b");
    // Every "_edit" goes, not only the suffix.
    EXPECT_EQ(StageProfile::ConvertToMasterScenePath("Scenes/edit/my_edit_place_edit"), "Scenes/my_place");
}

TEST(StageProfileUnlock, BothRequirementTypes) {
    auto info = [](int level, int current, int total) {
        SpectraLevelInfo i;
        i.level = level;
        i.currentSpectra = current;
        i.totalSpectra = total;
        return i;
    };
    struct Case {
        StageProfile::RequirementType type;
        int requirement;
        SpectraLevelInfo levelInfo;
        // `unlocked` is the answer with the second argument false, `unlockedNow` the answer with
        // it true, which holds only at the moment the requirement is met.
        bool unlocked, unlockedNow;
    };
    using RT = StageProfile::RequirementType;
    // For Level 3, level 3 with 0 current spectra has just arrived, while 2 current spectra means
    // the level was reached earlier. For Spectra 20, a total of 19 is too little, 20 is the moment
    // itself and 21 is past it. A requirement of 0 counts as just met on an empty record.
    const Case cases[] = {
        {RT::Level, 3, info(2, 1, 5), false, false},     {RT::Level, 3, info(3, 0, 8), true, true},
        {RT::Level, 3, info(3, 2, 10), true, false},     {RT::Level, 3, info(4, 0, 14), true, false},
        {RT::Spectra, 20, info(4, 5, 19), false, false}, {RT::Spectra, 20, info(4, 6, 20), true, true},
        {RT::Spectra, 20, info(4, 7, 21), true, false},  {RT::Level, 0, info(0, 0, 0), true, true},
    };
    for (const Case& c : cases) {
        StageProfile p;
        p.requirementType = c.type;
        p.requirement = c.requirement;
        EXPECT_EQ(p.IsUnlocked(c.levelInfo, false), c.unlocked)
            << c.requirement << " " << c.levelInfo.totalSpectra;
        EXPECT_EQ(p.IsUnlocked(c.levelInfo, true), c.unlockedNow)
            << c.requirement << " " << c.levelInfo.totalSpectra;
    }
}

TEST(StageProfileStatistics, TotalSeeds) {
    StageProfile p;
    EXPECT_EQ(p.totalSeedCount(), 0);
    // One entry per scene, and a scene without seeds adds nothing: 4 + 0 + 7 = 11.
    p.sceneStatistics = {{4}, {0}, {7}};
    EXPECT_EQ(p.totalSeedCount(), 11);
}

#include "data/AssetList.h"
#include "engine/core/Log.h"

namespace {

// File names count from 1 but scene indices from 0, so "_01" is index 0 and "_03" is index 2 in
// the expectations below.
std::shared_ptr<StageProfile> ThreeScenes(int32_t id, const char* stem) {
    auto p = tuning_test::MakeStage(id);
    for (int i = 1; i <= 3; ++i)
        p->scenes.emplace_back(std::string("scenes/stages/") + stem + "_0" + std::to_string(i));
    return p;
}

// Installs a registry for the test and puts the old one back afterwards.
struct RegistryScope {
    // The member initialiser runs before the constructor body, so this holds the old registry and
    // not the new one. Swapping these steps would lose it.
    std::shared_ptr<Tamsel::AssetList> previous = Tamsel::AssetList::main;
    RegistryScope() { Tamsel::AssetList::main = std::make_shared<Tamsel::AssetList>(); }
    // Runs on an early return from a test too, so a failed assertion doesn't leave the test
    // registry installed for later tests.
    ~RegistryScope() { Tamsel::AssetList::main = previous; }
};

}  // namespace

TEST(StageProfileScenes, SpawnIndexAndLookups) {
    auto p = ThreeScenes(1, "Garden01");
    StageProfile::StageVariation v0, v1, v2;
    v0.spawnSceneIndex = 1;
    // With three scenes, 7 is held to the last index, 2, and the -4 below is held to 0. Variation
    // numbers outside the list, 3 and -1, give index 0 as well.
    v1.spawnSceneIndex = 7;
    v2.spawnSceneIndex = -4;
    p->variations = std::vector<StageProfile::StageVariation>{v0, v1, v2};
    struct Case {
        int variation, index;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 0}, Case{3, 0}, Case{-1, 0}})
        EXPECT_EQ(p->GetSpawnSceneIndex(c.variation), c.index) << c.variation;
    EXPECT_EQ(p->GetSpawnScenePath(1), "scenes/stages/Garden01_03");

    // The path is stripped before it is compared, so a loaded scene's full file name finds the
    // stored short form.
    EXPECT_EQ(p->GetIndexWithScenePath("scenes/stages/Garden01_02.scene.json"), 1);
    EXPECT_EQ(p->GetIndexWithScenePath("Assets/scenes/stages/Garden01_03"), 2);
    EXPECT_EQ(p->GetIndexWithScenePath("scenes/stages/Elsewhere"), 0);  // 0, not -1

    // The capture has to exist before the lookup that warns, or the line would be missed.
    engine::LogCapture log;
    EXPECT_EQ(p->GetSceneReferenceWithIndex(2).path, "scenes/stages/Garden01_03");
    // Index 3 is one past the last scene; the answer is a reference with an empty path plus a
    // warning.
    EXPECT_EQ(p->GetSceneReferenceWithIndex(3).path, "");
    EXPECT_TRUE(log.Contains("has no scene 3", engine::LogLevel::Warning));

    // No variations at all, or no scenes: the first scene index, never a negative one.
    auto bare = tuning_test::MakeStage(2);
    EXPECT_EQ(bare->GetSpawnSceneIndex(0), 0);
    bare->variations = std::vector<StageProfile::StageVariation>{v1};
    // v1 asks for scene 7 of none. Holding it to a last index of -1 would go negative, so 0 has to
    // win.
    EXPECT_EQ(bare->GetSpawnSceneIndex(0), 0);
    EXPECT_EQ(bare->GetSpawnScenePath(0), "");
}

TEST(StageProfileScenes, ProfileOfALoadedScene) {
    RegistryScope scope;
    auto tutorial = ThreeScenes(10, "Tutorial");
    auto first = ThreeScenes(11, "Garden01");
    auto second = ThreeScenes(12, "Garden02");
    // Same id and same scenes as `first` but another object. Profiles are compared by pointer
    // below, so a search that returned the later match would fail.
    auto twin = ThreeScenes(11, "Garden01");
    Tamsel::AssetList::main->tutorialStageProfiles = {tutorial};
    // The null entry in front checks that the searches step over holes in the list.
    Tamsel::AssetList::main->levelStageProfiles = {nullptr, first, second, twin};

    struct Case {
        const char* path;
        std::shared_ptr<StageProfile> profile;
        int index;
    };
    // In the second row the edit path must be turned back into its master path before it matches;
    // Garden01_03 is then scene index 2.
    const Case cases[] = {
        {"scenes/stages/Garden02_02.scene.json", second, 1},
        {"scenes/edit/stages/Garden01_03_edit.scene.json", first, 2},
        {"scenes/stages/Garden01_01", first, 0},
        {"scenes/stages/Tutorial_01.scene.json", nullptr, -1},  // tutorials are not searched
        {"scenes/stages/Nowhere.scene.json", nullptr, -1},
    };
    for (const Case& c : cases) {
        // A value no lookup returns, so the -1 rows prove that the index is written on failure
        // too.
        int index = 99;
        EXPECT_EQ(StageProfile::GetStageProfileWithScene(std::string(c.path), &index), c.profile) << c.path;
        EXPECT_EQ(index, c.index) << c.path;
    }

    int index = 99;
    EXPECT_EQ(StageProfile::GetStageProfile(Tamsel::IntHash(11), &index), first);  // the first with that id
    // Here the index is the place in the profile list, with the null at 0 counted, not a scene
    // index as in the table above.
    EXPECT_EQ(index, 1);
    // Id 10 exists only among the tutorials, which this lookup leaves out too.
    EXPECT_EQ(StageProfile::GetStageProfile(Tamsel::IntHash(10), &index), nullptr);
    EXPECT_EQ(index, -1);
}
