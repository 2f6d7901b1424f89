/*
 * Finds stage profiles by id, reports required entries that the loaded registry lacks, and tells
 * the reflection system how the registry's fields map to names in its JSON data. After a load,
 * OnAfterLoad logs what MissingRequiredEntries returns but accepts the asset anyway, so code that
 * uses an entry later can still meet a null pointer. The ValueTraits specialization at the top
 * lets the exhibition list, a plain record behind a shared pointer, be read and written as a
 * field. It has to stand above the registration, because C++ wants an explicit specialization
 * declared before its first use.
 */
#include "data/AssetList.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "foundation/LocalizationDictionary.h"
#include "foundation/LocalizationSettings.h"
#include "foundation/MaterialList.h"
#include "foundation/ShaderGlobals.h"
// The registry names the game's data assets; only this file needs their definitions.
#include "data/ExhibitionSettings.h"
#include "data/GameSettings.h"
#include "data/ServicesSettings.h"
#include "data/SoundEffectsList.h"
#include "data/StageProfile.h"

namespace engine {
// The exhibition list is a record held by pointer: read it into a fresh record.
template <>
struct ValueTraits<std::shared_ptr<Tamsel::ExhibitionSettingsList>> {
    static constexpr bool custom = true;
    static void Describe(ValueType& t) {
        t.name = "ExhibitionSettingsList";
        t.fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
            // `p` is the address of the shared pointer itself, not of the record it owns, so this
            // code can replace or clear the pointer.
            auto& ptr = *static_cast<std::shared_ptr<Tamsel::ExhibitionSettingsList>*>(p);
            // A JSON null clears a list held before. The writer below emits null for an empty
            // pointer, so the state "no list" survives saving and loading.
            if (j.is_null()) {
                ptr.reset();
                return;
            }
            // The new record is filled before it is installed. Should the reading throw, the old
            // pointer is still in place, and other holders of the old list do not see it change.
            auto list = std::make_shared<Tamsel::ExhibitionSettingsList>();
            // The fields come from the record's own registration, looked up by its type, so a
            // field registered there is read here without a change to this code.
            detail::RecordFromJson(typeid(Tamsel::ExhibitionSettingsList), list.get(), j, ctx);
            ptr = std::move(list);
        };
        // Writes the record's fields straight into `j` with no wrapper around them, the same shape
        // that fromJson hands to RecordFromJson. The two have to stay in step.
        t.toJson = [](const void* p, nlohmann::json& j, SaveContext& sc) {
            const auto& ptr = *static_cast<const std::shared_ptr<Tamsel::ExhibitionSettingsList>*>(p);
            if (ptr)
                detail::RecordToJson(typeid(Tamsel::ExhibitionSettingsList), ptr.get(), j, sc);
            else
                j = nullptr;
        };
    }
};
}  // namespace engine

namespace Tamsel {

// Scans in list order, so the earliest entry wins among duplicates, and an id found in neither
// list gives null. If both lists hold a profile with id 7, the tutorial one is not reachable
// through this method.
std::shared_ptr<StageProfile> AssetList::FindStageProfileByID(IntHash id) const {
    // The lambda's return type is spelled out because `return p` and `return nullptr` would
    // otherwise deduce two different types and fail to compile.
    auto find =
        [&](const std::vector<std::shared_ptr<StageProfile>>& profiles) -> std::shared_ptr<StageProfile> {
        for (const auto& p : profiles)
            if (p && p->levelID == id) return p;
        return nullptr;
    };
    if (!levelStageProfiles.empty())
        if (auto p = find(levelStageProfiles)) return p;
    return find(tutorialStageProfiles);
}

// The names are written by hand and have to match the strings in the registration below, since
// OnAfterLoad prints them as the key to look for in the file. The result is empty when nothing is
// lacking.
std::vector<std::string> AssetList::MissingRequiredEntries() const {
    std::vector<std::string> missing;
    auto need = [&](bool present, const char* field) {
        if (!present) missing.emplace_back(field);
    };
    need(gameSettings != nullptr, "gameSettings");
    need(localizationSettings != nullptr, "localizationSettings");
    need(localizationDictionary != nullptr, "localizationDictionary");
    need(soundEffectTemplate != nullptr, "soundEffectTemplate");
    need(backgroundMusicTemplate != nullptr, "backgroundMusicTemplate");
    need(gameInputTemplate != nullptr, "gameInputTemplate");
    need(defaultMaterialList != nullptr, "defaultMaterialList");
    need(cameraTemplate != nullptr, "cameraTemplate");
    // The emptiness test has to come first, because front() on an empty vector is undefined. Just
    // the first element counts: a list of null and a template is reported, while a template
    // followed by null passes.
    need(!podExplosionTemplates.empty() && podExplosionTemplates.front() != nullptr, "podExplosionTemplates");
    need(seedExplosionTemplate != nullptr, "seedExplosionTemplate");
    return missing;
}

bool AssetList::OnAfterLoad() {
    for (const std::string& field : MissingRequiredEntries())
        engine::Log::Error("{}: the registry has no '{}', which the game's set-up needs", assetPath(), field);
    // Returning true keeps a registry with gaps in use; this method leaves no sign of them but the
    // log lines.
    return true;
}

}  // namespace Tamsel

