/*
 * Builds an AssetList in memory, loading its templates, sounds, texture, shaders and material list
 * by path through engine::Assets. The game settings are made on the spot instead of loaded. The
 * caller receives the list and has to install it: nothing here touches AssetList::main, so a test
 * that puts it there must also restore the previous one.
 */
#include "ShippedRegistry.h"

#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "data/SoundEffectsList.h"
#include "engine/audio/AudioMixer.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "foundation/MaterialList.h"

namespace testing_support {

std::shared_ptr<Tamsel::AssetList> ShippedRegistry() {
    auto settings = std::make_shared<Tamsel::GameSettings>();
    // The two lists are optional values. emplace makes them present but empty, so code that
    // dereferences them finds zero entries instead of no list.
    settings->abilities.emplace();
    settings->characters.emplace();
    // Fields not set below keep AssetList's own defaults, so a mode that comes to need another
    // asset needs another line here.
    auto registry = std::make_shared<Tamsel::AssetList>();
    registry->gameSettings = settings;
    // Shorthand for templates only; assets of other types name their type in the call.
    auto load = [](const char* path) { return engine::Assets::Load<engine::Template>(path); };
    registry->gameInputTemplate = load("templates/GameInput.template.json");
    registry->soundEffectTemplate = load("templates/SoundEffects.template.json");
    registry->backgroundMusicTemplate = load("templates/BackgroundMusic.template.json");
    registry->soundEffectListTemplate =
        engine::Assets::Load<Tamsel::SoundEffectsList>("sounds/SoundEffectsList.asset.json");
    registry->defaultMixer = engine::Assets::Load<engine::AudioMixer>("sounds/GameMixer.asset.json");
    registry->cameraTemplate = load("templates/Camera.template.json");
    registry->smallCrystalTemplate = load("templates/SmallCrystal.template.json");
    registry->largeCrystalTemplate = load("templates/LargeCrystal.template.json");
    registry->spiceFragmentTemplate = load("templates/SpiceFragment.template.json");
    registry->gameAnalyticsImpl = load("templates/GameAnalytics.template.json");
    registry->loadingScreenTemplate = load("templates/LoadingScreen.template.json");
    registry->cameraErrorTexture = engine::Assets::Load<engine::Texture2D>("textures/camera/CameraError.png");
    registry->frameCameraFetchShader = engine::Assets::Load<engine::Shader>("shaders/CameraFetch.shader");
    registry->frameCameraCopyShader = engine::Assets::Load<engine::Shader>("shaders/CameraCopy.shader");
    registry->frameLinearBlurShader = engine::Assets::Load<engine::Shader>("shaders/FrameLinearBlur.shader");
    registry->defaultMaterialList =
        engine::Assets::Load<Tamsel::MaterialList>("materials/DefaultMaterialList.asset.json");
    return registry;
}

}  // namespace testing_support
