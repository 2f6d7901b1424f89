/*
 * Runs a stage's life cycle and the settings that outlast it. Awake claims the single live
 * instance, loads the shared assets once per process, resolves the scene's own settings and raises
 * setUpValue as its last check mark. Start depends on that flag; it brings up the native worlds
 * before the stage's objects and leaves the end of the first frame to a routine. After that,
 * FixedUpdate feeds the pollen and weed worlds, and a helper component triggers the native physics
 * step. The volume and language setters write through to the preferences.
 */
#include "game/GameMode.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "data/AbilityModifier.h"
#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "data/MusicTrack.h"
#include "data/Preferences.h"
#include "data/SaveState.h"
#include "data/ServicesSettings.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/ContentFailure.h"
#include "engine/platform/PlatformServices.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Shader.h"
#include "foundation/CLog.h"
#include "foundation/GameInputBehaviour.h"
#include "foundation/LateFixedUpdate.h"
#include "foundation/LocalizableBase.h"
#include "foundation/Localization.h"
#include "foundation/LocalizationSettings.h"
#include "foundation/MaterialList.h"
#include "foundation/Mathf2.h"
#include "foundation/ShaderGlobals.h"
#include "foundation/Trigonometrics.h"
#include "foundation/Utility.h"
#include "foundation/native/NativeImpl.h"
#include "foundation/native/NativePhysics.h"
#include "foundation/native/PollenSystem.h"
#include "foundation/native/WeedSystem.h"
#include "player/PlayerBehaviour.h"
#include "presentation/BackgroundMusic.h"
#include "presentation/SoundEffects.h"
#include "services/GameAnalyticsImpl.h"
#include "ui/LevelIntroMenu.h"
#include "world/ActivateByProgress.h"
#include "world/LargeCrystalBehaviour.h"
#include "world/ObjectBehaviour.h"
#include "world/PodBase.h"
#include "world/SeedBase.h"
#include "world/SmallCrystalBehaviour.h"
#include "world/SpiceFragmentBehaviour.h"

namespace Tamsel {

namespace {

// Whole seconds since 1970, wrapped into 32 bits through a 64-bit count so that the seed
// stays defined after 2038.
int32_t SecondsSinceEpochSeed() {
    using namespace std::chrono;
    const int64_t seconds =
        duration_cast<std::chrono::seconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(seconds)));
}
// The language enabled texts show: the live mode's, none while no mode is set up.
std::optional<int> LiveLanguage() {
    const GameMode* live = GameMode::main.get();
    // A mode that is still in Awake or whose set-up failed counts as absent, so texts are not tied
    // to a half-built mode.
    if (!live || !live->isSetUp()) return std::nullopt;
    return live->language();
}

// The registry's entries without which no stage can run; a broken one is reported (dialog,
// log, non-zero exit) instead of a black stage.
bool CanRunWith(const AssetList& registry) {
    if (!registry.gameSettings) {
        const std::string file = registry.MissingReferenceAt("gameSettings");
        // The lookup gives an empty string when it has no file to blame; the report then points at
        // the registry itself.
        engine::ContentFailure::Report(file.empty() ? registry.assetPath() : file,
                                       "the tuning asset cannot be loaded");
        return false;
    }
    const GameSettings& settings = *registry.gameSettings;
    if (!settings.abilities) {
        engine::ContentFailure::Report(settings.assetPath(), "it lists no abilities");
        return false;
    }
    if (const std::string file = settings.MissingCharacterFile(); !file.empty()) {
        engine::ContentFailure::Report(file, "a character cannot be loaded");
        return false;
    }
    // A required entry the registry's file names but that cannot be loaded is a broken file;
    // one it leaves out is reported by the registry and the set-up goes on without it.
    for (const std::string& entry : registry.MissingRequiredEntries())
        if (const std::string file = registry.MissingReferenceAt(entry); !file.empty()) {
            engine::ContentFailure::Report(file, "the registry's '" + entry + "' cannot be loaded");
            return false;
        }
    return true;
}

}  // namespace

GameMode::GameSelection GameMode::selection;