using Tamsel::AssetList;
// The strings are the names the data uses for the fields, so changing one breaks files written
// with the old name, while renaming the C++ member alone does not. A member needs a line here to
// be reachable by name.
ENGINE_REGISTER(AssetList, engine::Asset) {
    type.Field("gameSettings", &AssetList::gameSettings);
    type.Field("localizationSettings", &AssetList::localizationSettings);
    type.Field("localizationDictionary", &AssetList::localizationDictionary);
    type.Field("soundEffectTemplate", &AssetList::soundEffectTemplate);
    type.Field("soundEffectListTemplate", &AssetList::soundEffectListTemplate);
    type.Field("backgroundMusicTemplate", &AssetList::backgroundMusicTemplate);
    type.Field("gameInputTemplate", &AssetList::gameInputTemplate);
    type.Field("tutorialStageProfiles", &AssetList::tutorialStageProfiles);
    type.Field("levelStageProfiles", &AssetList::levelStageProfiles);
    type.Field("defaultMaterialList", &AssetList::defaultMaterialList);
    type.Field("frameLinearBlurMaterial", &AssetList::frameLinearBlurMaterial);
    type.Field("frameFadeShader", &AssetList::frameFadeShader);
    type.Field("shaderGlobals", &AssetList::shaderGlobals);
    type.Field("cameraErrorTexture", &AssetList::cameraErrorTexture);
    type.Field("frameCameraFetchShader", &AssetList::frameCameraFetchShader);
    type.Field("frameCameraCopyShader", &AssetList::frameCameraCopyShader);
    type.Field("frameLinearBlurShader", &AssetList::frameLinearBlurShader);
    type.Field("playerTemplate", &AssetList::playerTemplate);
    type.Field("cameraTemplate", &AssetList::cameraTemplate);
    type.Field("levelSelectUITemplate", &AssetList::levelSelectUITemplate);
    type.Field("levelUITemplate", &AssetList::levelUITemplate);
    type.Field("uiStageGateTemplate", &AssetList::uiStageGateTemplate);
    type.Field("newNimbitMenuTemplate", &AssetList::newNimbitMenuTemplate);
    type.Field("spiceGiftMenuTemplate", &AssetList::spiceGiftMenuTemplate);
    type.Field("updateWarningMenuTemplate", &AssetList::updateWarningMenuTemplate);
    type.Field("loadingScreenTemplate", &AssetList::loadingScreenTemplate);
    type.Field("levelIntroTemplate", &AssetList::levelIntroTemplate);
    type.Field("teleportConnectTemplate", &AssetList::teleportConnectTemplate);
    type.Field("stageGateGlowTemplate", &AssetList::stageGateGlowTemplate);
    type.Field("seedFullEffectTemplate", &AssetList::seedFullEffectTemplate);
    type.Field("spectraGetAnimTemplate", &AssetList::spectraGetAnimTemplate);
    type.Field("objectAppealParticlesTemplate", &AssetList::objectAppealParticlesTemplate);
    type.Field("spectraPositionAnimTemplate", &AssetList::spectraPositionAnimTemplate);
    type.Field("smallCrystalTemplate", &AssetList::smallCrystalTemplate);
    type.Field("largeCrystalTemplate", &AssetList::largeCrystalTemplate);
    type.Field("spiceFragmentTemplate", &AssetList::spiceFragmentTemplate);
    type.Field("defaultMixer", &AssetList::defaultMixer);
    type.Field("defaultPhysicsMaterial", &AssetList::defaultPhysicsMaterial);
    type.Field("spurtDisplayTemplate", &AssetList::spurtDisplayTemplate);
    type.Field("textStageClearTemplate", &AssetList::textStageClearTemplate);
    type.Field("textCheckPointTemplate", &AssetList::textCheckPointTemplate);
    type.Field("podExplosionTemplates", &AssetList::podExplosionTemplates);
    type.Field("seedExplosionTemplate", &AssetList::seedExplosionTemplate);
    type.Field("stageSelectScene", &AssetList::stageSelectScene);
    // Handled by the ValueTraits specialization above, since this points to a plain record and not
    // to an engine::Asset.
    type.Field("exhibitionSettingsList", &AssetList::exhibitionSettingsList);
    type.Field("gameAnalyticsImpl", &AssetList::gameAnalyticsImpl);
    type.Field("servicesSettings", &AssetList::servicesSettings);
}
