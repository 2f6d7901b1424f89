/*
 * Writes enemy and player events to the log, from two sources. OnEnable subscribes to the static
 * events of the enemy classes, whose callbacks log at once, and OnDisable takes those
 * subscriptions back. Update polls what it compares between frames: the stage timer and the
 * player's immunity. The two meet in the mine callback, which stores the place and frame of an
 * explosion for Update to use when it names the likely cause of a hit.
 */
#include "debug/EnemyMonitor.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"
#include "game/LevelGameMode.h"
#include "player/PlayerBehaviour.h"
#include "world/EnemyBehaviour.h"
#include "world/EnemyPatrolSpawn.h"
#include "world/GravityEnemyBehaviour.h"
#include "world/LaserEnemyBehaviour.h"
#include "world/MineEnemyBehaviour.h"
#include "world/MissileEnemyBehaviour.h"
#include "world/MissileEnemyMissile.h"
#include "world/PodBase.h"
#include "world/ShieldEnemyBehaviour.h"
#include "world/SplitEnemyBehaviour.h"
#include "world/SplitEnemyFragment.h"

namespace Tamsel {

ENGINE_REGISTER(EnemyMonitor, engine::Behaviour) {}

namespace {

// The first cast that matches wins, so a class derived from another one in this list has to be
// tested before it. Other enemies go by their object's name. A null pointer fails each cast and
// ends as "none".
std::string KindOf(const EnemyBehaviour* enemy) {
    if (dynamic_cast<const LaserEnemyBehaviour*>(enemy)) return "laser";
    if (dynamic_cast<const SplitEnemyBehaviour*>(enemy)) return "split";
    if (dynamic_cast<const SplitEnemyFragment*>(enemy)) return "split fragment";
    if (dynamic_cast<const MissileEnemyBehaviour*>(enemy)) return "missile";
    if (dynamic_cast<const GravityEnemyBehaviour*>(enemy)) return "gravity";
    if (dynamic_cast<const ShieldEnemyBehaviour*>(enemy)) return "shield";
    if (dynamic_cast<const MineEnemyBehaviour*>(enemy)) return "mine";
    return enemy ? enemy->gameObject().name() : "none";
}

// The casts cut towards zero, so (-3.7, 12.9) is written as (-3, 12).
std::string Where(const engine::Vector2 p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")";
}

}  // namespace

// Each Add returns an id that OnDisable needs, so a new subscription here must get its own field
// and a matching Remove there.
void EnemyMonitor::OnEnable() {
    splitHandler = SplitEnemyBehaviour::onSplit.Add([](SplitEnemyBehaviour* e) {
        engine::Log::Info("Enemy monitor: split enemy split at {}", Where(e->position()));
    });
    chargeHandler = SplitEnemyBehaviour::onCharge.Add([](SplitEnemyBehaviour* e) {
        engine::Log::Info("Enemy monitor: split enemy charges from {}", Where(e->position()));
    });
    fireHandler = LaserEnemyBehaviour::onFire.Add([](LaserEnemyBehaviour* e) {
        engine::Log::Info("Enemy monitor: laser enemy fires at {}", Where(e->position()));
    });
    strikeHandler = LaserEnemyBehaviour::onBeamStrike.Add([](LaserEnemyBehaviour* e) {
        engine::Log::Info("Enemy monitor: a laser beam from {} strikes the player", Where(e->position()));
    });
    chargeHitHandler = SplitEnemyBehaviour::onChargeHit.Add([](SplitEnemyBehaviour* e) {
        engine::Log::Info("Enemy monitor: a split enemy's charge from {} hits the player",
                          Where(e->position()));
    });
    volleyHandler = MissileEnemyBehaviour::onVolley.Add([](MissileEnemyBehaviour* e) {
        engine::Log::Info("Enemy monitor: missile enemy fires its rack at {}", Where(e->position()));
    });
    missileHandler = MissileEnemyMissile::onPlayerStrike.Add([](MissileEnemyMissile* m) {
        engine::Log::Info("Enemy monitor: a missile hits the player at {}", Where(m->position()));
    });
    gravityHandler = GravityEnemyBehaviour::onGravityChange.Add([](GravityEnemyBehaviour*, float angle) {
        // Brings the angle into 0 to 359: -90 leaves a remainder of -90, and adding 360 makes 270.
        // The second remainder turns a sum of 360 or more back, so 360 gives 0 and not 360.
        const int degrees = ((static_cast<int>(std::lround(angle)) % 360) + 360) % 360;
        engine::Log::Info("Enemy monitor: gravity enemy turns the gravity to {} degrees after {:.2f} s",
                          degrees, engine::Time::time());
    });
    // This callback writes to the monitor through this, unlike the others, which capture nothing.
    // It must be removed before the monitor goes away, or an explosion would write to a dead
    // object.
    mineHandler = MineEnemyBehaviour::onExplode.Add([this](MineEnemyBehaviour* e) {
        engine::Log::Info("Enemy monitor: mine explodes at {}", Where(e->position()));
        lastMineAt = e->position();
        lastMineFrame = engine::Time::frameCount();
    });
    bounceHandler = ShieldEnemyShield::onBounce.Add([](ShieldEnemyShield* piece) {
        engine::Log::Info("Enemy monitor: a shield piece at {} bounces the player", Where(piece->position()));
    });
    killHandler = EnemyPatrolSpawn::onEnemyKill.Add([](EnemyPatrolSpawn* area, EnemyBehaviour* e) {
        engine::Log::Info("Enemy monitor: patrol area '{}' reports a kill ({})", area->gameObject().name(),
                          KindOf(e));
    });
}

// Leaving one of these out would keep its callback alive while disabled, and the next OnEnable
// would add a second one, so the event would be logged twice.
void EnemyMonitor::OnDisable() {
    SplitEnemyBehaviour::onSplit.Remove(splitHandler);
    SplitEnemyBehaviour::onCharge.Remove(chargeHandler);
    LaserEnemyBehaviour::onFire.Remove(fireHandler);
    EnemyPatrolSpawn::onEnemyKill.Remove(killHandler);
    LaserEnemyBehaviour::onBeamStrike.Remove(strikeHandler);
    SplitEnemyBehaviour::onChargeHit.Remove(chargeHitHandler);
    MissileEnemyBehaviour::onVolley.Remove(volleyHandler);
    MissileEnemyMissile::onPlayerStrike.Remove(missileHandler);
    GravityEnemyBehaviour::onGravityChange.Remove(gravityHandler);
    MineEnemyBehaviour::onExplode.Remove(mineHandler);
    ShieldEnemyShield::onBounce.Remove(bounceHandler);
}

void EnemyMonitor::Update() {
    if (const LevelGameMode* stage = LevelGameMode::main.get()) {
        const float timer = stage->levelTimer();
        // More than a frame's worth at once: a cost, not the clock running.
        if (lastTimer >= 0.0f && lastTimer - timer > 1.0f)
            engine::Log::Info("Enemy monitor: the stage timer drops by {:.1f} s to {:.1f} s",
                              lastTimer - timer, timer);
        // Stored on each frame with a stage, so a drop is measured against the last reading: 90.0
        // to 80.0 is logged as a drop of 10.0, while 90.00 to 89.98 is not. The negative start
        // value lets the first reading pass without a log.
        lastTimer = timer;
    }
    const PlayerBehaviour* player = PlayerBehaviour::main.get();
    if (!player) return;
    // A hit starts the player's immunity and leaves it flying; a stasis starts it too, but holds.
    const bool immune = player->attachImmunity();
    // Looks for the frame in which immunity begins, so a hit is logged once and not for as long as
    // the immunity lasts.
    const bool hit = immune && !wasImmune && player->state() == PlayerState::Flying;
    // Updated before the early return, or the next frame would compare against an outdated state.
    wasImmune = immune;
    if (!hit) return;
    const EnemyBehaviour* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    // Squared distances are enough to find the nearest. The search over all enemies runs just on
    // the frame of a hit; pods and inactive enemies are skipped.
    for (EnemyBehaviour* e : engine::FindObjectsOfType<EnemyBehaviour>()) {
        if (dynamic_cast<PodBase*>(e) || !e->isEntityActive()) continue;
        const float d = (e->position() - player->position()).sqrMagnitude();
        if (d < best) {
            best = d;
            nearest = e;
        }
    }
    std::string kind = KindOf(nearest);
    // An explosion counts in its own frame and the one after: a mine from frame 120 is accepted at
    // 121 but not at 122. It must also be closer than the nearest enemy; when no enemy was found,
    // best is still the largest float, so a recent mine wins.
    if (lastMineFrame >= engine::Time::frameCount() - 1 &&
        (lastMineAt - player->position()).sqrMagnitude() < best)
        kind = "mine";
    engine::Log::Info("Enemy monitor: player hit at {}, nearest enemy: {}", Where(player->position()), kind);
}

}  // namespace Tamsel