// Returns the process-wide state to its starting values. Clearing staticInit, readBaseGravity and
// servicesConfigured makes the next Awake load the registry, capture gravity and configure the
// services anew, so a static added to this class that outlives a scene needs a line here too.
void GameMode::ResetProcessState() {
    main.reset();
    selection = GameSelection();
    forceActiveVariationIndex = -1;
    gravityEnemyAngle = 0.0f;
    teardownValue = false;
    levelClockRestartDue = false;
    staticInit = false;
    readBaseGravity = false;
    baseGravity = {};
    baseScreenResolution.reset();
    GAinitialized = false;
    GameAnalyticsImpl::sessionActive = false;
    servicesConfigured = false;
    engine::PlatformServices::Reset();
    pollen() = TamselNative::PollenSystem();
    AssetList::main.reset();
    GameSettings::main.reset();
    MaterialList::main.reset();
    Localization::registryDictionary = nullptr;
    Localization::registrySettings = nullptr;
    LocalizableBase::gameLanguage = nullptr;
}

// The sine turns the running angle into a swing between -1 and 1: 90 degrees gives 1, 180 gives 0
// and 270 gives -1.
float GameMode::windDirection() const {
    return Trigonometrics::SinDeg(windAngleValue);
}

// ---------------------------------------------------------------------------------------------
// Creation

