#include "game/GameMode.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/ProjectSettings.h"
#include "engine/reflect/Registry.h"
#include "foundation/GameInputWithDevice.h"
#include "foundation/Mathf2.h"
#include "foundation/Trigonometrics.h"
#include "foundation/native/NativeImpl.h"
#include "foundation/native/NativePhysics.h"
#include "foundation/native/WeedSystem.h"
#include "game/GameSettings.h"
#include "game/detail/SingletonGuard.h"
#include "player/PlayerBehaviour.h"
#include "presentation/BackgroundMusic.h"
#include "presentation/MusicTrack.h"
#include "presentation/SoundEffects.h"
#include "services/GameAnalyticsInterface.h"
#include "ui/LevelIntroMenu.h"
#include "world/LargeCrystalBehaviour.h"
#include "world/ObjectBehaviour.h"
#include "world/PodBase.h"
#include "world/SeedBase.h"
#include "world/SmallCrystalBehaviour.h"
#include "world/SpiceFragmentBehaviour.h"

namespace Tamsel {

namespace {
constexpr float kFloatEpsilon = std::numeric_limits<float>::denorm_min();
constexpr float kRadToDeg = 57.29578f;

// Whole seconds since 1970, wrapped into 32 bits through a 64-bit count so that the seed
// stays defined after 2038.
int32_t SecondsSinceEpochSeed() {
    using namespace std::chrono;
    const int64_t seconds =
        duration_cast<std::chrono::seconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(seconds)));
}
}  // namespace

GameMode::GameSelection GameMode::selection;

void GameMode::ResetProcessState() {
    main.reset();
    selection = GameSelection();
    forceActiveVariationIndex = -1;
    gravityEnemyAngle = 0.0f;
    teardownValue = false;
    staticInit = false;
    readBaseGravity = false;
    baseGravity = {};
    baseScreenResolution.reset();
    GAinitialized = false;
}

float GameMode::windDirection() const {
    return Trigonometrics::SinDeg(windAngleValue);
}

// ---------------------------------------------------------------------------------------------
// Creation

void GameMode::Awake() {
    engine::Screen::SetSleepAllowed(false);
    engine::Random::InitState(SecondsSinceEpochSeed());

    main = detail::GuardSingleton(main, this);
    if (!alive()) return;  // a second mode in the scene: the first one stays, nothing else runs
    createdAsMain = true;
    teardownValue = false;
    gravityEnemyAngle = 0.0f;

    if (!staticInit) {
        staticInit = true;
        // PENDING(registry): AssetList::main, GameSettings::main from it, the dictionary and fonts.
        if (GameSettings::main) GameSettings::main->Validate();
    }

    // PENDING(registry): material list, shader globals, "_AntiAliasScale".

    // PENDING(registry): the input template; until then a plain input object.
    {
        engine::SceneObject* inputObject = engine::SceneObject::Create("Game Input");
        inputValue = inputObject->AddComponent<GameInputWithDevice>();
    }

    // PENDING(save): Preferences::Load, SaveState::Load once.

    smallCrystals = std::make_unique<EntityBehaviour::EntityPool<SmallCrystalBehaviour>>();
    largeCrystals = std::make_unique<EntityBehaviour::EntityPool<LargeCrystalBehaviour>>();
    spiceFragments = std::make_unique<EntityBehaviour::EntityPool<SpiceFragmentBehaviour>>();

    isBgmDuringContinueValue = static_cast<bool>(BackgroundMusic::main);

    // PENDING(save): volumes from the preferences.

    if (!readBaseGravity) {
        baseGravity = CurrentGravity();
        readBaseGravity = true;
    }
    actualGravityValue = overrideGravity ? engine::Vector2{0.0f, overrideGravityValue} : baseGravity;
    SetCurrentGravity(actualGravityValue);

    podSpeedRatioValue = 1.0f;
    PodBase::ClearPodList();

    const GameSettings& settings = *GameSettings::main;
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
    scrollLimitHeight = scrollLimit(scrollLimitHeightMode, scrollLimitHeight, settings.scrollLimitHeight);
    scrollLimitWidth = scrollLimit(scrollLimitWidthMode, scrollLimitWidth, settings.scrollLimitWidth);
}

// ---------------------------------------------------------------------------------------------
// Scene start

void GameMode::Start() {
    forceActiveVariationIndex = -1;
    EnsureAnalytics();
    // PENDING(physics): the late physics-step component bound to LateFixedUpdate.
    ObjectBehaviour::Clear();

    const GameSettings& settings = *GameSettings::main;
    ApplyDPI(settings.targetDPI);
    engine::Time::SetTargetFrameRate(settings.targetFrameRate);

    // PENDING(registry): the camera template.

    entitySpawnRadiusValue = settings.enemySpawnRadius;
    entityDestroyRadiusValue = entitySpawnRadiusValue + 5.0f;
    entityDestroyRadiusSqrValue = entityDestroyRadiusValue * entityDestroyRadiusValue;

    PreStageInit();

    TamselNative::NativeImpl::Init();
    TamselNative::NativePhysics::Init();
    TamselNative::WeedSystem::Init();
    UpdateWeedEnvironment();

    ObjectBehaviour::InitializeStage();
    PostStageInit();
    ObjectBehaviour::InitializeObjects();
    PostInitializeObjects();
    RegisterSeeds();
    StartRoutine(FirstFrameRoutine());
}

