/*
 * Tests three enemies that react to the player in different ways: one turns the world's gravity,
 * one hides behind removable pieces, one knocks the player back and costs stage time. The scene
 * and player come first, then an enemy from its template, because the later steps work on that
 * scene. The player is parked far away without gravity, so it takes part when a test moves it or
 * hands it to a hit method. Contacts are made by calling the hit methods directly, while fades,
 * turns and blinking are checked by stepping the shared world. Pools stay in the fixture, so a
 * test can ask the latest one for a second entity of the same kind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EntityFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/Mathf2.h"
#include "game/GameMode.h"
#include "game/LevelGameMode.h"
#include "player/PlayerBehaviour.h"
#include "world/GravityEnemyBehaviour.h"
#include "world/MineEnemyBehaviour.h"
#include "world/ShieldEnemyBehaviour.h"

namespace entity_test {
namespace {

using Tamsel::PlayerBehaviour;
using Tamsel::PlayerState;
using V = engine::Vector2;

// Start has to run before Spawn and before the player is touched, since player is null until then.
class StillEnemies : public EntityTest {
protected:
    // The player goes 300 units up, out of the enemies' way, until a test moves it.
    void Start(bool timedStage) {
        if (timedStage)
            StartScene<Tamsel::LevelGameMode>();
        else
            StartScene();
        player = PosedPlayer();
        // Without gravity on the player, a velocity read after a hit is the knock alone.
        if (engine::Rigidbody2D* b = player->rigidbody()) b->SetGravityScale(0.0f);
        player->SetPosition({0, 300});
    }
    // Returns null when the template's entity is not a T, so callers assert on the result before
    // using it.
    template <class T>
    T* Spawn(const char* path, V at) {
        // A new pool is added on each call, even for a path used before. A second entity from the
        // same pool therefore has to come from pools.back(), before another Spawn puts a different
        // pool there.
        pools.push_back(Tamsel::EntityBehaviour::CreatePoolFor(engine::Assets::Load<engine::Template>(path)));
        return dynamic_cast<T*>(pools.back()->CreateEntityDynamic(at, 0.0f));
    }
    // Replaces the player so that nothing left by an earlier hit carries over. Pointers to the old
    // player are dead afterwards, and the caller has to set position and state again.
    void FreshPlayer() {
        engine::Object::DestroyImmediate(&player->gameObject());
        player = PosedPlayer();
        if (engine::Rigidbody2D* b = player->rigidbody()) b->SetGravityScale(0.0f);
    }
    PlayerBehaviour* player = nullptr;
    std::vector<std::unique_ptr<Tamsel::EntityBehaviour::EntityPoolBase>> pools;
};

TEST(GravityAxis, TheNewGravityIsNeverWithin45DegreesOfTheOld) {
    // Axis 0 up, 1 right, 2 down, 3 left; a draw that lands within 45 degrees moves on.
    struct Case {
        V gravity;
        // The axis as drawn, before it is moved on.
        int draw;
        // The axis expected in the end. With gravity down, draw 2 is the old direction and becomes
        // 3; with gravity to the left, draw 3 wraps round to 0.
        int axis;
    } cases[] = {
        {{0, -9.81f}, 0, 0}, {{0, -9.81f}, 1, 1}, {{0, -9.81f}, 2, 3}, {{0, -9.81f}, 3, 3},
        {{9.81f, 0}, 1, 2},  {{-9.81f, 0}, 3, 0}, {{0, 9.81f}, 0, 1},
    };
    for (const Case& c : cases) {
        const int axis = Tamsel::GravityEnemyBehaviour::ChooseAxis(c.draw, c.gravity);
        EXPECT_EQ(axis, c.axis) << c.gravity.x << "," << c.gravity.y << " draw " << c.draw;
        // Angles run clockwise from up, so axis 1 gives 90 degrees, which is right.
        const V dir = Tamsel::Mathf2::AngleVecDeg(static_cast<float>(axis) * 90.0f);
        // A dot product below cos 45 degrees, about 0.707, means the two directions are more than
        // 45 degrees apart. A quarter turn gives 0 and a reversal gives -1.
        EXPECT_LT(V::Dot(dir, c.gravity.normalized()), std::cos(45.0f * engine::Mathf::Deg2Rad));
    }
}

TEST_F(StillEnemies, AGravityEnemyTurnsTheGravityAndGoes) {
    Start(true);
    auto* g = Spawn<Tamsel::GravityEnemyBehaviour>("templates/GravityEnemy.template.json", {0, 0});
    ASSERT_NE(g, nullptr);
    const V before = engine::Physics2D::gravity();
    // Touch and silk do nothing, whatever the player does.
    player->DEBUG_SetState(PlayerState::Bombing);
    g->OnPlayerHit(player, true, true);
    g->OnPlayerSilkHit(player);
    EXPECT_TRUE(g->isEntityActive());
    EXPECT_EQ(player->state(), PlayerState::Bombing);
    player->DEBUG_SetState(PlayerState::Flying);

    // At exactly its follow range from the enemy at the origin, the player is where the enemy
    // begins to fire.
    player->SetPosition({g->followRange, 0});
    world.StepSeconds(0.1);
    ASSERT_TRUE(g->isFiring);
    world.StepSeconds(5.5);  // spin-up, alignment
    EXPECT_NEAR((engine::Physics2D::gravity() - before).magnitude(), 0.0f, 1e-4f) << "not yet";
    // The moment of the turn is not fixed, so this polls in steps of 0.1 s and stops at the first
    // change. The waits below then count from the turn, give or take one such step; after 10 s the
    // loop gives up and the checks below fail.
    for (double t = 0; t < 10.0 && (engine::Physics2D::gravity() - before).magnitude() < 1e-3f; t += 0.1)
        world.StepSeconds(0.1);
    const V after = engine::Physics2D::gravity();
    // The strength stays the same and the direction alone changes. The bound of 0.71 is cos 45
    // degrees rounded up.
    EXPECT_NEAR(after.magnitude(), before.magnitude(), 1e-3f);
    EXPECT_LT(V::Dot(after.normalized(), before.normalized()), 0.71f);
    EXPECT_NE(Tamsel::GameMode::gravityEnemyAngle, 0.0f);
    EXPECT_TRUE(g->isEntityActive()) << "it waits a second, then fades for two";
    // One second of waiting and two of fading make 3 s, with 0.2 s to spare.
    world.StepSeconds(3.2);
    EXPECT_FALSE(g->isEntityActive());
}

TEST_F(StillEnemies, ShieldPiecesAndBody) {
    Start(true);
    auto* shield = Spawn<Tamsel::ShieldEnemyBehaviour>("templates/ShieldEnemy.template.json", {0, 0});
    ASSERT_NE(shield, nullptr);
    // Fatal on a wrong count, because the checks below index pieces 0 to 3.
    ASSERT_EQ(shield->shields.size(), 4u);
    EXPECT_FALSE(shield->isReady()) << "spawned hidden";
    // The pieces and body take hits as ready ones after the appearance has finished, which 1.1 s
    // covers.
    world.StepSeconds(1.1);
    EXPECT_TRUE(shield->isReady());

    // A touch on a piece bounces; an attacking one knocks that piece out, only that one.
    Tamsel::ShieldEnemyShield* piece = shield->shields[0].get();
    piece->OnPlayerHit(player, true, true);
    EXPECT_TRUE(piece->isShieldActive());
    player->DEBUG_SetState(PlayerState::Bombing);
    piece->OnPlayerHit(player, true, true);
    EXPECT_FALSE(piece->isShieldActive());
    for (size_t i = 1; i < 4; ++i) EXPECT_TRUE(shield->shields[i]->isShieldActive()) << i;
    EXPECT_TRUE(shield->isEntityActive());

    // Not attacking, even invincible: knocked back by the body.
    player->DEBUG_SetState(PlayerState::Flying);
    player->playerInvincible = true;
    // Two units straight above the body, so the knock points up and its whole speed of 15 shows in
    // y.
    player->SetPosition({0, 2});
    shield->OnPlayerHit(player, true, true);
    EXPECT_NEAR(player->velocity().y, 15.0f, 1e-3f);
    EXPECT_TRUE(shield->isEntityActive());
    // Invincibility goes before the attack, so that the attacking state alone accounts for the
    // body's defeat.
    player->playerInvincible = false;
    player->DEBUG_SetState(PlayerState::Bombing);
    shield->OnPlayerHit(player, true, true);
    EXPECT_FALSE(shield->isEntityActive());

    // The next spawn has every piece back.
    auto* again =
        dynamic_cast<Tamsel::ShieldEnemyBehaviour*>(pools.back()->CreateEntityDynamic({0, 0}, 0.0f));
    // The pool hands back the same object. Its piece 0 was knocked out above, so the loop below
    // shows that a respawn restores it rather than that a new object starts whole.
    ASSERT_EQ(again, shield);
    world.StepSeconds(1.1);
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(again->shields[i]->isShieldActive()) << i;
}

// Compares two shields and two mines frame by frame. Both second entities are taken from
// pools.back() right after their first, before the next Spawn changes which pool is last.
TEST_F(StillEnemies, ShieldsTurnInStepAndMinesTurnInStepButBlinkOutOfPhase) {
    Start(true);
    auto* a = Spawn<Tamsel::ShieldEnemyBehaviour>("templates/ShieldEnemy.template.json", {-6, 0});
    ASSERT_NE(a, nullptr);
    auto* b = dynamic_cast<Tamsel::ShieldEnemyBehaviour*>(pools.back()->CreateEntityDynamic({6, 0}, 0.0f));
    ASSERT_NE(b, nullptr);
    auto* m = Spawn<Tamsel::MineEnemyBehaviour>("templates/MineEnemy.template.json", {-3, 4});
    ASSERT_NE(m, nullptr);
    auto* n = dynamic_cast<Tamsel::MineEnemyBehaviour*>(pools.back()->CreateEntityDynamic({3, 4}, 0.0f));
    ASSERT_NE(n, nullptr);
    // The second shield comes into view a while after the first: the angle is the same anyway.
    a->isVisible = true;
    m->OnEnterView();
    // The 1.6 s head start would show up as a difference in angle if turning were counted from the
    // moment of entering view.
    world.StepSeconds(1.6);
    b->isVisible = true;
    n->OnEnterView();
    // Checks the random draws before they are overwritten with fixed offsets below.
    ASSERT_NE(m->blinkRandomOffset, n->blinkRandomOffset);
    // Two draws can land within a frame of each other (or a half period apart, which reads as
    // always apart); the phase check below needs offsets known to be partly out of step.
    m->blinkRandomOffset = 0.2f;
    n->blinkRandomOffset = 0.6f;
    ASSERT_NE(m->spriteRenderer->material(), n->spriteRenderer->material())
        << "each mine blinks its own copy";

    // Reads the blink state from the material. This works per mine because the materials were just
    // shown to be separate; on a shared one both readings would be equal.
    auto lit = [](const Tamsel::MineEnemyBehaviour* mine) {
        return mine->spriteRenderer->material()->GetVector("_ColorParam0").x;
    };
    const float shieldStart = a->shieldRoot->rotation(), mineStart = m->rotation();
    int apart = 0, switches = 0;
    float before = lit(m);
    for (int frame = 0; frame < 150; ++frame) {  // two and a half blink periods
        world.Step();
        ASSERT_TRUE(a->isReady() && b->isReady());
        // DeltaAngle compares across the wrap-around, so 359.9999 and 0.0001 degrees count as
        // nearly equal.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(a->shieldRoot->rotation(), b->shieldRoot->rotation()), 0.0f,
                    1e-3f)
            << "frame " << frame;
        EXPECT_NEAR(engine::Mathf::DeltaAngle(m->rotation(), n->rotation()), 0.0f, 1e-3f)
            << "frame " << frame;
        // Counts frames in which the mines differ. A final 0 would mean they blink in phase, 150
        // that they are opposite throughout; both are rejected below.
        apart += lit(m) != lit(n);
        // Compares with the frame before, so it counts changes of state and not lit frames.
        switches += lit(m) != before;
        before = lit(m);
    }
    EXPECT_NE(a->shieldRoot->rotation(), shieldStart) << "the pieces turn";
    EXPECT_NE(m->rotation(), mineStart) << "the mines turn";
    EXPECT_GE(switches, 2) << "the mine blinks";
    EXPECT_GT(apart, 0) << "two mines never blink together all the time";
    EXPECT_LT(apart, 150);
}

// The timed pass has to come first: the second pass starts no scene, but goes on in the first
// one's after resetting LevelGameMode::main.
TEST_F(StillEnemies, MinesCostTimeOnlyInATimedStage) {
    for (bool timed : {true, false}) {
        SCOPED_TRACE(timed ? "timed stage" : "no stage");
        if (timed) {
            Start(true);
        } else {
            // A fresh world without a timed stage.
            Tamsel::LevelGameMode::main.reset();
        }
        // The first pass ends with a hit on the player, so the second needs a new one for its
        // knockback to be measured.
        FreshPlayer();
        auto* mine = Spawn<Tamsel::MineEnemyBehaviour>("templates/MineEnemy.template.json", {0, 0});
        ASSERT_NE(mine, nullptr);
        Tamsel::LevelGameMode* stage = Tamsel::LevelGameMode::main.get();
        // No step follows before the timer is read, so the drop from 60 to 55 is the mine's cost
        // of 5 s with no running time mixed in.
        if (stage) stage->SetLevelTimer(60.0f);
        player->SetPosition({0, 2});
        player->DEBUG_SetState(PlayerState::Bombing);  // attacking makes no difference
        mine->OnPlayerHit(player, true, true);
        EXPECT_NEAR(player->velocity().y, 15.0f, 1e-3f);
        EXPECT_FALSE(mine->isEntityActive());
        if (stage) {
            EXPECT_NEAR(stage->levelTimer(), 55.0f, 1e-3f);
        }
    }
}

TEST_F(StillEnemies, AnUnseenMineIsIdle) {
    Start(true);
    auto* mine = Spawn<Tamsel::MineEnemyBehaviour>("templates/MineEnemy.template.json", {5000, 0});
    ASSERT_NE(mine, nullptr);
    // Removal by distance is switched on at 5000 units out, so surviving the next second shows
    // that an unseen mine skips that check.
    mine->autoDestroy = true;
    const float turn = mine->rotation();
    world.StepSeconds(1.0);
    EXPECT_FALSE(mine->processing());
    EXPECT_TRUE(mine->isEntityActive()) << "not removed by distance while unseen";
    EXPECT_FLOAT_EQ(mine->rotation(), turn);
    mine->autoDestroy = false;  // seen now, it would be removed at this distance
    // Entering view is what wakes the mine; half a second later its angle has moved.
    mine->OnEnterView();
    world.StepSeconds(0.5);
    EXPECT_NE(mine->rotation(), turn);
}

}  // namespace
}  // namespace entity_test
