/*
 * Checks the per-frame and start-up rules of `GameMode` against a simulated world with a fixed
 * 0.02 s step. A test creates a mode through the fixture, changes its public fields or the shared
 * game settings, steps the world and compares the result with a value worked out by hand. Gravity,
 * time scale and screen values are static engine state that the mode writes or reads, so several
 * tests depend on the order in which they set, read and put back these values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SpineFixture.h"
#include "data/GameSettings.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "foundation/Mathf2.h"
#include "game/GameMode.h"
#include "player/PlayerBehaviour.h"

using spine_test::SpineTest;
using Tamsel::GameMode;

namespace {

// The two members it assigns are not public in `GameMode`, so a derived class is needed to switch
// on the wind override from a test.
class WindMode : public GameMode {
public:
    void Hold(float angle) {
        overrideWindSettingsValue = true;
        windAngleValue = angle;
    }
};

class FrameSteps : public SpineTest {
protected:
    // The expected numbers below are built on 0.02 s a frame: ten steps are 0.2 s of game time.
    void SetUp() override { world.clock().SetStep(0.02); }
};

TEST_F(FrameSteps, WindAdvancesAndWrapsEvenWhenHeld) {
    WindMode* mode = CreateMode<WindMode>();
    // The amplitude acts as a turning speed in radians per second, and 57.29578 turns it into
    // degrees: 0.5 * 0.02 * 57.29578 is about 0.573 degrees a step, so ten steps add about 5.73.
    mode->windAmplitude = 0.5f;
    world.Step();  // the scene starts; the first frame has no physics step yet
    const float before = mode->windAngle();
    world.Step(10);
    EXPECT_NEAR(mode->windAngle() - before, 0.5f * 0.02f * 57.29578f * 10.0f, 1e-3f);

    struct Row {
        float held;
        float wrapped;
    };
    // Held angles are brought into the range from 0 up to but not including 360. 725 loses two
    // full turns and gives 5, -30 gains one and gives 330, and 360 itself becomes 0.
    for (const Row& r : {Row{725.0f, 5.0f}, Row{-30.0f, 330.0f}, Row{360.0f, 0.0f}, Row{12.5f, 12.5f}}) {
        mode->Hold(r.held);
        world.Step();
        EXPECT_NEAR(mode->windAngle(), r.wrapped, 1e-3f) << r.held;
        // The amplitude is still 0.5 here, so an override that failed to stop the advance would
        // show up as a drift of about 0.57 degrees on this second step.
        world.Step();
        EXPECT_NEAR(mode->windAngle(), r.wrapped, 1e-3f) << "held: no advance";
    }
}

TEST_F(FrameSteps, SeedComboPulseRisesBeforeEveryPodDetonation) {
    // With an interval of 3 the pulse rises while the next combo would be a multiple of 3, so at
    // 2, 5 and 8. Combos 1, 3 and 4 let it decay.
    registry->gameSettings->comboSeedPodDetonateInterval = 3;
    auto* player = engine::SceneObject::Create("Player")->AddComponent<Tamsel::PlayerBehaviour>();
    GameMode* mode = CreateMode();
    world.Step();

    struct Row {
        int combo;
        bool rises;
    };
    // Rising and falling rows alternate on purpose: a falling row expects to start from the full
    // value 1 that the row before it left behind, so the rows cannot be reordered freely.
    for (const Row& r :
         {Row{2, true}, Row{3, false}, Row{5, true}, Row{4, false}, Row{8, true}, Row{1, false}}) {
        player->comboValues[static_cast<size_t>(Tamsel::ComboType::Seed)] = r.combo;
        if (r.rises) {
            // From 0 towards 1 at 5 per second: 0.1 after 0.02 s, full after 0.2 s.
            world.Step(20);
            EXPECT_FLOAT_EQ(mode->seedComboAnimAlphaValue(), 1.0f) << r.combo;
        } else {
            // Ten steps are 0.2 s, so the pulse drops from 1 to 0.8. The 45 steps that follow
            // bring the total to 1.1 s, just past the full second it needs to reach 0.
            world.Step(10);
            EXPECT_NEAR(mode->seedComboAnimAlphaValue(), 1.0f - 0.2f, 1e-4f)
                << "decays at 1 per second: " << r.combo;
            world.Step(45);
            EXPECT_FLOAT_EQ(mode->seedComboAnimAlphaValue(), 0.0f) << r.combo;
        }
    }

    // Paused: scaled time stands still, so does the pulse.
    player->comboValues[static_cast<size_t>(Tamsel::ComboType::Seed)] = 2;
    // The time scale is static, so it must go back to 1 before the next part. Combo 2 would lift
    // the pulse at once if scaled time were running.
    engine::Time::SetTimeScale(0.0f);
    world.Step(5);
    EXPECT_FLOAT_EQ(mode->seedComboAnimAlphaValue(), 0.0f);
    engine::Time::SetTimeScale(1.0f);

    // Without a player the pulse stays where it is.
    engine::Object::Destroy(&player->gameObject());
    world.Step(5);
    // The value is sampled after the player has been gone for some frames, so it does not matter
    // where the pulse stood at that moment. The test compares it with itself five frames later.
    const float kept = mode->seedComboAnimAlphaValue();
    world.Step(5);
    EXPECT_FLOAT_EQ(mode->seedComboAnimAlphaValue(), kept);
}

TEST_F(FrameSteps, ScrollLimitsByMode) {
    auto& settings = *registry->gameSettings;
    settings.scrollLimitHeight = 75.0f;
    settings.scrollLimitWidth = 70.3f;
    struct Row {
        GameMode::ScrollLimitMode mode;
        float scene;
        float expected;
        float expectedWidth;
    };
    const Row rows[] = {
        {GameMode::ScrollLimitMode::Default, 12.0f, 75.0f, 70.3f},
        {GameMode::ScrollLimitMode::Override, 12.0f, 12.0f, 12.0f},
        {GameMode::ScrollLimitMode::Ignore, 12.0f, 1000000.0f, 1000000.0f},
    };
    for (const Row& r : rows) {
        // The callback fills in the scene's values before the mode applies its limits. The same
        // two fields then hold the outcome: Default replaces 12 with the settings' value, Override
        // keeps 12, and Ignore puts in a limit of 1000000.
        GameMode* mode = CreateMode<GameMode>("Mode", [&](GameMode& m) {
            m.scrollLimitHeightMode = m.scrollLimitWidthMode = r.mode;
            m.scrollLimitHeight = m.scrollLimitWidth = r.scene;
        });
        EXPECT_FLOAT_EQ(mode->scrollLimitHeight, r.expected);
        EXPECT_FLOAT_EQ(mode->scrollLimitWidth, r.expectedWidth);
        // Destroyed at once, so that the mode of one row is gone before the next row creates its
        // own.
        engine::Object::DestroyImmediate(&mode->gameObject());
    }
}

TEST_F(FrameSteps, BoundaryShapes) {
    GameMode* mode = CreateMode();
    mode->boundaryOffset = {10.0f, 2.0f};
    // The range is the full width of the floor but the radius of the circle. Around x = 10 the
    // floor runs from 10 - 30 = -20 to 10 + 30 = 40, while the circle reaches 60 from its centre.
    mode->boundaryRange = 60.0f;
    EXPECT_FLOAT_EQ(mode->boundaryFloorLeft(), -20.0f);
    EXPECT_FLOAT_EQ(mode->boundaryFloorRight(), 40.0f);
    EXPECT_FLOAT_EQ(mode->boundaryCircle().radius, 60.0f);
    EXPECT_FLOAT_EQ(mode->boundaryCircle().position.y, 2.0f);
}

TEST_F(FrameSteps, NeedSaveOnlyEverSetsTheFlag) {
    GameMode* mode = CreateMode();
    EXPECT_FALSE(mode->needSave());
    mode->NeedSave(true);
    // Passing false must not clear a save request that was already made.
    mode->NeedSave(false);
    EXPECT_TRUE(mode->needSave());
}

TEST_F(FrameSteps, GravityFromTheEngineOrTheScene) {
    // Read before any mode exists, because creating one with the override writes its own gravity
    // into the physics engine.
    const engine::Vector2 engineGravity = engine::Physics2D::gravity();
    GameMode* mode = CreateMode<GameMode>("Mode", [](GameMode& m) {
        m.overrideGravity = true;
        m.overrideGravityValue = -4.0f;
    });
    EXPECT_FLOAT_EQ(mode->actualGravity().y, -4.0f);
    EXPECT_FLOAT_EQ(mode->actualGravity().x, 0.0f);
    EXPECT_FLOAT_EQ(engine::Physics2D::gravity().y, -4.0f);
    // The angle turns the scene's gravity, never the already turned one.
    const engine::Vector2 turned = Tamsel::Mathf2::RotateDeg({0.0f, -4.0f}, 90.0f);
    mode->SetGravityAngle(90.0f);
    // The repeated call shows that angles do not add up: turning the already turned vector would
    // give 180 degrees and a gravity of about (0, 4).
    mode->SetGravityAngle(90.0f);
    EXPECT_NEAR(engine::Physics2D::gravity().x, turned.x, 1e-5f);
    EXPECT_NEAR(engine::Physics2D::gravity().y, turned.y, 1e-5f);
    // Guards the comparison itself: at 90 degrees almost the whole length of 4 must lie on the x
    // axis, so a rotation that did nothing could not pass.
    EXPECT_GT(std::abs(turned.x), 3.9f);

    // A later scene without the override takes the engine's gravity as first seen.
    engine::Object::DestroyImmediate(&mode->gameObject());
    // At this point the physics engine still holds the turned gravity of the destroyed mode, so
    // the new mode cannot take its value from there.
    GameMode* next = CreateMode();
    EXPECT_FLOAT_EQ(next->actualGravity().y, engineGravity.y);
    EXPECT_FLOAT_EQ(engine::Physics2D::gravity().y, engineGravity.y);
}

TEST_F(FrameSteps, RenderScaleFollowsTheScreenDensity) {
    engine::Screen::SetSize(1000, 2000);
    engine::Screen::SetDpi(560.0f);
    // The scale is the wanted density over the screen's density: 280 / 560 = 0.5. On the 200 dpi
    // screen below the ratio would be 1.4, and it is capped at 1.
    GameMode::ApplyDPI(280);
    EXPECT_FLOAT_EQ(engine::Screen::renderScale(), 0.5f);
    engine::Screen::SetDpi(200.0f);
    GameMode::ApplyDPI(280);
    EXPECT_FLOAT_EQ(engine::Screen::renderScale(), 1.0f);
    // The base size is the one first seen, whatever the screen reports later.
    engine::Screen::SetSize(333, 666);
    engine::Screen::SetDpi(420.0f);
    GameMode::ApplyDPI(280);
    // 280 / 420 of the first width 1000 is 666.67, which is cut to 666 whole pixels and divided by
    // 1000 again. That gives 0.666 and not two thirds.
    EXPECT_FLOAT_EQ(engine::Screen::renderScale(), 666.0f / 1000.0f);
    // `Screen` is static and outlives the test, so the density and scale set above must not carry
    // over.
    engine::Screen::SetDpi(96.0f);
    engine::Screen::SetRenderScale(1.0f);
}

}  // namespace