void GameMode::Awake() {
    engine::Screen::SetSleepAllowed(false);
    // A stage entered from another scene starts its clock as one opened first would.
    if (levelClockRestartDue) {
        // Cleared on use, so one request restarts the clock for one Awake.
        levelClockRestartDue = false;
        engine::Time::RestartLevelClock();
    }
    engine::Random::InitState(engine::Random::SeedOr(SecondsSinceEpochSeed()));

    main = Utility::EnsureInstance(main, this);
    if (!alive()) return;  // a second mode in the scene: the first one stays, nothing else runs
    // OnDestroy reads this flag to tell the accepted mode from a rejected one.
    createdAsMain = true;
    teardownValue = false;
    gravityEnemyAngle = 0.0f;

    // Entered once until ResetProcessState. The flag is set before the loading, so a later mode
    // skips the block and its own assetList does not replace the registry already in use.
    if (!staticInit) {
        staticInit = true;
        AssetList::main = assetList;
        // Both callbacks look at AssetList::main when they are called rather than capturing the
        // pointer, so they return null once the registry has been reset.
        Localization::registryDictionary = [] {
            return AssetList::main ? AssetList::main->localizationDictionary : nullptr;
        };
        Localization::registrySettings = [] {
            return AssetList::main ? AssetList::main->localizationSettings : nullptr;
        };
        if (!AssetList::main) {
            // Nothing else of the set-up can work: say which file and end the run.
            CLog::LogError(
                fmt::format("Game mode '{}' has no asset registry; it is switched off", gameObject().name()));
            const std::string file = engine::Assets::LastFailedPath(typeid(AssetList));
            engine::ContentFailure::Report(file.empty() ? "the asset registry" : file,
                                           "the game mode has no asset registry");
            SetEnabled(false);
            return;
        }
        // May assign null; CanRunWith rejects that case before Validate dereferences it.
        GameSettings::main = AssetList::main->gameSettings;
        if (!CanRunWith(*AssetList::main)) {
            SetEnabled(false);
            return;
        }
        GameSettings::main->Validate();
        Localization::LoadDictionary(AssetList::main->localizationDictionary);
        if (AssetList::main->localizationSettings)
            Localization::InitLanguageFonts(AssetList::main->localizationSettings->localizationFonts);
    }
    const AssetList* registry = AssetList::main.get();
    if (!registry || !GameSettings::main) {
        CLog::LogError(
            "The game mode's set-up needs the asset registry and the tuning asset; it is switched off");
        SetEnabled(false);
        return;
    }

    // Chosen for each accepted mode, outside the once-only block, so one scene's override does not
    // carry over into the next scene.
    MaterialList::main = overrideMaterials ? overrideMaterials : registry->defaultMaterialList;
    if (registry->shaderGlobals) registry->shaderGlobals->Apply();
    engine::Shader::SetGlobalFloat("_AntiAliasScale", GameSettings::main->antiAliasScale);

    if (engine::SceneObject* inputObject =
            InstantiateOrReport(registry->gameInputTemplate, "gameInputTemplate"))
        inputValue = inputObject->GetComponent<GameInputBehaviour>();

    // Loaded ahead of the service set-up, which reads the analytics consent, and of the volumes
    // applied further down.
    Preferences::Load();
    if (!SaveState::main()) SaveState::Load();  // once per process, then kept
    ConfigureServices(registry->servicesSettings.get());

    smallCrystals =
        std::make_unique<EntityBehaviour::EntityPool<SmallCrystalBehaviour>>(registry->smallCrystalTemplate);
    largeCrystals =
        std::make_unique<EntityBehaviour::EntityPool<LargeCrystalBehaviour>>(registry->largeCrystalTemplate);
    spiceFragments = std::make_unique<EntityBehaviour::EntityPool<SpiceFragmentBehaviour>>(
        registry->spiceFragmentTemplate);

    // The players sit out of the way, below the play.
    const engine::Vector3 playerPosition{0.0f, -100.0f, 0.0f};
    if (engine::SceneObject* o = InstantiateOrReport(registry->soundEffectTemplate, "soundEffectTemplate")) {
        Utility::SetIdentity(&o->transform());
        o->transform().SetLocalPosition(playerPosition);
    }
    // The music object is kept across scene loads, so finding one here means an earlier scene
    // created it. In that case no second one is made, and StartBGM leaves the current track alone.
    isBgmDuringContinueValue = static_cast<bool>(BackgroundMusic::main);
    if (!isBgmDuringContinueValue) {
        if (engine::SceneObject* o =
                InstantiateOrReport(registry->backgroundMusicTemplate, "backgroundMusicTemplate")) {
            Utility::SetIdentity(&o->transform());
            o->transform().SetLocalPosition(playerPosition);
            engine::DontDestroyOnLoad(o);
        }
    }

    const Preferences& preferences = *Preferences::main();
    if (SoundEffects* sounds = SoundEffects::main.get()) {
        sounds->SetVolume(preferences.sfxVolume);
        // Written as a negated comparison, so a volume that is not a number mutes as well.
        sounds->SetMuted(!(preferences.sfxVolume > engine::Mathf::Epsilon));
    }
    if (BackgroundMusic* music = BackgroundMusic::main.get()) music->SetVolume(preferences.bgmVolume);

    // Gravity is captured a single time because the lines below overwrite the engine's value. With
    // a base of -9.8 and a scene overriding it to -3, a fresh read in the next scene would take -3
    // for the base.
    if (!readBaseGravity) {
        baseGravity = engine::Physics2D::gravity();
        readBaseGravity = true;
    }
    actualGravityValue = overrideGravity ? engine::Vector2{0.0f, overrideGravityValue} : baseGravity;
    engine::Physics2D::SetGravity(actualGravityValue);

    podSpeedRatioValue = 1.0f;
    PodBase::ClearPodList();

    const GameSettings& settings = *GameSettings::main;
    // Picks one of three sources. With a scene value of 5 and a tuned value of 20, Default gives
    // 20, Override gives 5 and Ignore gives the ScrollLimitIgnored constant. A mode value outside
    // the enum ends up with the scene value, like Override.
    auto scrollLimit = [](ScrollLimitMode mode, float scene, float tuned) {
        switch (mode) {
            case ScrollLimitMode::Ignore:
                return ScrollLimitIgnored;
            case ScrollLimitMode::Default:
                return tuned;
            case ScrollLimitMode::Override:
                break;
        }
        return scene;
    };
    // The resolved limit replaces the scene's field, so from here on readers need not look at the
    // mode.
    scrollLimitHeight = scrollLimit(scrollLimitHeightMode, scrollLimitHeight, settings.scrollLimitHeight);
    scrollLimitWidth = scrollLimit(scrollLimitWidthMode, scrollLimitWidth, settings.scrollLimitWidth);

    // Set after every early return above, so a true value means the registry, the tuning asset and
    // the pools are in place. Start and LiveLanguage rely on that.
    setUpValue = true;
    // Texts enabled from now on show the live mode's language.
    LocalizableBase::gameLanguage = LiveLanguage;
}

// ---------------------------------------------------------------------------------------------
// Scene start

