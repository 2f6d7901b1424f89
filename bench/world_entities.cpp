// 1,000 live pooled pods drifting around the camera: one physics step of the engine's
// hooks, each pod checking its distance from the camera and setting its drift. Target: 0.3 ms.
// 50 enemies among 200 pods with the player's pod attack on: 25 lasers firing (their beams
// tested against the player and swept over the pods), 25 split bodies, half of them split.
// Target: 0.5 ms.
// 50 enemies of the other kinds among 200 pods with the pod attack on: 20 missile carriers with
// their volleys out (240 missiles homing, each testing the pods), 10 gravity enemies spinning,
// 10 shield enemies and 10 mines in view. Target: 0.5 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "data/AssetList.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "game/GameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/CameraBehaviour.h"
#include "support/ShippedRegistry.h"
#include "support/TestWorld.h"
#include "world/GravityEnemyBehaviour.h"
#include "world/LaserEnemyBehaviour.h"
#include "world/MineEnemyBehaviour.h"
#include "world/MissileEnemyBehaviour.h"
#include "world/MissileEnemyMissile.h"
#include "world/PodBase.h"
#include "world/PodTargets.h"
#include "world/ShieldEnemyBehaviour.h"
#include "world/SplitEnemyBehaviour.h"

namespace {

// Both the default number of pods in a stage and the number the first benchmark expects to find in
// play.
constexpr int kEntities = 1000;

// Sets up everything a benchmark steps: the world, the game mode, the pods and, if asked for, a
// posed player with one of two enemy mixes. The stage owns the world and the pools, while the
// entities are reached through raw pointers or the engine's own lists. Game mode state belongs to
// the process, so it is reset on both ends of a stage's life.
struct Stage {
    std::unique_ptr<testing_support::TestWorld> world;
    std::unique_ptr<Tamsel::EntityBehaviour::EntityPoolBase> pool;
    std::unique_ptr<Tamsel::EntityBehaviour::EntityPoolBase> lasers;
    std::unique_ptr<Tamsel::EntityBehaviour::EntityPoolBase> splits;
    // Filled by AddOtherEnemies in a fixed order: carriers, gravity enemies, shields, mines. The
    // mine pool is therefore the last one.
    std::vector<std::unique_ptr<Tamsel::EntityBehaviour::EntityPoolBase>> others;
    // Counted once at the end of AddOtherEnemies and not updated while the benchmark steps.
    int missilesOut = 0;

    enum class Kinds { LasersAndSplits, TheOthers };

