/*
 * Runs the scene-wide side of a playable stage: it settles which profile and level state the scene
 * plays on, restores seeds and attached objects from that state, spawns the player and hands out
 * explosion pools. Awake resolves the profile, scene index and level state, which the restore
 * steps then read. PreStageInit marks saved seeds as activated and queues them in fireSeedEvents,
 * and PostStageInit fires their events. The player is created by a routine that spans several
 * frames, with one flag keeping a second routine from starting beside it.
 */
#include "game/PlayableGameMode.h"

#include <algorithm>
#include <cmath>

#include "data/AssetList.h"
#include "data/Character.h"
#include "data/GameSettings.h"
#include "data/LevelState.h"
#include "data/Preferences.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Registry.h"
#include "foundation/Layers.h"
#include "foundation/Utility.h"
#include "player/PlayerBehaviour.h"
#include "player/PlayerVisualBehaviour.h"
#include "presentation/PoolAnimatorManager.h"
#include "world/ObjectSavePlayerAttach.h"
#include "world/SeedBehaviour.h"

namespace Tamsel {

namespace {

// A blocked spawn point keeps searching; this many candidates in, the log says so once.
constexpr int kSpawnSearchWarnAfter = 200;
// One row per seed size, interval then count.
const PlayableGameMode::SeedPollenReduce kDefaultReduces[PlayableGameMode::SeedSizeCount] = {
    {4.0f, 1}, {4.0f, 3}, {4.0f, 5}, {4.0f, 5}};
constexpr int kDefaultCounts[PlayableGameMode::SeedSizeCount] = {30, 100, 300, 400};

}  // namespace

PlayableGameMode::PlayableGameMode() = default;
PlayableGameMode::~PlayableGameMode() = default;

void PlayableGameMode::Awake() {
    GameMode::Awake();
    if (!alive() || !isSetUp()) return;
    main = Utility::EnsureInstance(main, this);
    // Another instance holds main: this one stops before it has pools, a profile or a level state.
    if (main.get() != this) return;

    ValidatePollenTables();
    const AssetList* registry = AssetList::main.get();
    // The mode's own override wins over the registry. With neither, the value stays null and
    // SpawnPlayerDelayed reports it when a player is due.
    playerTemplateValue =
        playerTemplateOverride ? playerTemplateOverride : (registry ? registry->playerTemplate : nullptr);
    if (registry) {
        // The pools keep the order of the templates, and GetPodExplosionPoolWithCombo depends on
        // it: a later pool answers a higher combo.
        for (const auto& t : registry->podExplosionTemplates)
            podPools.push_back(std::make_unique<PoolAnimatorManager>(t));
        seedPool = std::make_unique<PoolAnimatorManager>(registry->seedExplosionTemplate);
    }
    ResolveStage();
    CollectCandidateGuideCharacters();
}

// Rebuilds the list from the characters that are not the selected one and have at least one
// non-null speech tip. Without preferences nobody counts as selected, so nobody is left out for
// that reason; without settings or a character list the result is empty.
void PlayableGameMode::CollectCandidateGuideCharacters() {
    candidateGuides.clear();
    const GameSettings* tuning = GameSettings::main.get();
    if (!tuning || !tuning->characters) return;
    const Preferences* prefs = Preferences::main();
    const std::shared_ptr<Character> selected = prefs ? prefs->GetSelectedCharacter() : nullptr;
    for (const std::shared_ptr<Character>& c : *tuning->characters) {
        if (!c || c == selected) continue;
        if (std::none_of(c->speechTips.begin(), c->speechTips.end(),
                         [](const auto& t) { return t != nullptr; }))
            continue;
        candidateGuides.push_back(c);
    }
}

// Brings both tables to one usable entry per seed size, logging what it had to replace. Counts of
// {50, 0} are first padded to {50, 0, 0, 0} and end as {50, 100, 300, 400}; surplus entries are
// cut off.
void PlayableGameMode::ValidatePollenTables() {
    const std::string scene = engine::SceneManager::GetActiveScene().path();
    if (seedPollenCounts.size() != SeedSizeCount || seedPollenReduces.size() != SeedSizeCount)
        engine::Log::Error("Scene '{}': the seed pollen tables need {} entries each (counts {}, reduces {})",
                           scene, SeedSizeCount, seedPollenCounts.size(), seedPollenReduces.size());
    seedPollenCounts.resize(SeedSizeCount, 0);
    seedPollenReduces.resize(SeedSizeCount);
    for (int i = 0; i < SeedSizeCount; ++i) {
        if (seedPollenCounts[static_cast<size_t>(i)] <= 0) {
            engine::Log::Error("Scene '{}': seedPollenCounts[{}] is {}; it must be above 0, {} is used",
                               scene, i, seedPollenCounts[static_cast<size_t>(i)], kDefaultCounts[i]);
            seedPollenCounts[static_cast<size_t>(i)] = kDefaultCounts[i];
        }
        // The negated comparison below also catches NaN, which compares false with everything;
        // infinity needs its own test.
        SeedPollenReduce& r = seedPollenReduces[static_cast<size_t>(i)];
        // Decay divides by the interval.
        if (!(r.interval > 0.0f) || !std::isfinite(r.interval)) {
            engine::Log::Error(
                "Scene '{}': seedPollenReduces[{}].interval is {}; it must be above 0, {} is used", scene, i,
                r.interval, kDefaultReduces[i].interval);
            // The whole row is replaced, so a count set beside a bad interval is lost with it.
            r = kDefaultReduces[i];
        }
    }
}

// Takes the profile from the first source that has one: the selection, a lookup by scene, the
// debug field, then one made on the spot. This has to come first, because the scene index and a
// fresh level state are both derived from the profile.
void PlayableGameMode::ResolveStage() {
    const engine::Scene& scene = engine::SceneManager::GetActiveScene();
    stageProfileValue = selection.stageProfile;
    if (!stageProfileValue) stageProfileValue = StageProfile::GetStageProfileWithScene(scene);
    if (!stageProfileValue) stageProfileValue = DEBUG_stageProfile;
    if (!stageProfileValue) {
        // A scene opened directly: a profile of its own, so it can be played.
        auto made = std::make_shared<StageProfile>();
        made->levelID = IntHash(scene.buildIndex());
        made->scenes.emplace_back(StageProfile::StripScenePath(scene.path()));
        made->displayIntro = true;
        stageProfileValue = std::move(made);
    }
    sceneIndexInLevelValue = stageProfileValue->GetIndexWithScenePath(scene.path());
    isEditSceneValue = scene.name().find(StageProfile::EditSceneSuffix) != std::string::npos;

    levelStateValue = nullptr;
    SaveState* save = SaveState::main();
    const int index = selection.levelStateIndex;
    // A negative index, a missing save or a save without slots leads to a fresh state with no
    // warning. With three slots, index 3 is warned about, and so is an index in range whose slot
    // is empty.
    if (index >= 0 && save && !save->levelStates.empty()) {
        if (index < static_cast<int>(save->levelStates.size()) &&
            save->levelStates[static_cast<size_t>(index)]) {
            // This points into the save itself, so what the stage writes through it lands in the
            // saved slot.
            levelStateValue = &*save->levelStates[static_cast<size_t>(index)];
        } else {
            engine::Log::Warning(
                "Save slot {} does not exist ({} slots); the stage runs on a slot that is not kept", index,
                save->levelStates.size());
        }
    }
    if (!levelStateValue) {
        // freshLevelState owns the object and levelStateValue only points at it, so the two must
        // be replaced together. After this, levelStateValue is not null.
        freshLevelState = std::make_unique<LevelState>(stageProfileValue->levelID);
        levelStateValue = freshLevelState.get();
    }
}

// ---------------------------------------------------------------------------------------------
// Restore

void PlayableGameMode::PreStageInit() {
    GameMode::PreStageInit();
    fireSeedEvents.clear();
    if (!levelStateValue) return;
    // Seeds by id for matching against the save. Those on inactive objects or with the zero id are
    // left out and so are not restored from here.
    std::map<int32_t, SeedBehaviour*> table;
    for (SeedBehaviour* seed : engine::FindObjectsOfType<SeedBehaviour>()) {
        if (!seed->gameObject().activeInHierarchy() || seed->id == IntHash::zero()) continue;
        table.emplace(seed->id.value, seed);  // the first one found wins
    }
    const auto& saved = levelStateValue->GetSeedStates(sceneIndexInLevelValue);
    // The first call removes its matches from the table, so the second sees just the seeds this
    // scene's saved list did not name. The start count covers that list alone.
    seedUnlockedFromStartValue = saved ? CullingCollectedSeeds(table, *saved) : 0;
    CullingCollectedSeedsAll(table);
}

// Marks each listed seed found in the table as already activated and returns how many there were.
// With seeds 7 and 8 in the table, the ids {7, 7, 9} give 1: the first 7 is erased on its match,
// the second finds nothing, and 9 is not there. The events are only queued here, for PostStageInit
// to fire.
int PlayableGameMode::CullingCollectedSeeds(std::map<int32_t, SeedBehaviour*>& table,
                                            const std::vector<IntHash>& ids) {
    int count = 0;
    for (IntHash id : ids) {
        auto it = table.find(id.value);
        if (it == table.end()) continue;
        SeedBehaviour* seed = it->second;
        seed->SetEnabled(false);
        seed->OverrideActivated();
        fireSeedEvents.emplace_back(seed);
        table.erase(it);
        ++count;
    }
    return count;
}

void PlayableGameMode::PostStageInit() {
    GameMode::PostStageInit();
    // A seed destroyed since it was queued yields null and is skipped.
    for (const auto& ref : fireSeedEvents)
        if (SeedBehaviour* seed = ref.get()) seed->FireEvents();
}

void PlayableGameMode::PostInitializeObjects() {
    GameMode::PostInitializeObjects();
    if (levelStateValue) {
        // The saved ids are merged into the list without duplicates, so no id is added a second
        // time.
        if (const auto& saved = levelStateValue->GetPlayerAttachedObjectStates(sceneIndexInLevelValue))
            for (IntHash id : *saved)
                if (std::find(restoredPlayerAttachIds.begin(), restoredPlayerAttachIds.end(), id) ==
                    restoredPlayerAttachIds.end())
                    restoredPlayerAttachIds.push_back(id);
    }
    // As ordinary events after the objects initialised, so restored growth plays visibly.
    ObjectSavePlayerAttach::FireSavedAttachEvents(restoredPlayerAttachIds);
}

void PlayableGameMode::OnSavePlayerAttachObject(ObjectSavePlayerAttach* marker) {
    if (!marker) return;
    const IntHash id = marker->uniqueID();
    // A marker that reports repeatedly is listed once, at the place of its first report.
    if (std::find(savedPlayerAttachIds.begin(), savedPlayerAttachIds.end(), id) == savedPlayerAttachIds.end())
        savedPlayerAttachIds.push_back(id);
}

// ---------------------------------------------------------------------------------------------
// Player spawn

void PlayableGameMode::SpawnPlayer(const PlayerSpawnSettings& settings) {
    // Two routines would make two players: the running one wins.
    if (spawning) {
        engine::Log::Warning("A player spawn was asked for while one is running; it is ignored");
        return;
    }
    // Set before the routine starts, so a second request in the same frame is already refused.
    spawning = true;
    StartRoutine(SpawnPlayerDelayed(settings));
}

// Removes the old player at once, searches for a spot free of rock, waits out the rest of the
// delay and then creates the new player. The settings are taken by value because the routine
// outlives the call that started it, and a reference could dangle after the first wait.
engine::Routine PlayableGameMode::SpawnPlayerDelayed(PlayerSpawnSettings settings) {
    if (PlayerBehaviour* old = PlayerBehaviour::main.get()) {
        engine::SceneObject* o = &old->gameObject();
        // main is cleared ahead of the destruction, so code running during it does not find the
        // dying player there.
        PlayerBehaviour::main = {};
        engine::Object::DestroyImmediate(o);
    }
    const engine::Vector2 candidate = settings.position;
    const float radius = 1.0f;
    const int rockMask = 1 << Layers::Rock;
    // Frames spent on the search count towards the delay, and only the remainder is waited for at
    // the end. With a delay of 0.5 s and three frames of 0.1 s used up, 0.2 s is left.
    float delay = settings.delay;
    delay -= engine::Time::deltaTime();
    co_await engine::WaitForEndOfFrame{};
    float x = candidate.x;
    // Widens the search by one radius to each side per frame, right before left, at an unchanged
    // height. From x = 10 the order is 10, 11, 9, 12, 8.
    for (int i = 0;; ++i) {
        x = candidate.x + radius * static_cast<float>(i);
        if (!engine::Physics2D::OverlapCircle({x, candidate.y}, radius, rockMask)) break;
        // At i = 0 left and right are the same point, which has just been tested.
        if (i > 0) {
            x = candidate.x - radius * static_cast<float>(i);
            if (!engine::Physics2D::OverlapCircle({x, candidate.y}, radius, rockMask)) break;
        }
        if (i + 1 == kSpawnSearchWarnAfter)
            engine::Log::Warning("Player spawn at ({}, {}): no free place within {} steps; still searching",
                                 candidate.x, candidate.y, kSpawnSearchWarnAfter);
        delay -= engine::Time::deltaTime();
        co_await engine::WaitForEndOfFrame{};
    }
    if (delay > 0.0f) co_await engine::WaitForSeconds{delay};

    // Cleared before the error exits below, so a spawn that fails does not block the next request.
    spawning = false;
    if (!playerTemplateValue) {
        engine::Log::Error("No player template: the player cannot be created");
        co_return;
    }
    engine::SceneObject* o = engine::Instantiate(*playerTemplateValue, engine::Vector3{x, candidate.y, 0.0f},
                                                 engine::Quaternion::identity());
    PlayerBehaviour* player = o ? o->GetComponent<PlayerBehaviour>() : nullptr;
    if (!player) {
        engine::Log::Error("The player template makes no player");
        co_return;
    }
    // This hook runs before direction, character look and stasis are applied to the new player.
    OnCreatePlayer();
    player->ApplyDirection(static_cast<Direction>(settings.direction));
    if (PlayerVisualBehaviour* look = player->visual.get(); look && Preferences::main())
        look->ApplyCharacterInfo(Preferences::main()->GetSelectedCharacter().get());
    selection.DispatchAbilityPlayerStart(player);
    // Uses the x the search ended on, which can differ from settings.position when that spot was
    // blocked.
    player->ApplyStasis({x, candidate.y}, static_cast<StasisFlags>(settings.stasisFlags),
                        settings.stasisDuration, settings.launchForce);
    player->ApplyStasisImmunity();
    if (settings.sceneTeleporter) player->OnSpawnSceneTeleporter(settings.sceneTeleporter);
}

// ---------------------------------------------------------------------------------------------
// Pools, restart, stage finish

PoolAnimatorManager* PlayableGameMode::GetPodExplosionPoolWithCombo(int combo) {
    if (podPools.empty()) {
        if (!warnedNoPodPool) {
            warnedNoPodPool = true;
            engine::Log::Error("No pod explosion templates in the registry: pod bursts show no effect");
        }
        return nullptr;
    }
    // The index is the number of leading thresholds below the combo, capped at the last pool. With
    // thresholds {5, 10} and two pools, a combo of 5 gives pool 0, 6 gives pool 1, and 11 would
    // give 2 but is capped to 1. This expects the thresholds in ascending order.
    size_t index = 0;
    if (GameSettings::main) {
        const auto& thresholds = GameSettings::main->comboExplosionThresholds;
        while (index < thresholds.size() && thresholds[index] < combo) ++index;
    }
    return podPools[std::min(index, podPools.size() - 1)].get();
}

void PlayableGameMode::RestartStage() {
    if (!stageProfileValue) return;
    std::string path = stageProfileValue->GetSceneReferenceWithIndex(sceneIndexInLevelValue).path;
    // The path from the profile is converted so that a restart from an edit scene stays in the
    // edit scene.
    if (isEditSceneValue) path = StageProfile::ConvertToEditScenePath(path);
    LoadSceneSettings settings;
    settings.path = path;
    settings.enterNewStage = true;
    settings.stageProfile = stageProfileValue;
    settings.introSpectraCount = 0;
    LoadStage(settings);
}

void PlayableGameMode::OnStageFinish(const LoadSceneSettings& settings) {
    GameMode::OnStageFinish(settings);
    // With the profile dropped, a ResolveStage that reads this selection moves on to the lookup by
    // scene.
    if (settings.resetSelection) selection.stageProfile.reset();
}

ENGINE_REGISTER(PlayableGameMode::SeedPollenReduce, void) {
    type.Field("interval", &PlayableGameMode::SeedPollenReduce::interval);
    type.Field("count", &PlayableGameMode::SeedPollenReduce::count);
}

// The pollen tables are filled from data through these names, which is why Awake checks them
// before use.
ENGINE_REGISTER(PlayableGameMode, GameMode) {
    type.Field("playerTemplateOverride", &PlayableGameMode::playerTemplateOverride);
    type.Field("DEBUG_stageProfile", &PlayableGameMode::DEBUG_stageProfile);
    type.Field("seedPollenCounts", &PlayableGameMode::seedPollenCounts);
    type.Field("seedPollenReduces", &PlayableGameMode::seedPollenReduces);
}

}  // namespace Tamsel