engine::Routine GameMode::FirstFrameRoutine() {
    co_await engine::WaitForEndOfFrame{};
    FirstFrame();
}

void GameMode::FirstFrame() {
    // Nothing is collected by a garbage collector here; dropping unused assets is the release.
    engine::Assets::UnloadUnusedAssets();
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

void GameMode::UpdatePollenHitSound() {
    SoundEffects::EnableSoundLoop(SoundEffect::PlayerHitPollen, pollenHitSoundQueueValue > 0);
    --pollenHitSoundQueueValue;
    if (pollenHitSoundQueueValue < 0) pollenHitSoundQueueValue = 0;
}

void GameMode::FixedUpdate() {
    if (!overrideWindSettingsValue) windAngleValue += windAmplitude * engine::Time::deltaTime() * kRadToDeg;
    windAngleValue = std::fmod(windAngleValue, 360.0f);
    if (windAngleValue < 0.0f) windAngleValue += 360.0f;
    UpdatePollenSystem();
    UpdateWeedEnvironment();
}

void GameMode::UpdateWeedEnvironment() {
    const engine::Vector2 g = CurrentGravity();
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
    teardownValue = true;
    TamselNative::NativeImpl::Cleanup();
}

engine::Vector2 GameMode::CurrentGravity() {
    return engine::ProjectSettings::main().gravity;
}

void GameMode::SetCurrentGravity(engine::Vector2 gravity) {
    engine::ProjectSettings::main().gravity = gravity;
}

// ---------------------------------------------------------------------------------------------
// Services

void GameMode::OnLanguageChange(int) {}

void GameMode::SetGravityAngle(float angleDeg) {
    SetCurrentGravity(Mathf2::RotateDeg(actualGravityValue, angleDeg));
}

void GameMode::SaveIfNeeded() {
    if (!needSaveValue) return;
    needSaveValue = false;
}

void GameMode::StartBGM() {
    if (!backgroundMusic || isBgmDuringContinueValue) return;
    BackgroundMusic* music = BackgroundMusic::main.get();
    if (!music) return;
    music->SetTrack(backgroundMusic);
}

void GameMode::EnsureAnalytics() {
    if (GameAnalyticsInterface::main) return;
}

void GameMode::StartAnalytics() {
    GAinitialized = true;
}

void GameMode::ApplyDPI(int dpi) {
    if (!baseScreenResolution)
        baseScreenResolution = std::make_pair(engine::Screen::width(), engine::Screen::height());
    const float screenDpi = engine::Screen::dpi();
    if (screenDpi > static_cast<float>(dpi)) {
        const int width = baseScreenResolution->first;
        const int scaled = static_cast<int>(std::floor(static_cast<double>(width) * dpi / screenDpi));
        engine::Screen::SetRenderScale(static_cast<float>(scaled) / static_cast<float>(width));
    } else {
        engine::Screen::SetRenderScale(1.0f);
    }
}

void GameMode::ExitGame() {
    if (engine::Application* app = engine::Application::current()) app->Quit();
}

int GameMode::levelIndex() const {
    return engine::SceneManager::GetActiveScene().buildIndex();
}

// ---------------------------------------------------------------------------------------------
// Selection and load requests

int GameMode::GameSelection::countUseAbilitySlot() const {
    int n = 0;
    for (const IntHash& id : m_abilities)
        if (id) ++n;
    return n;
}

void GameMode::GameSelection::ClearAbilities() {
    m_abilities.fill(IntHash());
}

int GameMode::GameSelection::FindEmptyAbilitySlot() const {
    for (int i = 0; i < SlotCount; ++i)
        if (!m_abilities[static_cast<size_t>(i)]) return i;
    return -1;
}

int GameMode::GameSelection::FindAbilitySlot(IntHash id) const {
    for (int i = 0; i < SlotCount; ++i)
        if (m_abilities[static_cast<size_t>(i)] == id) return i;
    return -1;
}

IntHash GameMode::GameSelection::EraseAbilityToSlot(int slot) {
    if (slot < 0 || slot >= SlotCount) return IntHash();
    const IntHash erased = m_abilities[static_cast<size_t>(slot)];
    for (int i = slot; i + 1 < SlotCount; ++i)
        m_abilities[static_cast<size_t>(i)] = m_abilities[static_cast<size_t>(i + 1)];
    m_abilities[SlotCount - 1] = IntHash();
    return erased;
}

int GameMode::GameSelection::CountAbility(IntHash id) const {
    int n = 0;
    for (const IntHash& a : m_abilities)
        if (a == id) ++n;
    return n;
}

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

ENGINE_REGISTER(GameMode, engine::Behaviour) {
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