    explicit Stage(int pods = kEntities, int enemies = 0, Kinds kinds = Kinds::LasersAndSplits) {
        engine::Log::SetEcho(false);
        world = std::make_unique<testing_support::TestWorld>(1.0 / 60.0);
        // An earlier benchmark in this process may have left its game mode state behind.
        Tamsel::GameMode::ResetProcessState();
        auto load = [](const char* path) { return engine::Assets::Load<engine::Template>(path); };
        auto registry = testing_support::ShippedRegistry();
        engine::SceneObject* o = engine::SceneObject::Create("Game Mode");
        // The object is inactive while the component is added, so the asset list is already set
        // when the game mode becomes active.
        o->SetActive(false);
        o->AddComponent<Tamsel::GameMode>()->assetList = registry;
        o->SetActive(true);
        world->Step();  // the scene start: camera and entity radii

        pool = Tamsel::EntityBehaviour::CreatePoolFor(load("templates/Pod.template.json"));
        // Without a camera the pods gather round the origin, and the first benchmark then reports
        // an error.
        const engine::Vector2 c =
            Tamsel::CameraBehaviour::main ? Tamsel::CameraBehaviour::main->position() : engine::Vector2{};
        for (int i = 0; i < pods; ++i) {
            // The offset has a length of at most 1 before scaling, so the pods start within 60
            // units of the centre.
            const engine::Vector2 at = c + engine::Random::insideUnitCircle() * 60.0f;
            auto* pod = dynamic_cast<Tamsel::PodBase*>(pool->CreateEntityDynamic(at, 0.0f));
            // A pod that could not be made is passed over here; the first benchmark compares the
            // number in play with kEntities to catch that.
            if (pod) pod->OnSpawn(engine::Random::onUnitCircle());
        }
        // Enemies come after the pods, and with a count of 0 neither mix nor the player is
        // created.
        if (enemies > 0 && kinds == Kinds::LasersAndSplits) AddEnemies(c, enemies);
        if (enemies > 0 && kinds == Kinds::TheOthers) AddOtherEnemies(c, enemies);
        // Two steps on the finished stage, so that the first steps after spawning stay out of the
        // measurement.
        world->Step(2);
    }
    // Makes a player that stands at the given point in the flying state with the pod attack on.
    // Its behaviour is disabled, so the state and position set here are not changed by its own
    // steps.
    static Tamsel::PlayerBehaviour* PosedPlayer(engine::Vector2 c) {
        auto* player = engine::SceneObject::Create("Player")->AddComponent<Tamsel::PlayerBehaviour>();
        player->SetEnabled(false);  // posed: its own steps would move it
        player->DEBUG_SetState(Tamsel::PlayerState::Flying);
        player->SetPosition(c);
        player->enemyPodAttack = true;
        return player;
    }
    // Two fifths missile carriers, a fifth each gravity, shield and mine enemies.
    void AddOtherEnemies(engine::Vector2 c, int count) {
        PosedPlayer(c);
        // Stores the new pool in others, which owns it, and hands back a plain pointer. That
        // pointer stays good when the vector grows, because only the unique_ptr moves and not the
        // pool.
        auto pool = [this](const char* path) {
            others.push_back(
                Tamsel::EntityBehaviour::CreatePoolFor(engine::Assets::Load<engine::Template>(path)));
            return others.back().get();
        };
        auto* carriers = pool("templates/MissileEnemy.template.json");
        auto* gravities = pool("templates/GravityEnemy.template.json");
        auto* shields = pool("templates/ShieldEnemy.template.json");
        auto* mines = pool("templates/MineEnemy.template.json");
        auto at = [c] { return c + engine::Random::insideUnitCircle() * 40.0f; };
        std::vector<Tamsel::MissileEnemyBehaviour*> racks;
        std::vector<Tamsel::ShieldEnemyBehaviour*> shieldBodies;
        // Multiplying before dividing keeps the fraction: 50 * 2 / 5 gives 20 carriers, and 50 / 5
        // gives 10 of each other kind, 50 in all. A count that is not a multiple of five is
        // rounded down for each kind.
        for (int i = 0; i < count * 2 / 5; ++i)
            if (auto* e =
                    dynamic_cast<Tamsel::MissileEnemyBehaviour*>(carriers->CreateEntityDynamic(at(), 0.0f)))
                racks.push_back(e);
        for (int i = 0; i < count / 5; ++i) {
            if (auto* e = dynamic_cast<Tamsel::GravityEnemyBehaviour*>(
                    gravities->CreateEntityDynamic(at(), 0.0f))) {
                e->isFiring = true;  // its turn under way: braking and spinning
                e->rotationSpeed = 700.0f;
            }
            if (auto* e =
                    dynamic_cast<Tamsel::ShieldEnemyBehaviour*>(shields->CreateEntityDynamic(at(), 0.0f)))
                shieldBodies.push_back(e);
            // The mine is told by hand that it is in view instead of waiting for the camera to
            // notice it.
            if (auto* e = dynamic_cast<Tamsel::MineEnemyBehaviour*>(mines->CreateEntityDynamic(at(), 0.0f)))
                e->OnEnterView();
        }
        // Comes before the volleys are fired, so the missiles do not spend this time in flight. At
        // 60 steps a second it is about 66 steps.
        world->StepSeconds(1.1);  // the shields get ready
        for (auto* s : shieldBodies) s->isVisible = true;
        for (auto* e : racks) {
            e->FireAllMissiles();
            e->isFiring = true;  // the volley under way: no reload, no new volley
            e->reloadTimer = 1e9f;
        }
        // Looks through all missiles in the world but adds only those launched and active, as each
        // comparison adds 1 or 0. With 20 carriers the benchmark expects 240, which is 12 from
        // each.
        for (Tamsel::MissileEnemyMissile* m :
             engine::World::Get().FindObjectsOfType<Tamsel::MissileEnemyMissile>())
            missilesOut += m->launched && m->isEntityActive();
    }
    // Half of the count become lasers and the rest split bodies, so an odd count gives the extra
    // one to the bodies: 51 makes 25 and 26.
    void AddEnemies(engine::Vector2 c, int count) {
        auto load = [](const char* path) { return engine::Assets::Load<engine::Template>(path); };
        Tamsel::PlayerBehaviour* player = PosedPlayer(c);
        lasers = Tamsel::EntityBehaviour::CreatePoolFor(load("templates/LaserEnemy.template.json"));
        splits = Tamsel::EntityBehaviour::CreatePoolFor(load("templates/SplitEnemy.template.json"));
        for (int i = 0; i < count / 2; ++i) {
            const engine::Vector2 at = c + engine::Random::insideUnitCircle() * 40.0f;
            if (auto* laser =
                    dynamic_cast<Tamsel::LaserEnemyBehaviour*>(lasers->CreateEntityDynamic(at, 0.0f))) {
                // Firing is switched on by hand, with a timer far longer than the run, so that the
                // beams are part of every measured step.
                laser->isFiring = true;
                laser->fireTimer = 1e9f;
            }
        }
        for (int i = 0; i < count - count / 2; ++i) {
            const engine::Vector2 at = c + engine::Random::insideUnitCircle() * 40.0f;
            auto* body = dynamic_cast<Tamsel::SplitEnemyBehaviour*>(splits->CreateEntityDynamic(at, 0.0f));
            if (!body) continue;
            body->isVisible = true;
            // Every second body is split by a real hit. The player has to be bombing for that hit
            // and goes back to flying at once, so the measured steps see a flying player. Of 25
            // bodies, those with i = 0, 2 ... 24 are hit, which is 13.
            if (i % 2 == 0) {
                player->DEBUG_SetState(Tamsel::PlayerState::Bombing);
                body->OnPlayerHit(player, true, true);
                player->DEBUG_SetState(Tamsel::PlayerState::Flying);
            }
        }
    }
    // The pools go first, then the game mode state, all while the world still exists. The world is
    // the first member, so it is destroyed last, after this body has run.
    ~Stage() {
        lasers.reset();
        splits.reset();
        others.clear();
        pool.reset();
        Tamsel::GameMode::ResetProcessState();
    }
};

void BM_PooledEntitiesPhysicsStep(benchmark::State& state) {
    Stage stage;
    // Without these the step would skip the distance checks and give a figure that looks good but
    // measures too little.
    if (!Tamsel::GameMode::main || !Tamsel::CameraBehaviour::main ||
        Tamsel::GameMode::main->entityDestroyRadiusSqr() <= 0.0f)
        state.SkipWithError("no game mode, camera or radius: the distance checks would not run");
    if (Tamsel::PodBase::GetActivePods().size() != static_cast<size_t>(kEntities))
        state.SkipWithError("the pods were not all in play");
    // Runs the fixed update directly rather than a whole world step, so that only the physics
    // hooks are timed.
    for (auto _ : state) engine::World::Get().RunFixedUpdate();
    // Read after the loop, so pods that left play during the run show up as a number below 1000.
    state.counters["entities"] = static_cast<double>(Tamsel::PodBase::GetActivePods().size());
}
BENCHMARK(BM_PooledEntitiesPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_EnemiesAmongPodsPhysicsStep(benchmark::State& state) {
    Stage stage(200, 50);
    if (!stage.lasers || !stage.splits) state.SkipWithError("the enemy templates made no pools");
    for (auto _ : state) {
        // The clock stands still here: each step gathers the pods anew, as a real one would.
        Tamsel::PodTargets::Forget();
        engine::World::Get().RunFixedUpdate();
    }
    state.counters["pods"] = static_cast<double>(Tamsel::PodBase::GetActivePods().size());
}
BENCHMARK(BM_EnemiesAmongPodsPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_OtherEnemiesAmongPodsPhysicsStep(benchmark::State& state) {
    Stage stage(200, 50, Stage::Kinds::TheOthers);
    // The last entry is the mine pool, made after the other three.
    if (stage.others.size() != 4 || !stage.others.back())
        state.SkipWithError("the enemy templates made no pools");
    // A carrier that was not created or did not fire fully would make the step cheaper, so
    // anything but the full 240 is an error.
    if (stage.missilesOut != 240) state.SkipWithError("not every carrier's rack is out");
    for (auto _ : state) {
        // Drops the gathered pods before each step, for the same reason as in the benchmark above.
        Tamsel::PodTargets::Forget();
        engine::World::Get().RunFixedUpdate();
    }
    state.counters["pods"] = static_cast<double>(Tamsel::PodBase::GetActivePods().size());
    // The number launched during setup, not the number still flying after the loop.
    state.counters["missiles"] = static_cast<double>(stage.missilesOut);
}
BENCHMARK(BM_OtherEnemiesAmongPodsPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
