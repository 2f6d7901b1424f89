/*
 * Answers questions about one stage and finds stages in the main asset list. Scene lookups compare
 * whole strings, so the paths stored in the profiles have to be in the form StripScenePath
 * produces; the path passed in is brought to that form first. The instance methods fall back to
 * scene index 0 when they find nothing, while the static lookups report a null profile and -1.
 */
#include "data/StageProfile.h"

#include <algorithm>

#include "data/AssetList.h"
#include "data/MusicTrack.h"
#include "data/PaletteAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {
namespace {

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    // An empty pattern is found at every position, so the loop below would never end.
    if (from.empty()) return;
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        // The search goes on behind the inserted text. Without this step, replacing "Scenes/" with
        // "Scenes/edit/" would find its own result again and never finish.
        pos += to.size();
    }
}

}  // namespace

bool StageProfile::IsUnlocked(const SpectraLevelInfo& levelInfo, bool checkEqual) const {
    // With checkEqual a total beyond the requirement no longer counts: for a requirement of 10, a
    // total of 10 matches and 11 doesn't.
    if (requirementType == RequirementType::Spectra)
        return checkEqual ? levelInfo.totalSpectra == requirement : levelInfo.totalSpectra >= requirement;
    // A level counts as just reached while nothing has been gathered in it. A requirement of 3
    // matches level 3 with currentSpectra 0, but not with 1.
    if (checkEqual) return levelInfo.level == requirement && levelInfo.currentSpectra == 0;
    return levelInfo.level >= requirement;
}

int32_t StageProfile::totalSeedCount() const {
    int32_t sum = 0;
    for (const auto& s : sceneStatistics) sum += s.seedCount;
    return sum;
}

SceneReference StageProfile::GetSceneReferenceWithIndex(int index) const {
    // The sign is checked here because a negative index would turn into a huge one in the cast to
    // size_t below.
    if (index < 0 || index >= static_cast<int>(scenes.size())) {
        engine::Log::Warning("{}: the stage has no scene {} ({} scenes)", name(), index, scenes.size());
        return SceneReference();
    }
    return scenes[static_cast<size_t>(index)];
}

int StageProfile::GetSpawnSceneIndex(int variation) const {
    // An unset variations list is treated like an index outside it.
    if (!variations || variation < 0 || variation >= static_cast<int>(variations->size())) return 0;
    const int last = static_cast<int>(scenes.size()) - 1;
    // For an empty scene list last is -1; std::max lifts the upper bound to 0, because std::clamp
    // needs a low bound that isn't above the high one. With 3 scenes, a stored index of 7 becomes
    // 2.
    return std::clamp((*variations)[static_cast<size_t>(variation)].spawnSceneIndex, 0, std::max(last, 0));
}

std::string StageProfile::GetSpawnScenePath(int variation) const {
    // In a stage without scenes the index 0 is outside the list too, so the path is that of an
    // empty reference and a warning is logged.
    return GetSceneReferenceWithIndex(GetSpawnSceneIndex(variation)).path;
}

int StageProfile::GetIndexWithScenePath(const std::string& path) const {
    const std::string stripped = StripScenePath(path);
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].path == stripped) return static_cast<int>(i);
    // 0 is also the index of a real first scene, so callers can't tell a miss from a match there.
    return 0;
}

std::shared_ptr<StageProfile> StageProfile::GetStageProfileWithScene(const engine::Scene& scene,
                                                                     int* sceneIndex) {
    return GetStageProfileWithScene(scene.path(), sceneIndex);
}

std::shared_ptr<StageProfile> StageProfile::GetStageProfileWithScene(const std::string& scenePath,
                                                                     int* sceneIndex) {
    // Set before the first return, so the caller gets -1 on each path that finds nothing.
    if (sceneIndex) *sceneIndex = -1;
    if (!AssetList::main) return nullptr;
    // "Assets/Scenes/edit/Garden_edit.scene.json" first becomes "Assets/Scenes/Garden.scene.json"
    // and then "Scenes/Garden", which is compared with the stored paths.
    const std::string master = StripScenePath(ConvertToMasterScenePath(scenePath));
    for (const auto& profile : AssetList::main->levelStageProfiles) {
        if (!profile) continue;
        for (size_t i = 0; i < profile->scenes.size(); ++i)
            if (profile->scenes[i].path == master) {
                if (sceneIndex) *sceneIndex = static_cast<int>(i);
                return profile;
            }
    }
    return nullptr;
}

std::shared_ptr<StageProfile> StageProfile::GetStageProfile(IntHash levelId, int* index) {
    if (index) *index = -1;
    if (!AssetList::main) return nullptr;
    const auto& list = AssetList::main->levelStageProfiles;
    // Null entries are skipped but keep their place, so the index reported is the position in the
    // full list.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->levelID == levelId) {
            if (index) *index = static_cast<int>(i);
            return list[i];
        }
    return nullptr;
}

std::string StageProfile::StripScenePath(std::string path) {
    ReplaceAll(path, "Assets/", "");
    ReplaceAll(path, ".scene.json", "");
    return path;
}

// Expects a stripped path, since the suffix goes at the very end: "Scenes/Garden" becomes
// "Scenes/edit/Garden_edit". The replacements are case-sensitive, so a folder spelled one way is
// changed by just one of them.
std::string StageProfile::ConvertToEditScenePath(std::string path) {
    ReplaceAll(path, "Scenes/", "Scenes/edit/");
    ReplaceAll(path, "scenes/", "scenes/edit/");
    path += EditSceneSuffix;
    return path;
}

// Undoes ConvertToEditScenePath. A path with neither the suffix nor the edit folder comes back
// unchanged.
std::string StageProfile::ConvertToMasterScenePath(std::string path) {
    ReplaceAll(path, EditSceneSuffix, "");
    ReplaceAll(path, "Scenes/edit", "Scenes");
    ReplaceAll(path, "scenes/edit", "scenes");
    return path;
}

}  // namespace Tamsel

using Tamsel::StageProfile;

// The numbers have to stay equal to the values of the enumerators.
ENGINE_REGISTER_ENUM(Tamsel::StageProfile::RequirementType, {{"Level", 0}, {"Spectra", 1}});

ENGINE_REGISTER(StageProfile::SceneStatistics, void) {
    type.Field("seedCount", &StageProfile::SceneStatistics::seedCount);
}
ENGINE_REGISTER(StageProfile::StageVariation, void) {
    type.Field("paletteAsset", &StageProfile::StageVariation::paletteAsset);
    type.Field("backgroundTemplate", &StageProfile::StageVariation::backgroundTemplate);
    type.Field("spawnSceneIndex", &StageProfile::StageVariation::spawnSceneIndex);
    type.Field("color", &StageProfile::StageVariation::color);
}

// The strings are the registered names and don't follow the members: renaming a member leaves its
// registered name as it was.
ENGINE_REGISTER(StageProfile, engine::Asset) {
    type.Field("levelID", &StageProfile::levelID);
    type.Field("requiredContent", &StageProfile::requiredContent);
    type.Field("isTutorial", &StageProfile::isTutorial);
    type.Field("scenes", &StageProfile::scenes);
    type.Field("sceneStatistics", &StageProfile::sceneStatistics);
    type.Field("variations", &StageProfile::variations);
    type.Field("stageGateTemplate", &StageProfile::stageGateTemplate);
    type.Field("musicTrack", &StageProfile::musicTrack);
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
