#pragma once
// The data asset of one stage (a garden): its identity, scenes, variations, what unlocks it
// and how it is presented.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameSettings.h"
#include "data/SpectraLevelInfo.h"
#include "engine/core/Asset.h"
#include "engine/data/Template.h"
#include "engine/render/Sprite.h"
#include "foundation/IntHash.h"
#include "foundation/LocalizationKey.h"
#include "foundation/SceneReference.h"

namespace engine {
class Scene;
}

namespace Tamsel {

class MusicTrack;
class PaletteAsset;

class StageProfile : public engine::Asset {
public:
    enum class RequirementType { Level = 0, Spectra = 1 };

    struct SceneStatistics {
        int32_t seedCount = 0;
    };
    struct StageVariation {
        std::shared_ptr<PaletteAsset> paletteAsset;            // the variation's colours
        std::shared_ptr<engine::Template> backgroundTemplate;  // shown behind the gate on the level select
        int32_t spawnSceneIndex = 0;                           // the scene the variation starts in
        // The variation's tint: its gate, its garden in the shuffle, its free-play icon.
        engine::Color color = engine::Color::white();
    };

    // Edit scenes are working copies beside the master scenes, in an "edit" folder.
    static constexpr std::string_view EditSceneSuffix = "_edit";

    IntHash levelID;
    ContentVersion requiredContent = ContentVersion::Base;
    bool isTutorial = false;
    // Scene indices everywhere else are indices into this list.
    std::vector<SceneReference> scenes;
    std::vector<SceneStatistics> sceneStatistics;
    std::optional<std::vector<StageVariation>> variations;
    std::shared_ptr<engine::Template> stageGateTemplate;
    std::shared_ptr<MusicTrack> musicTrack;    // the stage's music
    std::shared_ptr<engine::Sprite> uiSprite;  // picture of the stage in menus
    LocalizationKey stageNameKey = LocalizationKey::None;
    LocalizationKey stageDescKey = LocalizationKey::None;
    RequirementType requirementType = RequirementType::Level;
    int32_t requirement = 0;
    int32_t spectraCount = 5;
    bool canUseSpice = true;
    bool displayIntro = true;
    std::shared_ptr<engine::Template> nameTemplate;

    // With `checkEqual`, whether the stage unlocks exactly now.
    bool IsUnlocked(const SpectraLevelInfo& levelInfo, bool checkEqual) const;
    int32_t totalSeedCount() const;

    // The scene at that index; an empty reference (with a warning) outside the list.
    SceneReference GetSceneReferenceWithIndex(int index) const;
    // The variation's start scene, at most the last scene; 0 for a variation the stage lacks.
    int GetSpawnSceneIndex(int variation) const;
    std::string GetSpawnScenePath(int variation) const;
    // Index of the first scene whose path is the stripped `path`; 0 when none is.
    int GetIndexWithScenePath(const std::string& path) const;

    // The level stage profile of the asset list holding that scene (an edit scene resolves to
    // its master), with the scene's index there; null and -1 when none does. Tutorial
    // profiles are not searched.
    static std::shared_ptr<StageProfile> GetStageProfileWithScene(const engine::Scene& scene,
                                                                  int* sceneIndex = nullptr);
    static std::shared_ptr<StageProfile> GetStageProfileWithScene(const std::string& scenePath,
                                                                  int* sceneIndex = nullptr);
    // The first level stage profile of the asset list with that id and its index there.
    static std::shared_ptr<StageProfile> GetStageProfile(IntHash levelId, int* index = nullptr);

    // Path forms. Scene paths are relative to the assets folder without the file ending;
    // both the "Scenes/" spelling and the project's "scenes/" folder are understood.
    static std::string StripScenePath(std::string path);
    static std::string ConvertToEditScenePath(std::string path);
    static std::string ConvertToMasterScenePath(std::string path);
};

}  // namespace Tamsel