void GameMode::Start() {
    // A mode whose set-up failed is switched off; should something switch it on again, the
    // scene start still needs the registry and the tuning it never got.
    if (!setUpValue) {
        SetEnabled(false);
        return;
    }
    forceActiveVariationIndex = -1;
    EnsureAnalytics();
    {
        auto* late = gameObject().AddComponent<::Tamsel::LateFixedUpdate>();
        // The callback captures this mode, and the component sits on the mode's own object. It is
        // how LateFixedUpdate below gets called.
        late->call = [this] { LateFixedUpdate(); };
    }
    ObjectBehaviour::Clear();

    const GameSettings& settings = *GameSettings::main;
    ApplyDPI(settings.targetDPI);
    engine::Time::SetTargetFrameRate(settings.targetFrameRate);

    if (engine::SceneObject* camera = InstantiateOrReport(
            AssetList::main ? AssetList::main->cameraTemplate : nullptr, "cameraTemplate"))
        camera->transform().SetPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());

    entitySpawnRadiusValue = settings.enemySpawnRadius;
    // The destroy radius lies 5 units outside the spawn radius, so something spawned right at the
    // rim is not already beyond the limit. A spawn radius of 20 gives 25, and 625 for comparisons
    // with squared distances.
    entityDestroyRadiusValue = entitySpawnRadiusValue + 5.0f;
    entityDestroyRadiusSqrValue = entityDestroyRadiusValue * entityDestroyRadiusValue;

    PreStageInit();

    // The native worlds start empty before any stage object is initialized. WeedSystem::Init drops
    // every allocated weed, so running it later would invalidate the handles of weeds allocated
    // during the stage set-up.
    TamselNative::NativeImpl::Init();
    TamselNative::NativePhysics::Init();
    TamselNative::WeedSystem::Init();
    // Gives the weed world its gravity and time step now; otherwise it would have none from this
    // mode until the first FixedUpdate.
    UpdateWeedEnvironment();

    ObjectBehaviour::InitializeStage();
    PostStageInit();
    ObjectBehaviour::InitializeObjects();
    PostInitializeObjects();
    RegisterSeeds();
    ActivateByProgress::WarnNeverActivated();
    // Started last, so the end-of-frame work finds the stage fully initialized.
    StartRoutine(FirstFrameRoutine());
}

// Suspends once until the current frame ends, runs FirstFrame and finishes; it does not loop.
engine::Routine GameMode::FirstFrameRoutine() {
    co_await engine::WaitForEndOfFrame{};
    FirstFrame();
}

void GameMode::FirstFrame() {
    // Nothing is collected by a garbage collector here; dropping unused assets is the release.
    engine::Assets::UnloadUnusedAssets();
    // With an intro menu present or manual playback chosen, starting the music is left to other
    // callers of StartBGM.
    if (!LevelIntroMenu::hasInstance() && !isBgmPlayManually) StartBGM();
    EndConservationMode();
}

// ---------------------------------------------------------------------------------------------
// Frame and physics step

void GameMode::Update() {
    deactivateWatcher.Update();
    UpdateConservationMode();
    UpdatePollenHitSound();
    UpdateSeedComboPulse();
}

// The queue value counts frames of sound still owed. Starting from 3, the loop stays enabled for
// three updates while the value falls to 0, and the fourth update turns it off. The floor at 0
// keeps idle frames from driving the count ever further below zero.
void GameMode::UpdatePollenHitSound() {
    SoundEffects::EnableSoundLoop(SoundEffect::PlayerHitPollen, pollenHitSoundQueueValue > 0);
    --pollenHitSoundQueueValue;
    if (pollenHitSoundQueueValue < 0) pollenHitSoundQueueValue = 0;
}

void GameMode::FixedUpdate() {
    // The amplitude acts as an angular speed in radians per second: 1 with a delta of 0.02 adds
    // about 1.15 degrees per step. While the wind settings are overridden the angle is not
    // advanced, but it is still wrapped below.
    if (!overrideWindSettingsValue)
        windAngleValue += windAmplitude * engine::Time::deltaTime() * engine::Mathf::Rad2Deg;
    // fmod keeps the sign of its input, so negative angles need the extra turn: 365 becomes 5,
    // while -10 stays -10 and then becomes 350. Without wrapping, a growing float would lose
    // precision until small steps vanish.
    windAngleValue = std::fmod(windAngleValue, 360.0f);
    if (windAngleValue < 0.0f) windAngleValue += 360.0f;
    UpdatePollenSystem();
    UpdateWeedEnvironment();
}

// Reads the engine's gravity on each call, so a change made through SetGravityAngle reaches the
// weeds with the next physics step.
void GameMode::UpdateWeedEnvironment() {
    const engine::Vector2 g = engine::Physics2D::gravity();
    TamselNative::WeedSystem::EnvironmentState environment{};
    environment.gravity = {g.x, g.y};
    environment.delta = engine::Time::fixedDeltaTime();
    TamselNative::WeedSystem::UpdateEnvironment(environment);
}

void GameMode::LateFixedUpdate() {
    TamselNative::NativePhysics::Step(false);
}

