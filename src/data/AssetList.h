#pragma once
// The registry: every asset and template that code reaches without a scene reference.
// AssetList::main is set once per process by the first game mode and never replaced.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/data/Template.h"
#include "foundation/IntHash.h"
#include "foundation/SceneReference.h"

namespace engine {
class AudioMixer;
class Material;
class PhysicsMaterial2D;
class Shader;
class Texture2D;
}  // namespace engine

namespace Tamsel {

class GameSettings;
class LocalizationSettings;
class LocalizationDictionary;
class SoundEffectsList;
class StageProfile;
class MaterialList;
class ShaderGlobals;
class ExhibitionSettingsList;
class ServicesSettings;

class AssetList : public engine::Asset {
public:
    static inline std::shared_ptr<AssetList> main;

    std::shared_ptr<GameSettings> gameSettings;
    std::shared_ptr<LocalizationSettings> localizationSettings;
    std::shared_ptr<LocalizationDictionary> localizationDictionary;
    std::shared_ptr<engine::Template> soundEffectTemplate;
    std::shared_ptr<SoundEffectsList> soundEffectListTemplate;
    std::shared_ptr<engine::Template> backgroundMusicTemplate;
    std::shared_ptr<engine::Template> gameInputTemplate;
    std::vector<std::shared_ptr<StageProfile>> tutorialStageProfiles;
    std::vector<std::shared_ptr<StageProfile>> levelStageProfiles;
    std::shared_ptr<MaterialList> defaultMaterialList;
    std::shared_ptr<engine::Material> frameLinearBlurMaterial;
    std::shared_ptr<engine::Material> frameFadeShader;  // a material, whatever the name says
    std::shared_ptr<ShaderGlobals> shaderGlobals;
    std::shared_ptr<engine::Texture2D> cameraErrorTexture;
    std::shared_ptr<engine::Shader> frameCameraFetchShader;
    std::shared_ptr<engine::Shader> frameCameraCopyShader;
    std::shared_ptr<engine::Shader> frameLinearBlurShader;
    std::shared_ptr<engine::Template> playerTemplate;
    std::shared_ptr<engine::Template> cameraTemplate;
    std::shared_ptr<engine::Template> levelSelectUITemplate;
    std::shared_ptr<engine::Template> levelUITemplate;
    std::shared_ptr<engine::Template> uiStageGateTemplate;
    std::shared_ptr<engine::Template> newNimbitMenuTemplate;
    std::shared_ptr<engine::Template> spiceGiftMenuTemplate;
    std::shared_ptr<engine::Template> updateWarningMenuTemplate;
    std::shared_ptr<engine::Template> loadingScreenTemplate;
    // The stage intro card (LevelIntroMenu), shown over the load of a stage.
    std::shared_ptr<engine::Template> levelIntroTemplate;
    std::shared_ptr<engine::Template> teleportConnectTemplate;
    std::shared_ptr<engine::Template> stageGateGlowTemplate;
    std::shared_ptr<engine::Template> seedFullEffectTemplate;
    std::shared_ptr<engine::Template> spectraGetAnimTemplate;
    std::shared_ptr<engine::Template> objectAppealParticlesTemplate;
    std::shared_ptr<engine::Template> spectraPositionAnimTemplate;
    std::shared_ptr<engine::Template> smallCrystalTemplate;
    std::shared_ptr<engine::Template> largeCrystalTemplate;
    std::shared_ptr<engine::Template> spiceFragmentTemplate;
    std::shared_ptr<engine::AudioMixer> defaultMixer;
    std::shared_ptr<engine::PhysicsMaterial2D> defaultPhysicsMaterial;
    std::shared_ptr<engine::Template> spurtDisplayTemplate;
    std::shared_ptr<engine::Template> textStageClearTemplate;
    std::shared_ptr<engine::Template> textCheckPointTemplate;
    std::vector<std::shared_ptr<engine::Template>> podExplosionTemplates;
    std::shared_ptr<engine::Template> seedExplosionTemplate;
    SceneReference stageSelectScene;
    // Held by pointer so this header needs no game headers; empty when the file has none.
    std::shared_ptr<ExhibitionSettingsList> exhibitionSettingsList;
    std::shared_ptr<engine::Template> gameAnalyticsImpl;
    // Where the platform services are reached; none: every service off.
    std::shared_ptr<ServicesSettings> servicesSettings;

    // A level profile with that id first, else a tutorial profile; missing entries are skipped.
    std::shared_ptr<StageProfile> FindStageProfileByID(IntHash id) const;

    // The names of the entries the game mode's set-up cannot do without that are empty.
    std::vector<std::string> MissingRequiredEntries() const;
    // Logs one error line per missing required entry; the registry still loads.
    bool OnAfterLoad() override;
};

}  // namespace Tamsel
