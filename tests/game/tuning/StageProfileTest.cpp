#include <gtest/gtest.h>

#include "TuningFixtures.h"
#include "game/StageProfile.h"

using Tamsel::SpectraLevelInfo;
using Tamsel::StageProfile;

TEST(StageProfilePaths, ConversionTable) {
    struct Case {
        const char* path;
        const char* stripped;
        const char* edit;
        const char* master;
    };
    const Case cases[] = {
        {"Assets/Scenes/Garden01/Garden01_01.scene.json", "Scenes/Garden01/Garden01_01",
         "Scenes/edit/Garden01/Garden01_01_edit", "Scenes/Garden01/Garden01_01"},
        {"scenes/stages/Garden01_01.scene.json", "scenes/stages/Garden01_01",
         "scenes/edit/stages/Garden01_01_edit", "scenes/stages/Garden01_01"},
        {"scenes/Tutorial", "scenes/Tutorial", "scenes/edit/Tutorial_edit", "scenes/Tutorial"},
        {"Other/Place", "Other/Place", "Other/Place_edit", "Other/Place"},
    };
    for (const Case& c : cases) {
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
        bool unlocked, unlockedNow;
    };
    using RT = StageProfile::RequirementType;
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
    p.sceneStatistics = {{4}, {0}, {7}};
    EXPECT_EQ(p.totalSeedCount(), 11);
}
