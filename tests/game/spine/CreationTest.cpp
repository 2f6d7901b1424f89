/*
 * Checks what a game mode builds when it is created, what waits for the first world step, and how
 * its setters keep the stored preferences, the sound players and the analytics in line. Tests go
 * through CreateMode, whose callback fills in the mode's fields before it sets itself up, and then
 * step the world to run the scene start. Much of the state is static or persistent, such as the
 * main pointers, the preference store and the music player, so setup clears the saved data and
 * some tests reset the process state themselves. Writes to the store are detected by planting a
 * marker and seeing whether it survives.
 */
#include <gtest/gtest.h>

#include <limits>

#include "SpineFixture.h"
#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "data/MusicTrack.h"
#include "data/Preferences.h"
#include "data/SaveState.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Shader.h"
#include "foundation/GameInputBehaviour.h"
#include "foundation/LateFixedUpdate.h"
#include "foundation/Localization.h"
#include "foundation/MaterialList.h"
#include "foundation/native/PollenSystem.h"
#include "game/GameMode.h"
#include "presentation/BackgroundMusic.h"
#include "presentation/CameraBehaviour.h"
#include "presentation/SoundEffects.h"
#include "services/GameAnalyticsImpl.h"
#include "ui/LevelIntroMenu.h"

using spine_test::SpineTest;
using Tamsel::BackgroundMusic;
using Tamsel::GameMode;
using Tamsel::Preferences;
using Tamsel::SoundEffects;

namespace {

// The smallest positive float, used to show that muting covers values just above zero and not only
// zero itself.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

// Records each announced language in order, so a test can tell no call from one call or a repeated
// one.
class LanguageMode : public GameMode {
public:
    std::vector<int> changes;
    void OnLanguageChange(int language) override { changes.push_back(language); }
};

class Creation : public SpineTest {
protected:
    void SetUp() override {
        // Saved data outlives a single mode, so both records are emptied before a test creates one
        // and reads them.
        Preferences::Clear();
        Tamsel::SaveState::Clear();
    }
    // What the store holds for the preferences; a marker written there shows whether a later
    // call saved again.
    static std::string StoredPreferences() {
        return engine::PreferenceStore::Get().GetString(Preferences::Key);
    }
    static void MarkStore() { engine::PreferenceStore::Get().SetString(Preferences::Key, "marker"); }
};

TEST_F(Creation, TheRegistryTemplatesMakeTheScenesServices) {
    GameMode* mode = CreateMode();
    ASSERT_TRUE(mode->input());
    EXPECT_EQ(mode->input(), Tamsel::GameInputBehaviour::main.get());
    ASSERT_TRUE(SoundEffects::main);
    const engine::Vector3 p = SoundEffects::main->transform().position();
    EXPECT_FLOAT_EQ(p.y, -100.0f);
    ASSERT_TRUE(BackgroundMusic::main);
    EXPECT_EQ(BackgroundMusic::main->gameObject().scene(), &engine::World::Get().persistentScene())
        << "the music player outlives the scene";
    EXPECT_FALSE(mode->isBgmDuringContinue());
    EXPECT_EQ(Tamsel::MaterialList::main, registry->defaultMaterialList);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(engine::Shader::PropertyToID("_AntiAliasScale")),
                    registry->gameSettings->antiAliasScale);
    // Creation only registers the templates; entities are made on demand, which is why the created
    // count is still 0.
    EXPECT_EQ(mode->smallCrystalPool().templates.size(), 1u);
    EXPECT_EQ(mode->spiceFragmentPool().createdCount(), 0);
    EXPECT_FALSE(Tamsel::CameraBehaviour::main) << "the camera comes with the scene start";
    EXPECT_FALSE(Tamsel::GameAnalyticsInterface::main);

    // The first step runs the scene start, which brings the camera, the analytics sink, the pollen
    // material and the radii checked below.
    world.Step();
    ASSERT_TRUE(Tamsel::CameraBehaviour::main);
    EXPECT_FLOAT_EQ(Tamsel::CameraBehaviour::main->position().x, 0.0f);
    EXPECT_TRUE(Tamsel::GameAnalyticsInterface::main);
    EXPECT_EQ(GameMode::pollen().material(), registry->defaultMaterialList->pollenMaterial);
    const float radius = registry->gameSettings->enemySpawnRadius;
    EXPECT_FLOAT_EQ(mode->entitySpawnRadius(), radius);
    // The destroy radius is the spawn radius plus 5, kept squared: a spawn radius of 10 would give
    // 15 * 15 = 225. The destroy circle therefore lies outside the spawn circle.
    EXPECT_FLOAT_EQ(mode->entityDestroyRadiusSqr(), (radius + 5.0f) * (radius + 5.0f));