void GameMode::OnDestroy() {
    // A rejected second mode leaves the live one's scene alone.
    if (!createdAsMain) return;
    // Stays true until another mode is accepted in Awake, or the process state is reset.
    teardownValue = true;
    TamselNative::NativeImpl::Cleanup();
}

// ---------------------------------------------------------------------------------------------
// Services

void GameMode::OnLanguageChange(int) {}

// Rotates the scene's stored gravity, not the engine's current one, so angles do not add up:
// calling this twice with 90 still leaves 90 degrees, and 0 restores the scene's direction.
void GameMode::SetGravityAngle(float angleDeg) {
    engine::Physics2D::SetGravity(Mathf2::RotateDeg(actualGravityValue, angleDeg));
}

void GameMode::SaveIfNeeded() {
    // Several requests made before this call collapse into one write, and without a request the
    // save file is left untouched.
    if (!needSaveValue) return;
    needSaveValue = false;
    SaveState::Save();
}

void GameMode::SetSFXVolume(float volume) {
    Preferences* preferences = Preferences::main();
    if (!preferences) return;
    const float v = std::clamp(volume, 0.0f, 1.0f);
    // Compares the clamped value, so asking for 1.5 while 1 is stored neither touches the sound
    // nor writes the preferences.
    if (v == preferences->sfxVolume) return;
    if (SoundEffects* sounds = SoundEffects::main.get()) {
        sounds->SetVolume(v);
        sounds->SetMuted(!(v > engine::Mathf::Epsilon));
    }
    preferences->sfxVolume = v;
    Preferences::Save(true);
}

void GameMode::SetBGMVolume(float volume) {
    Preferences* preferences = Preferences::main();
    if (!preferences) return;
    const float v = std::clamp(volume, 0.0f, 1.0f);
    if (v == preferences->bgmVolume) return;
    if (BackgroundMusic* music = BackgroundMusic::main.get()) {
        music->SetVolume(v);
        // A volume of practically zero pauses the music instead of letting it run unheard.
        // Anything above that resumes a track that reports itself as playing, or else starts one.
        if (v > engine::Mathf::Epsilon) {
            if (music->isPlaying())
                music->Resume(0.0f);
            else
                music->Play();
        } else {
            music->Pause(0.0f);
        }
    }
    preferences->bgmVolume = v;
    Preferences::Save(true);
}

int GameMode::language() const {
    // Falls back to language 0 while no preferences are loaded.
    return Preferences::main() ? Preferences::main()->language : 0;
}

void GameMode::SetLanguage(int value) {
    Preferences* preferences = Preferences::main();
    if (!preferences || preferences->language == value) return;
    // Stored before the hook runs, so code reached from OnLanguageChange that asks language() gets
    // the new value.
    preferences->language = value;
    OnLanguageChange(value);
    Preferences::Save(true);
}

void GameMode::ConfigureServices(const ServicesSettings* services) {
    // The first call decides the endpoints for the process; settings passed by later modes are
    // ignored until ResetProcessState clears the flag.
    if (servicesConfigured) return;
    servicesConfigured = true;
    engine::ServiceEndpoints endpoints;
    // Without a settings asset the endpoints keep their defaults, and configuration still takes
    // place.
    if (services) endpoints = {services->analyticsUrl, services->remoteSettingsUrl, services->timeServer};
    engine::PlatformServices::Configure(endpoints);
    // What an earlier run queued is sent only while the player still consents.
    if (!Preferences::main()) Preferences::Load();
    // Missing preferences count as no consent, so the queue is dropped in that case too.
    if (const Preferences* p = Preferences::main(); !p || !p->analyticsPermission)
        engine::AnalyticsService::Get().Discard();
}

void GameMode::StartBGM() {
    if (!MusicTrack::IsUsable(backgroundMusic) || isBgmDuringContinueValue) return;
    BackgroundMusic* music = BackgroundMusic::main.get();
    if (!music) return;
    // The track is set even when music is disabled in the preferences, so raising the volume later
    // has something to play.
    music->SetTrack(backgroundMusic);
    if (Preferences::main() && Preferences::main()->bgmEnabled()) music->Play();
}

void GameMode::EnsureAnalytics() {
    // An existing sink is kept, so entering another stage does not create a second one.
    if (GameAnalyticsInterface::main || !AssetList::main) return;
    InstantiateOrReport(AssetList::main->gameAnalyticsImpl, "gameAnalyticsImpl");
}

