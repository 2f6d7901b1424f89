// GameMode: the bridge between the native pollen system and the seeds, the player and the
// camera, and the seed-combo shader pulse.

#include <algorithm>
#include <cmath>

#include "data/GameSettings.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Shader.h"
#include "foundation/Layers.h"
#include "foundation/MaterialList.h"
#include "foundation/native/PollenSystem.h"
#include "game/GameMode.h"
#include "game/LevelGameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/CameraBehaviour.h"
#include "world/SeedBase.h"

namespace Tamsel {

using TamselNative::CollisionState;
using TamselNative::PollenSystem;

namespace {
// Upper bound for the hit-sound queue value, applied where UpdatePollenSystem raises it.
constexpr int kPollenHitSoundQueueMax = 15;
}  // namespace

// The function-local static is built on the first call and then shared by every caller, so
// settings and pollen outlive a single mode object. RegisterSeeds hands it a fresh seed list
// through Init.
PollenSystem& GameMode::pollen() {
    static PollenSystem instance;
    return instance;
}

// Fills seedList first, then builds one SeedInfo per entry in the same order. From Init on, a
// seed's place in seedList is also its index in the pollen system, which UpdatePollenSystem relies
// on when it reads viewSeedIndices, so the list must not be reordered or thinned out afterwards.
void GameMode::RegisterSeeds() {
    seedList.clear();
    for (SeedBase* seed : engine::FindObjectsOfType<SeedBase>()) seedList.emplace_back(seed);
    seedTotalCountValue = static_cast<int>(seedList.size());

    std::vector<TamselNative::SeedInfo> infos;
    infos.reserve(seedList.size());
    for (const auto& ref : seedList) {
        const SeedBase* seed = ref.get();
        TamselNative::SeedInfo info;
        info.position = seed->position();
        info.radius = seed->ScaledRadius();
        info.collected = seed->pollenCollected;
        info.capacity = seed->pollenRequired();
        // An activated seed goes in as state 0, one still waiting for pollen as state 1.
        info.state = seed->activated ? 0 : 1;
        infos.push_back(info);
    }
    std::vector<TamselNative::SeedHandle> handles = pollen().Init(infos, Layers::Renderables);
    for (size_t i = 0; i < seedList.size(); ++i) {
        SeedBase* seed = seedList[i].get();
        if (!seed) continue;
        // Fewer handles than seeds leaves the rest with a default handle instead of one from an
        // earlier registration.
        seed->handle = i < handles.size() ? handles[i] : TamselNative::SeedHandle();
        // Runs after the handle is assigned, so the seed can already use it here.
        seed->OnSeedFinalize();
    }

    // These accelerations are copied once per registration, while the fade speeds are refreshed on
    // each update.
    if (const GameSettings* settings = GameSettings::main.get()) {
        pollen().settings.moveTowardsGravityAccel = settings->pollenMoveTowardsGravity;
        pollen().settings.moveTowardsSeedAccel = settings->pollenMoveTowardsSeed;
        pollen().settings.moveTowardsFadeAccel = settings->pollenMoveTowardsFade;
    }
    ApplyPollenMaterial();
}

// Works in three stages: write the inputs into the settings, run Step, then read the results back.
// An input written after Step would take effect one update late.
void GameMode::UpdatePollenSystem() {
    PollenSystem& system = pollen();
    TamselNative::PollenSettings& in = system.settings;
    if (!GameSettings::main) return;  // a mode without its tuning is switched off
    const GameSettings& settings = *GameSettings::main;
    in.colorFadeSpeed = settings.pollenColorFadeSpeed;
    in.alphaFadeSpeed = settings.pollenAlphaFadeSpeed;

    if (const PlayerBehaviour* player = PlayerBehaviour::main.get()) {
        // Spinning is tested first and so wins over swinging. With a collider radius of 2,
        // spinning attracts within 10 and the plain state collides within 6.
        if (player->isSpinning()) {
            in.state = CollisionState::Attract;
            in.collisionRadius = player->colliderRadius() * 5.0f;
        } else if (player->state() == PlayerState::Swinging) {
            in.state = CollisionState::Sweep;
            in.collisionRadius = player->silkSweepRadius();
        } else {
            in.state = CollisionState::Collide;
            in.collisionRadius = player->colliderRadius() * 3.0f;
        }
        in.playerPosition = player->position();
        in.sweepEnd = player->anchorPosition();
        in.attractRadius = player->pollenAttractRadius();
        in.attractSpeed = player->pollenAttractSpeed;
        in.seedTriggerRadius = player->seedTriggerRadius;
    } else {
        // The remaining player inputs keep their last values here; the state alone tells the
        // system that there is no player.
        in.state = CollisionState::Disabled;
    }

    if (const CameraBehaviour* camera = CameraBehaviour::main.get()) {
        in.visionCoord = camera->position();
        in.viewRect = camera->GenerateViewBounds().ToRect();
    }
    in.visionRadius = settings.pollenDespawnRadius;

    system.Step();

    // The on-screen list is rebuilt only on steps that refreshed the nearest seed and otherwise
    // keeps its earlier content. A refresh without indices leaves it empty.
    if (system.updatedNearestSeedThisFrame) {
        onScreenSeedList.clear();
        if (system.viewSeedIndices) {
            for (int i : *system.viewSeedIndices)
                if (i >= 0 && i < static_cast<int>(seedList.size()))
                    onScreenSeedList.push_back(seedList[static_cast<size_t>(i)]);
        }
    }

    // The queue only rises here: with 4 queued, 9 hits make it 9, 3 hits leave it at 4, and 40
    // hits make it 15.
    if (system.hitCount > pollenHitSoundQueueValue)
        pollenHitSoundQueueValue = std::clamp(system.hitCount, 0, kPollenHitSoundQueueMax);

    if (system.consumedCount >= 1) {
        bool becameFull = false;
        for (const auto& ref : seedList) {
            SeedBase* seed = ref.get();
            // Full seeds are skipped, so becameFull reports only seeds that filled up during this
            // pass.
            if (!seed || seed->isFull || !seed->handle) continue;
            const int collected = seed->handle.collected();
            if (collected != seed->pollenCollected) {
                // The handle reports a running total, so the seed is given just the difference: a
                // total of 12 against 9 already taken passes on 3.
                seed->ConsumePollen(collected - seed->pollenCollected);
                becameFull = becameFull || seed->isFull;
            }
        }
        // Called once after the loop, however many seeds filled up, so that pollen stops heading
        // for a target that is already full.
        if (becameFull) system.ForceFindTarget();
    }
}

void GameMode::SpawnPollenRandomCombo(engine::Vector2 location, int count, bool incrementCombo,
                                      bool activateOnSpawn) {
    // Pods may ask a mode whose set-up failed; without the tuning no pollen is spawned.
    if (!GameSettings::main) return;
    PlayerBehaviour* player = PlayerBehaviour::main.get();
    // Without a player there is no combo or spawn modifier to read, so the count goes out
    // unweighted.
    if (!player) {
        SpawnPollenRandom(location, count, false);
        return;
    }
    const GameSettings& settings = *GameSettings::main;
    const int combo =
        incrementCombo ? player->GetComboIncremental(ComboType::Pod) : player->GetCombo(ComboType::Pod);
    // A period below 1 would divide by zero; the asset check refuses it, this keeps it harmless.
    const int upperFreq = std::max(settings.comboWeightUpperFreq, 1);
    // Every upperFreq-th combo uses the upper curve. With a frequency of 5, combos 5 and 10 use it
    // and 7 does not; the test for at least 1 keeps combo 0, which also divides evenly, on the
    // normal curve.
    const float weight = combo >= 1 && combo % upperFreq == 0
                             ? settings.comboWeightUpper.Evaluate(static_cast<float>(combo))
                             : settings.comboWeight.Evaluate(static_cast<float>(combo));
    // The fraction is dropped: a count of 10 at weight 1.25 and modifier 1 spawns 12.
    const int n =
        static_cast<int>(std::floor(static_cast<float>(count) * weight * player->pollenSpawnModifier));
    if (activateOnSpawn)
        if (LevelGameMode* stage = LevelGameMode::main.get()) stage->pollenCollected += n;
    const float spread = player->pollenIncreaseSpread;
    // The weight raises the top speed as well as the amount. Weight 2, an added velocity of 3, a
    // maximum of 10 and a spread of 1.5 give (6 + 10) * 1.5 = 24.
    pollen().SpawnRandom(
        location, n, settings.pollenSpawnVelocityMin * spread,
        (weight * settings.pollenSpawnAddVelocityPerCombo + settings.pollenSpawnVelocityMax) * spread,
        settings.pollenSpawnActivationTimer, activateOnSpawn);
}

void GameMode::SpawnPollenRandom(engine::Vector2 location, int count, bool activateOnSpawn) {
    if (!GameSettings::main) return;
    const GameSettings& settings = *GameSettings::main;
    // Pollen that is active from the start is credited to the stage at once.
    if (activateOnSpawn)
        if (LevelGameMode* stage = LevelGameMode::main.get()) stage->pollenCollected += count;
    pollen().SpawnRandom(location, count, settings.pollenSpawnVelocityMin, settings.pollenSpawnVelocityMax,
                         settings.pollenSpawnActivationTimer, activateOnSpawn);
}

void GameMode::UpdateSeedComboPulse() {
    const PlayerBehaviour* player = PlayerBehaviour::main.get();
    if (!player || !GameSettings::main) return;
    // A period below 1 would divide by zero; the asset check refuses it, this keeps it harmless.
    const int n = std::max(GameSettings::main->comboSeedPodDetonateInterval, 1);
    const int c = player->GetCombo(ComboType::Seed);
    const float dt = engine::Time::deltaTime();
    // The pulse lights up one seed short of each multiple: with an interval of 5, at combos 4, 9
    // and 14. It rises fully in 0.2 s and fades over 1 s. An interval of 1 keeps it lit, since the
    // remainder is then always 0.
    if (c % n == n - 1)
        seedComboAnimAlpha = engine::Mathf::MoveTowards(seedComboAnimAlpha, 1.0f, 5.0f * dt);
    else
        seedComboAnimAlpha = engine::Mathf::MoveTowards(seedComboAnimAlpha, 0.0f, dt);
    ApplySeedComboPulse();
}

void GameMode::ApplyPollenMaterial() {
    if (const MaterialList* materials = MaterialList::main.get())
        pollen().SetMaterial(materials->pollenMaterial);
}

void GameMode::ApplySeedComboPulse() {
    engine::Shader::SetGlobalFloat(seedComboAnimAlphaID, seedComboAnimAlpha);
}

}  // namespace Tamsel
