// The creature's look on the shipped template: spin and upright pose from the player's state,
// facing and mandibles, the hit blink, sparks and zero-gravity particles, character skins.

#include <cmath>
#include <vector>

#include "PlayerFixture.h"
#include "data/Character.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "player/PlantAttachParticleScript.h"
#include "player/PlayerVisualBehaviour.h"
#include "player/SpringObject.h"
#include "presentation/SpriteCollection.h"

namespace player_test {
namespace {

using Tamsel::PlayerVisualBehaviour;
using Tamsel::SpringObject;

// Each test drives one spawned player frame by frame and reads the result from its visual part.
// Input goes in through the player (states, stasis, hits, zero gravity) or directly through the
// visual's own calls, and after a step the tests read colours, angles, mandible segments and
// emitters. SetUp stores raw pointers to the player and its visual, and they hold only while that
// player lives. Where exact angles matter, a test sets state, facing and rotation itself before
// stepping, so that nothing depends on how the player happened to fall.
class PlayerLook : public PlayerWorld {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests use p, look, the sprite
    // collection and both mandibles without checking them again.
    void SetUp() override {
        StartMode();
        p = Spawn({0, 20});
        ASSERT_NE(p, nullptr);
        look = p->visual.get();
        ASSERT_NE(look, nullptr);
        ASSERT_NE(look->visualSprite.get(), nullptr);
        ASSERT_NE(look->mandibleLeft.get(), nullptr);
        ASSERT_NE(look->mandibleRight.get(), nullptr);
    }
    // Gravity is a static setting that outlives the world, and one test turns it sideways.
    // Resetting it here also covers a test that stops early on a failed ASSERT.
    void TearDown() override { engine::Physics2D::SetGravity({0.0f, -9.81f}); }

    // The alpha of every body sprite, checking they agree.
    float BodyAlpha() const {
        const auto& sprites = look->visualSprite->sprites;
        EXPECT_EQ(sprites.size(), static_cast<size_t>(Tamsel::Character::SpriteCount));
        const float a = sprites.front()->color().a;
        for (const auto& s : sprites) EXPECT_FLOAT_EQ(s->color().a, a);
        return a;
    }
    // Degrees turned over one frame, held in place where the state needs no ground.
    float TurnOverOneFrame() {
        // DeltaAngle takes the shorter way round, so a turn across the 0/360 seam still reads as a
        // small signed step: from 350 to 336.7 or from 5 to -8.3 both give about -13.3. Positive
        // is counter-clockwise. This works for turns below 180 degrees a frame; the fastest spin
        // tested makes about 26.7.
        const float before = look->rotation();
        world.Step();
        return engine::Mathf::DeltaAngle(before, look->rotation());
    }

