/*
 * Answers whether a stage is open for a given spectra standing, sums the seeds of its scenes, and
 * converts scene paths between their master and edit forms. The path functions take their text by
 * value and return the changed copy, all built on ReplaceAll. The rest registers the profile's
 * fields for reflection.
 */
#include "game/StageProfile.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {
namespace {

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    // An empty pattern is found at every position, so the loop would not end.
    if (from.empty()) return;
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        // Continues behind the inserted text. Replacing "Scenes/" by "Scenes/edit/" would
        // otherwise find its own result again and never finish.
        pos += to.size();
    }
}

}  // namespace

bool StageProfile::IsUnlocked(const SpectraLevelInfo& levelInfo, bool checkEqual) const {
    if (requirementType == RequirementType::Spectra)
        return checkEqual ? levelInfo.totalSpectra == requirement : levelInfo.totalSpectra >= requirement;
    // The equal check is true only right at the threshold: for requirement 3, level 3 with 0
    // current spectra passes and level 3 with 1 does not. Without it, level 3 and above pass.
    if (checkEqual) return levelInfo.level == requirement && levelInfo.currentSpectra == 0;
    return levelInfo.level >= requirement;
}

int32_t StageProfile::totalSeedCount() const {
    int32_t sum = 0;
    for (const auto& s : sceneStatistics) sum += s.seedCount;
    return sum;
}

std::string StageProfile::StripScenePath(std::string path) {
    // "Assets/Scenes/a.scene.json" becomes "Scenes/a".
    ReplaceAll(path, "Assets/", "");
    ReplaceAll(path, ".scene.json", "");
    return path;
}

std::string StageProfile::ConvertToEditScenePath(std::string path) {
    // The search is case-sensitive, so a folder is matched by just one of the two spellings:
    // "Scenes/a" becomes "Scenes/edit/a" plus the suffix.
    ReplaceAll(path, "Scenes/", "Scenes/edit/");
    ReplaceAll(path, "scenes/", "scenes/edit/");
    path += EditSceneSuffix;
    return path;
}

std::string StageProfile::ConvertToMasterScenePath(std::string path) {
    ReplaceAll(path, EditSceneSuffix, "");
    ReplaceAll(path, "Scenes/edit", "Scenes");
    ReplaceAll(path, "scenes/edit", "scenes");
    return path;
}

}  // namespace Tamsel

using Tamsel::StageProfile;

ENGINE_REGISTER_ENUM(Tamsel::StageProfile::RequirementType, {{"Level", 0}, {"Spectra", 1}});

ENGINE_REGISTER(StageProfile::SceneStatistics, void) {
    type.Field("seedCount", &StageProfile::SceneStatistics::seedCount);
}
ENGINE_REGISTER(StageProfile::StageVariation, void) {
    type.Field("backgroundTemplate", &StageProfile::StageVariation::backgroundTemplate);
    type.Field("spawnSceneIndex", &StageProfile::StageVariation::spawnSceneIndex);
}

ENGINE_REGISTER(StageProfile, engine::Asset) {
    type.Field("levelID", &StageProfile::levelID);
    type.Field("requiredContent", &StageProfile::requiredContent);
    type.Field("isTutorial", &StageProfile::isTutorial);
    type.Field("sceneStatistics", &StageProfile::sceneStatistics);
    type.Field("variations", &StageProfile::variations);
    type.Field("stageGateTemplate", &StageProfile::stageGateTemplate);
    type.Field("uiSprite", &StageProfile::uiSprite);
    type.Field("stageNameKey", &StageProfile::stageNameKey);
    type.Field("stageDescKey", &StageProfile::stageDescKey);
    type.Field("requirementType", &StageProfile::requirementType);
    type.Field("requirement", &StageProfile::requirement);
    type.Field("spectraCount", &StageProfile::spectraCount);
    type.Field("canUseSpice", &StageProfile::canUseSpice);
    type.Field("displayIntro", &StageProfile::displayIntro);
    type.Field("nameTemplate", &StageProfile::nameTemplate);
}