    // The pools hand out entities made from the registry's templates.
    auto* crystal = mode->smallCrystalPool().CreateEntity({3.0f, 4.0f}, 0.0f);
    ASSERT_NE(crystal, nullptr);
    EXPECT_EQ(mode->smallCrystalPool().createdCount(), 1);
    // Destroying returns the entity to the pool, and the next creation hands back the same object
    // instead of making another.
    mode->smallCrystalPool().DestroyEntity(crystal);
    EXPECT_EQ(mode->smallCrystalPool().pooledCount(), 1);
    EXPECT_EQ(mode->smallCrystalPool().CreateEntity({0.0f, 0.0f}, 0.0f), crystal);
}

TEST_F(Creation, ResettingTheProcessForgetsTheSetUp) {
    CreateMode();
    world.Step();
    // Without this the checks after the reset would also pass if nothing had been set up in the
    // first place.
    ASSERT_TRUE(Tamsel::AssetList::main && Tamsel::GameSettings::main && Tamsel::MaterialList::main);
    ASSERT_NE(GameMode::pollen().meshRenderer(), nullptr);
    // Held as a Ref because it turns false once its object is destroyed, where a raw pointer would
    // dangle. It has to be taken before the reset, after which the renderer is null.
    engine::Ref<engine::SceneObject> pollenMesh = GameMode::pollen().meshRenderer()->object;
    ASSERT_TRUE(pollenMesh);

    GameMode::ResetProcessState();
    EXPECT_FALSE(GameMode::main);
    EXPECT_FALSE(Tamsel::AssetList::main);
    EXPECT_FALSE(Tamsel::GameSettings::main);
    EXPECT_FALSE(Tamsel::MaterialList::main);
    EXPECT_EQ(GameMode::pollen().meshRenderer(), nullptr);
    EXPECT_EQ(GameMode::pollen().material(), nullptr);
    EXPECT_FALSE(pollenMesh) << "the pollen mesh object goes with the pollen world";
    EXPECT_FALSE(Tamsel::Localization::registryDictionary);
}

TEST_F(Creation, TheScenesMaterialListOverridesTheDefault) {
    auto own = std::make_shared<Tamsel::MaterialList>();
    // The list is assigned in the callback because MaterialList::main is already chosen by the
    // time CreateMode returns.
    CreateMode<GameMode>("Mode", [&](GameMode& m) { m.overrideMaterials = own; });
    EXPECT_EQ(Tamsel::MaterialList::main, own);
}

TEST_F(Creation, SavedVolumesReachThePlayers) {
    Preferences::main()->sfxVolume = 0.0f;
    Preferences::main()->bgmVolume = 0.25f;
    // The volumes have to be in place before the mode is created, since the players take them over
    // during creation, without a setter call.
    Preferences::Save(true);
    CreateMode();
    EXPECT_TRUE(SoundEffects::main->muted());
    EXPECT_FLOAT_EQ(SoundEffects::main->volume(), 0.0f);
    EXPECT_FLOAT_EQ(BackgroundMusic::main->volume(), 0.25f);
}

TEST_F(Creation, EffectVolumeIsClampedMutesAtZeroAndSavesOnlyOnChange) {
    GameMode* mode = CreateMode();
    struct Row {
        float asked;
        float stored;
        bool muted;
    };
    // Requests are clamped to 0..1, so 1.5 becomes 1 and -2 becomes 0. The tiny value is stored as
    // asked but still mutes, while 0.001 is audible. The rows run in sequence on one mode, so the
    // last one also shows that a muted player is unmuted again.
    for (const Row& r : {Row{1.5f, 1.0f, false}, Row{0.4f, 0.4f, false}, Row{-2.0f, 0.0f, true},
                         Row{kEpsilon, kEpsilon, true}, Row{0.001f, 0.001f, false}}) {
        mode->SetSFXVolume(r.asked);
        EXPECT_FLOAT_EQ(Preferences::main()->sfxVolume, r.stored) << r.asked;
        EXPECT_FLOAT_EQ(SoundEffects::main->volume(), r.stored) << r.asked;
        EXPECT_EQ(SoundEffects::main->muted(), r.muted) << r.asked;
        EXPECT_NE(StoredPreferences().find("<sfxVolume>"), std::string::npos);
    }
    // The same value again: nothing is saved.
    MarkStore();
    mode->SetSFXVolume(0.001f);
    EXPECT_EQ(StoredPreferences(), "marker");
    // Even a change of 0.001 counts as a new value and is saved.
    mode->SetSFXVolume(0.002f);
    EXPECT_NE(StoredPreferences(), "marker");
}