    PlayerBehaviour* p = nullptr;
    PlayerVisualBehaviour* look = nullptr;
};

TEST_F(PlayerLook, TheHitBlinkAlternatesBetweenFaintAndFullForOneSecond) {
    // Durations of zero and below must both leave the blink off.
    look->BlinkSprite(0.0f);
    look->BlinkSprite(-1.0f);
    world.Step();
    EXPECT_FALSE(look->spriteBlink) << "no time, no blink";
    EXPECT_FLOAT_EQ(BodyAlpha(), 1.0f);

    p->Hit();  // the player's hit blinks for one second
    std::vector<float> alphas;
    // The blink lasts 60 frames, so 59 samples all fall inside it. At three frames a look that
    // makes about 20 runs, hence 18 or 19 changes; the bounds below leave room for a frame of
    // rounding.
    for (int i = 0; i < 59; ++i) {
        world.Step();
        alphas.push_back(BodyAlpha());
    }
    EXPECT_FLOAT_EQ(alphas.front(), 0.3f) << "it starts faint";
    int changes = 0;
    int run = 1;
    for (size_t i = 1; i < alphas.size(); ++i) {
        EXPECT_TRUE(alphas[i] == 0.3f || alphas[i] == 1.0f) << alphas[i];
        // A run is measured only when the next look begins, so the last one, which the end of the
        // sampling may cut short, is not held to the two to four frames.
        if (alphas[i] != alphas[i - 1]) {
            ++changes;
            EXPECT_GE(run, 2) << "each look lasts about 0.05 s (three frames)";
            EXPECT_LE(run, 4);
            run = 1;
        } else {
            ++run;
        }
    }
    EXPECT_GE(changes, 17);
    EXPECT_LE(changes, 20);
    // Three more steps make 62 frames, just past the end of the second.
    world.Step(3);
    EXPECT_FALSE(look->spriteBlink);
    EXPECT_EQ(look->visualSprite->color(), engine::Color::white()) << "plain white after the second";
}

TEST_F(PlayerLook, TheSpinFollowsTheStateTheFacingAndZeroGravity) {
    const float dt = 1.0f / 60.0f;
    struct Row {
        PlayerState state;
        int facing;
        bool zeroGravity;
        float degreesPerFrame;
        const char* why;
    };
    // At 60 frames a second the rows come to about -13.3, 13.3, -26.7 and -3.3 degrees a frame.
    // The zero-gravity row has to stay last: its five seconds outlast the loop, so a row after it
    // would run without gravity too.
    const Row rows[] = {
        {PlayerState::Bombing, 1, false, -800.0f * dt, "a bomb spins clockwise facing +x"},
        {PlayerState::Bombing, -1, false, 800.0f * dt, "and the other way facing -x"},
        {PlayerState::Hover, 1, false, -1600.0f * dt, "hovering spins fastest"},
        {PlayerState::Flying, 1, true, -200.0f * dt, "zero gravity spins slowly"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        p->DEBUG_WarpPosition({0, 20});
        if (r.zeroGravity) p->ApplyZeroGravity(5.0f);
        p->DEBUG_SetState(r.state);
        look->SetJumpDirection(r.facing);
        EXPECT_NEAR(TurnOverOneFrame(), r.degreesPerFrame, 0.05f);
        EXPECT_FLOAT_EQ(look->jumpRotation, 1.0f);
        // The mandibles bend against the spin, except without gravity, where they float.
        EXPECT_FLOAT_EQ(look->mandibleLeft->additiveTheta,
                        r.zeroGravity ? 0.0f : static_cast<float>(-r.facing));
        EXPECT_FLOAT_EQ(look->mandibleRight->gravityScale, r.zeroGravity ? 0.0f : 1.0f);
    }
}

TEST_F(PlayerLook, OutOfTheSpinItEasesUprightAgainstGravity) {
    struct Row {
        Vector2 gravity;
        float upright;
    };
    // Upright means feet towards gravity. With gravity along +x, a quarter turn counter-clockwise
    // carries the body's down (0, -1) to (1, 0), hence 90.
    for (const Row& r : {Row{{0.0f, -9.81f}, 0.0f}, Row{{9.81f, 0.0f}, 90.0f}}) {
        SCOPED_TRACE(r.upright);
        engine::Physics2D::SetGravity(r.gravity);
        // A releasable stasis neither spins nor falls.
        p->ApplyStasis(Vector2(0, 20), Tamsel::NoFlags, 0.0f, Vector2(0, 1));
        // Rotation and spin share are both set by hand on each pass, because the stasis starts no
        // spin and the first pass leaves jumpRotation at 0.
        look->SetRotation(r.upright + 120.0f);
        look->jumpRotation = 1.0f;
        // jumpRotation falls by 0.5 a second: from 1 to 0.5 after 60 frames and to 0 after 120.
        // The 62 steps further down add two frames of margin.
        world.Step(60);
        EXPECT_NEAR(look->jumpRotation, 0.5f, 0.02f);
        const float halfway = std::fabs(engine::Mathf::DeltaAngle(r.upright, look->rotation()));
        // Still being clearly off upright here shows that the body eases round and does not snap.
        EXPECT_GT(halfway, 0.5f);
        EXPECT_LT(halfway, 120.0f);
        world.Step(62);
        EXPECT_FLOAT_EQ(look->jumpRotation, 0.0f);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(r.upright, look->rotation()), 0.0f, 0.01f);
        EXPECT_FLOAT_EQ(look->mandibleLeft->additiveTheta, 0.0f) << "no bend out of the spin";
    }
}

TEST_F(PlayerLook, FacingMirrorsTheBodyAndFlipsTheMandiblesOnce) {
    p->ApplyStasis(Vector2(0, 20), Tamsel::NoFlags, 0.0f, Vector2(0, 1));
    world.Step();
    SpringObject* chain = look->mandibleRight.get();
    ASSERT_GE(chain->segments.size(), 2u);
    // These baselines are taken while facing +x, so the later checks can expect the exact
    // negatives and then the same values again.
    const float scaleX = look->visualSprite->transform().localScale().x;
    const float rootX = chain->transform().localPosition().x;
    const float theta = chain->segments[0]->thetaRest;

    look->SetJumpDirection(0);  // anything but 1 faces -x
    EXPECT_EQ(look->jumpDirection(), -1);
    world.Step();
    EXPECT_FLOAT_EQ(look->visualSprite->transform().localScale().x, -scaleX);
    EXPECT_FLOAT_EQ(chain->transform().localPosition().x, -rootX) << "the mandibles move to the other side";
    EXPECT_FLOAT_EQ(chain->segments[0]->thetaRest, -theta);
    // An odd number of extra steps matters: if the sign flipped every frame, three more flips
    // would end on +theta and fail, while two would land on -theta again and hide it.
    world.Step(3);
    EXPECT_FLOAT_EQ(chain->segments[0]->thetaRest, -theta) << "flipped once, not every frame";

    look->SetJumpDirection(1);
    world.Step();
    EXPECT_FLOAT_EQ(look->visualSprite->transform().localScale().x, scaleX);
    EXPECT_FLOAT_EQ(chain->transform().localPosition().x, rootX);
    EXPECT_FLOAT_EQ(chain->segments[0]->thetaRest, theta);
}

TEST_F(PlayerLook, TheMandiblesTrailAgainstTheMotion) {
    // Held still in the air (a releasable stasis, so the spin has died down) they rest; flying
    // to the right, the hanging mandibles swing back to the left: clockwise, for a link that
    // points down.
    p->ApplyStasis(Vector2(0, 20), Tamsel::NoFlags, 0.0f, Vector2(0, 1));
    // The spin takes two seconds to die down, which is 120 frames; 150 leave half a second for the
    // links to settle.
    world.Step(150);
    SpringObject* chain = look->mandibleLeft.get();
    // The settled angle is measured because it may lie up to 0.05 from thetaRest, more than the
    // 0.01 swing looked for below.
    const float rest = chain->segments[0]->theta;
    EXPECT_NEAR(rest, chain->segments[0]->thetaRest, 0.05f);
    p->DEBUG_WarpPosition({0, 20});
    for (int i = 0; i < 8; ++i) {
        // Set anew before each step, so the speed is renewed throughout the eight frames.
        p->SetVelocity({25.0f, 0.0f});
        world.Step();
    }
    // Proves that the player really moved and was no longer held, so the swing below has a cause.
    EXPECT_GT(p->velocity().x, 5.0f);
    EXPECT_GT(chain->segments[0]->theta, rest + 0.01f);
}

TEST_F(PlayerLook, SparksForTwoFramesAndGlintsWhileGravityIsOff) {
    engine::ParticleSystem* sparks = look->sparkParticles.get();
    engine::ParticleSystem* glints = look->zeroGravityParticles.get();
    ASSERT_NE(sparks, nullptr);
    ASSERT_NE(glints, nullptr);
    EXPECT_FALSE(sparks->gameObject().activeSelf());
    look->SetSparks();
    world.Step();
    EXPECT_TRUE(sparks->gameObject().activeSelf());
    EXPECT_TRUE(sparks->isEmitting());
    world.Step();
    EXPECT_TRUE(sparks->isEmitting());
    // The third step after the request is the first without sparks.
    world.Step();
    EXPECT_FALSE(sparks->isEmitting());

    EXPECT_FALSE(glints->isEmitting());
    p->ApplyZeroGravity(0.5f);
    world.Step();
    EXPECT_TRUE(glints->isEmitting());
    // Longer than the half second of zero gravity, so the effect has run out by itself.
    world.StepSeconds(0.7);
    EXPECT_FALSE(p->isZeroGravity());
    EXPECT_FALSE(glints->isEmitting());
}

TEST_F(PlayerLook, ACharacterDressesTheBodyAndBringsItsModifiers) {
    auto vesk = engine::Assets::Load<Tamsel::Character>("characters/Vesk.asset.json");
    ASSERT_NE(vesk, nullptr);
    // A reference, so it shows each later change, while the shared pointer below keeps the
    // template's first sprite alive for comparison.
    const auto& sprites = look->visualSprite->sprites;
    const std::shared_ptr<engine::Sprite> before = sprites[0]->sprite();
    const float snap = p->silkMaxVelocitySnap;

    look->ApplyCharacterInfo(nullptr);
    EXPECT_EQ(sprites[0]->sprite(), before) << "no character changes nothing";

    look->ApplyCharacterInfo(vesk.get());
    for (int i = 0; i < Tamsel::Character::SpriteCount; ++i) {
        // The character must fill every slot, or the comparison would test the fallback for
        // missing sprites instead.
        ASSERT_NE(vesk->GetSprite(i), nullptr) << i;
        EXPECT_EQ(sprites[static_cast<size_t>(i)]->sprite(), vesk->GetSprite(i)) << i;
        EXPECT_EQ(sprites[static_cast<size_t>(i)]->sharedMaterial(), vesk->material) << i;
    }
    EXPECT_NE(sprites[0]->sprite(), before);
    EXPECT_FLOAT_EQ(p->silkMaxVelocitySnap, snap + 5.0f) << "its modifier applies on the player's start";

    // A character missing a sprite keeps the template's there.
    auto partial = std::make_shared<Tamsel::Character>();
    partial->sprites[3] = vesk->GetSprite(0);
    // By now slot 4 wears the sprite applied just above, so what survives a missing sprite is
    // whatever the slot last held.
    const std::shared_ptr<engine::Sprite> kept = sprites[4]->sprite();
    look->ApplyCharacterInfo(partial.get());
    EXPECT_EQ(sprites[3]->sprite(), vesk->GetSprite(0));
    EXPECT_EQ(sprites[4]->sprite(), kept);
    EXPECT_EQ(sprites[4]->sharedMaterial(), vesk->material) << "and its material";
}

TEST_F(PlayerLook, ALandingPuffsOnceUntilThePlayerLeavesTheGround) {
    auto* puff = p->gameObject().GetComponentInChildren<Tamsel::PlantAttachParticleScript>();
    ASSERT_NE(puff, nullptr);
    engine::ParticleSystem* particles = puff->particles.get();
    ASSERT_NE(particles, nullptr);
    EXPECT_FALSE(particles->isEmitting()) << "nothing while it flies";
    ASSERT_TRUE(StepUntil([&] { return p->isGrounded(); }, 180));
    world.Step();
    EXPECT_TRUE(particles->isEmitting()) << "the landing puffs";
    EXPECT_NEAR(puff->position().x, p->position().x, 1e-3f);
    // Still on the ground, landing again on the same spot (a second anchor) is no new landing.
    world.StepSeconds(0.6);
    // Stopped by hand, so any emission seen afterwards can only come from a new puff.
    particles->Stop(true);
    p->DEBUG_SetState(PlayerState::Grounded);
    world.Step(5);
    EXPECT_FALSE(particles->isEmitting());
    // Up and down again: a new landing.
    p->DEBUG_SetState(PlayerState::Flying);
    // The flight gets a frame of its own before the player is grounded again.
    world.Step();
    p->DEBUG_SetState(PlayerState::Grounded);
    world.Step();
    EXPECT_TRUE(particles->isEmitting());
}

}  // namespace
}  // namespace player_test