engine::SceneObject* GameMode::InstantiateOrReport(const std::shared_ptr<engine::Template>& t,
                                                   const char* entry) {
    // A missing template costs just the feature it belongs to: the error names the entry, and
    // callers test for null and carry on.
    if (!t) {
        CLog::LogError(fmt::format("The asset registry has no '{}'", entry));
        return nullptr;
    }
    return engine::Instantiate(*t);
}

void GameMode::StartAnalytics() {
    const bool permitted = Preferences::main() && Preferences::main()->analyticsPermission;
    if (permitted && !GAinitialized)
        if (GameAnalyticsInterface* sink = GameAnalyticsInterface::main.get()) sink->Initialize();
    GAinitialized = true;
    // Consent is applied in both directions on each call: with it, collection is switched on and
    // the service started; without it, collection is switched off and the queue discarded.
    engine::AnalyticsService& service = engine::AnalyticsService::Get();
    service.SetEngineCollection(permitted);
    if (permitted)
        service.Start();
    else
        service.Discard();
}

void GameMode::ApplyDPI(int dpi) {
    // The size is recorded on the first call and reused, so the scale is computed from the same
    // width in every stage.
    if (!baseScreenResolution)
        baseScreenResolution = std::make_pair(engine::Screen::width(), engine::Screen::height());
    const float screenDpi = engine::Screen::dpi();
    if (screenDpi > static_cast<float>(dpi)) {
        const int width = baseScreenResolution->first;
        // Scales dense screens down to the target density. A width of 1080 with a target of 200 on
        // a 326 dpi screen gives 662.6, floored to 662 whole pixels, and so a scale of about
        // 0.613. Screens at or below the target keep 1, so nothing is scaled up.
        const int scaled = static_cast<int>(std::floor(static_cast<double>(width) * dpi / screenDpi));
        engine::Screen::SetRenderScale(static_cast<float>(scaled) / static_cast<float>(width));
    } else {
        engine::Screen::SetRenderScale(1.0f);
    }
}

void GameMode::ExitGame() {
    // Does nothing when no application is running.
    if (engine::Application* app = engine::Application::current()) app->Quit();
}

int GameMode::levelIndex() const {
    // Follows the active scene, so the value changes when another scene becomes active.
    return engine::SceneManager::GetActiveScene().buildIndex();
}

// ---------------------------------------------------------------------------------------------
// Load requests

GameMode::LoadSceneSettings::LoadSceneSettings(const GameSelection& s)
    : path(s.spawnScenePath),
      enterNewStage(true),
      stageProfile(s.stageProfile),
      introSpectraCount(s.introSpectraCount),
      resetSelection(true) {}

// ---------------------------------------------------------------------------------------------
// Registration

ENGINE_REGISTER_ENUM(GameMode::BoundaryMode, {{"None", -1}, {"Floor", 0}, {"Circle", 1}});
ENGINE_REGISTER_ENUM(GameMode::ScrollLimitMode, {{"Default", 0}, {"Override", 1}, {"Ignore", 2}});

// The listed scroll limits are the scene's raw values, which Awake overwrites with the resolved
// ones. Running state such as windAngleValue and setUpValue is left out of the list.
ENGINE_REGISTER(GameMode, Behaviour2D) {
    type.StaticField("main", &GameMode::main);
    type.Field("assetList", &GameMode::assetList);
    type.Field("overrideMaterials", &GameMode::overrideMaterials);
    type.Field("backgroundMusic", &GameMode::backgroundMusic);
    type.Field("isBgmPlayManually", &GameMode::isBgmPlayManually);
    type.Field("overrideGravity", &GameMode::overrideGravity);
    type.Field("overrideGravityValue", &GameMode::overrideGravityValue);
    type.Field("boundaryMode", &GameMode::boundaryMode);
    type.Field("boundaryOffset", &GameMode::boundaryOffset);
    type.Field("boundaryRange", &GameMode::boundaryRange);
    type.Field("scrollLimitHeightMode", &GameMode::scrollLimitHeightMode);
    type.Field("scrollLimitWidthMode", &GameMode::scrollLimitWidthMode);
    type.Field("scrollLimitHeight", &GameMode::scrollLimitHeight);
    type.Field("scrollLimitWidth", &GameMode::scrollLimitWidth);
    type.Field("windForce", &GameMode::windForce);
    type.Field("windAmplitude", &GameMode::windAmplitude);
}

}  // namespace Tamsel