TEST_F(Creation, MusicVolumeStartsPausesOrResumesTheMusic) {
    Preferences::main()->bgmVolume = 0.0f;
    Preferences::Save(true);
    GameMode* mode = CreateMode<GameMode>("Mode", [](GameMode& m) { m.backgroundMusic = PlayableTrack(); });
    world.Step();
    BackgroundMusic* music = BackgroundMusic::main.get();
    EXPECT_EQ(music->musicTrack(), mode->backgroundMusic) << "the track is set at the first frame";
    EXPECT_FALSE(music->isPlaying()) << "but not played at volume 0";

    // The track has been set but never played, so raising the volume from 0 has to start it. Going
    // back to 0 then pauses it, and the next rise resumes the paused track.
    mode->SetBGMVolume(0.5f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    mode->SetBGMVolume(0.0f);
    EXPECT_TRUE(music->isPaused());
    // The request is clamped to 1, which is why asking for 1 further down counts as no change and
    // leaves the marker alone.
    mode->SetBGMVolume(2.0f);
    EXPECT_FALSE(music->isPaused()) << "resumed";
    EXPECT_FLOAT_EQ(Preferences::main()->bgmVolume, 1.0f);
    MarkStore();
    mode->SetBGMVolume(1.0f);
    EXPECT_EQ(StoredPreferences(), "marker");
}

TEST_F(Creation, MusicContinuesIntoTheNextSceneOfAStage) {
    auto track = PlayableTrack();
    GameMode* first = CreateMode<GameMode>("First", [&](GameMode& m) { m.backgroundMusic = track; });
    world.Step();
    BackgroundMusic* music = BackgroundMusic::main.get();
    ASSERT_TRUE(music->isPlaying());

    // The next scene of the same stage: the player lives on, the new mode leaves it alone.
    engine::Object::DestroyImmediate(&first->gameObject());
    // A different track from the first, so that finding the first one still set proves the second
    // mode did not replace it.
    auto other = PlayableTrack();
    GameMode* second = CreateMode<GameMode>("Second", [&](GameMode& m) { m.backgroundMusic = other; });
    EXPECT_TRUE(second->isBgmDuringContinue());
    EXPECT_EQ(BackgroundMusic::main.get(), music);
    world.Step();
    EXPECT_EQ(music->musicTrack(), track) << "StartBGM does nothing while the music continues";
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(Creation, ManualMusicAndTheIntroCardHoldTheFirstFrameStart) {
    {
        engine::SceneObject* card = engine::SceneObject::Create("Intro Card");
        card->AddComponent<Tamsel::LevelIntroMenu>();
        GameMode* mode =
            CreateMode<GameMode>("Mode", [](GameMode& m) { m.backgroundMusic = PlayableTrack(); });
        world.Step();
        EXPECT_FALSE(BackgroundMusic::main->isPlaying()) << "the intro card starts the music itself";
        engine::Object::DestroyImmediate(card);
        engine::Object::DestroyImmediate(&mode->gameObject());
        // The music player outlives its scene, so it is removed by hand. If it stayed, the second
        // mode would find a player already there and treat the music as continuing, which would
        // also hold back the start.
        engine::Object::DestroyImmediate(&BackgroundMusic::main->gameObject());
    }
    GameMode* mode = CreateMode<GameMode>("Mode", [](GameMode& m) {
        m.backgroundMusic = PlayableTrack();
        m.isBgmPlayManually = true;
    });
    world.Step();
    EXPECT_FALSE(BackgroundMusic::main->isPlaying());
    // The manual flag only holds back the automatic start at the first frame; an explicit call
    // still plays the track.
    mode->StartBGM();
    EXPECT_TRUE(BackgroundMusic::main->isPlaying());
}

TEST_F(Creation, LanguageIsStoredAndAnnouncedOnlyOnChange) {
    LanguageMode* mode = CreateMode<LanguageMode>();
    // Taken from the mode instead of assumed, so the test works with whatever language it starts
    // in.
    const int start = mode->language();
    mode->SetLanguage(start);
    EXPECT_TRUE(mode->changes.empty());
    mode->SetLanguage(start + 1);
    // Exactly one entry: the earlier call with the current language left nothing behind.
    EXPECT_EQ(mode->changes, std::vector<int>{start + 1});
    EXPECT_EQ(Preferences::main()->language, start + 1);
    MarkStore();
    mode->SetLanguage(start + 1);
    EXPECT_EQ(StoredPreferences(), "marker");
}

TEST_F(Creation, AnalyticsStartOncePerProcessAndOnlyWithConsent) {
    GameMode* mode = CreateMode();
    world.Step();
    ASSERT_NE(Tamsel::GameAnalyticsInterface::main.get(), nullptr);
    using Tamsel::GameAnalyticsImpl;

    Preferences::main()->analyticsPermission = false;
    mode->StartAnalytics();
    // Without consent neither the session nor the engine's own collection is on.
    EXPECT_FALSE(GameAnalyticsImpl::sessionActive);
    EXPECT_FALSE(engine::AnalyticsService::Get().engineCollection());

    // Consent given later in the process: only the first call could start the sink.
    Preferences::main()->analyticsPermission = true;
    mode->StartAnalytics();
    EXPECT_FALSE(GameAnalyticsImpl::sessionActive);
    // The two switches behave differently: engine collection follows the current consent on each
    // call, while the session was settled by the first call and stays off.
    EXPECT_TRUE(engine::AnalyticsService::Get().engineCollection());

    // The reset forgets that analytics were already started. Consent is still true in the
    // preferences, so the next call does open the session.
    GameMode::ResetProcessState();
    mode->StartAnalytics();
    EXPECT_TRUE(GameAnalyticsImpl::sessionActive);
    GameMode::ResetProcessState();
}

TEST_F(Creation, SaveIfNeededWritesTheRecordOnce) {
    GameMode* mode = CreateMode();
    ASSERT_NE(Tamsel::SaveState::main(), nullptr) << "the record is loaded at the first creation";
    engine::PreferenceStore::Get().SetString(Tamsel::SaveState::Key, "marker");
    // With no save requested the call writes nothing, so the marker survives. After NeedSave(true)
    // the same call writes the record and drops the request, so a further call would have nothing
    // to do.
    mode->SaveIfNeeded();
    EXPECT_EQ(engine::PreferenceStore::Get().GetString(Tamsel::SaveState::Key), "marker");
    mode->NeedSave(true);
    mode->SaveIfNeeded();
    EXPECT_NE(engine::PreferenceStore::Get().GetString(Tamsel::SaveState::Key), "marker");
    EXPECT_FALSE(mode->needSave());
}

TEST_F(Creation, DivisorsOfTheTuningAreCheckedAtLoad) {
    Tamsel::GameSettings settings;
    settings.comboSeedPodDetonateInterval = 0;
    settings.comboWeightUpperFreq = -3;
    // The capture has to exist before OnAfterLoad runs, or the errors it logs would be missed.
    engine::LogCapture log;
    // Loading still succeeds with bad divisors: zero and negative values are both raised to 1,
    // each with an error naming its field, so a later division by them cannot hit zero.
    EXPECT_TRUE(settings.OnAfterLoad());
    EXPECT_EQ(settings.comboSeedPodDetonateInterval, 1);
    EXPECT_EQ(settings.comboWeightUpperFreq, 1);
    EXPECT_TRUE(log.Contains("comboSeedPodDetonateInterval", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("comboWeightUpperFreq", engine::LogLevel::Error));

    // Loads the real tuning asset as well, which shows that its delay is read as a duration of 30
    // seconds.
    auto shipped = engine::Assets::Load<Tamsel::GameSettings>("tuning/GameSettings.asset.json");
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->conservationModeDelay.totalSeconds(), 30);
}

TEST_F(Creation, AModeWhoseSetUpFailsSwitchesItselfOffAndRunsFrames) {
    struct Case {
        const char* what;
        bool withRegistry;
        const char* logged;
    };
    const Case cases[] = {
        {"no registry", false, "no asset registry"},
        {"a registry without its tuning", true, "tuning asset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no main pointers set, so neither can get by on a registry or
        // tuning left by an earlier mode.
        GameMode::ResetProcessState();
        engine::LogCapture log;
        // The fixture's registry is changed in place and not restored, so a case added after this
        // one would also run without the tuning.
        if (c.withRegistry) registry->gameSettings = nullptr;
        GameMode* mode = CreateMode<GameMode>(
            "Bare Mode", [&](GameMode& m) { m.assetList = c.withRegistry ? registry : nullptr; });
        EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error));
        EXPECT_FALSE(mode->isSetUp());
        EXPECT_FALSE(mode->enabled());
        EXPECT_FALSE(mode->input());
        // Frames and physics steps run; what other objects may still ask of the mode is harmless.
        world.StepSeconds(0.5);
        mode->SpawnPollenRandom({0.0f, 0.0f}, 10, true);
        mode->SpawnPollenRandomCombo({0.0f, 0.0f}, 10, true, true);
        mode->StartConservationMode();
        mode->EndConservationMode();
        // Switched on again, the scene start still does not run without what it needs.
        mode->SetEnabled(true);
        world.StepSeconds(0.2);
        EXPECT_FALSE(mode->enabled());
        EXPECT_FALSE(mode->gameObject().GetComponent<Tamsel::LateFixedUpdate>());
        // The step after Destroy lets the removal take effect, so the next case does not start
        // with this mode still in the scene.
        engine::Object::Destroy(&mode->gameObject());
        world.Step();
    }
}

}  // namespace
