/*
 * Checks how a game mode starts, runs and ends a scene. Recording subclasses of the mode, an
 * object and a seed append a line to one shared list whenever a hook runs, and the first test
 * compares that list with the full expected order after a single world step. The list is static,
 * so the fixture empties it before each test. The other tests look at what the start leaves
 * behind: seed records in the pollen system, a single surviving mode, the late physics step, and
 * static state across destruction and a new mode.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpineFixture.h"
#include "data/GameSettings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "foundation/GameInputBehaviour.h"
#include "foundation/LateFixedUpdate.h"
#include "foundation/native/NativePhysics.h"
#include "foundation/native/PollenSystem.h"
#include "game/GameMode.h"
#include "world/ObjectBehaviour.h"
#include "world/SeedBase.h"

using spine_test::ScriptedPollen;
using spine_test::SpineTest;
using Tamsel::GameMode;

namespace {

// A function-local static, created at first use and shared by the recording classes and the tests.
// It keeps its content between tests unless cleared.
std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
}

// A fixed, unrotated pose at the origin, just enough to give a collider an owner.
struct Pose : TamselNative::ITransformable {
    engine::Vector2 position() const override { return {}; }
    float rotation() const override { return 0.0f; }
    engine::Vector2 up() const override { return {0.0f, 1.0f}; }
    engine::Vector2 right() const override { return {1.0f, 0.0f}; }
};
// Lives at namespace scope because the collider is given its address, which has to stay valid
// after PreStageInit returns.
Pose pose;

// Adds the native owner count to a step, which shows whether the native world was reset between
// two hooks.
std::string Owners() {
    return fmt::format("owners={}", TamselNative::NativePhysics::ownerCount());
}

// The hooks that only record do not call their base version. FirstFrame and Update do, and record
// afterwards, so their lines appear once the base work is done.
class RecordingMode : public GameMode {
public:
    void PreStageInit() override {
        // A collider made now is gone once the native world starts over for the scene.
        TamselNative::NativePhysics::CreateCircleCollider(&pose, {}, 1.0f, 12);
        Steps().push_back("PreStageInit " + Owners());
    }
    void PostStageInit() override { Steps().push_back("PostStageInit"); }
    void PostInitializeObjects() override { Steps().push_back("PostInitializeObjects"); }
    void FirstFrame() override {
        GameMode::FirstFrame();
        // The frame number lets the test prove that the first frame and the first update share one
        // frame.
        Steps().push_back(fmt::format("FirstFrame@{}", engine::Time::frameCount()));
    }
    void Update() override {
        GameMode::Update();
        Steps().push_back(fmt::format("Update@{}", engine::Time::frameCount()));
    }
};

// Records two phases of the scene start. The labels differ from the method names: InitializeObject
// writes "InitializeStage" and InitializeComponents writes "InitializeObjects", and the expected
// list uses the labels.
class RecordingObject : public Tamsel::ObjectBehaviour {
public:
    void InitializeObject() override { Steps().push_back("InitializeStage " + Owners()); }
    void InitializeComponents() override {
        ObjectBehaviour::InitializeComponents();
        Steps().push_back("InitializeObjects");
    }
};

class RecordingSeed : public Tamsel::SeedBase {
public:
    // Writes -1 while the handle is unset, so a real index proves that the seed was bound before
    // this hook ran.
    void OnSeedFinalize() override {
        Steps().push_back(
            fmt::format("SeedFinalize {} index={}", gameObject().name(), handle ? handle.index() : -1));
    }
};

class StartOrder : public SpineTest {
protected:
    void SetUp() override { Steps().clear(); }
};

// Creates the objects before the mode, then expects the whole start within one step. The owner
// count falls from 1 to 0 between the first two lines, because the collider made in PreStageInit
// does not survive the native setup.
TEST_F(StartOrder, HooksRunInTheFixedOrderAndTheFirstFrameEndsIt) {
    engine::SceneObject::Create("Rock")->AddComponent<RecordingObject>();
    engine::SceneObject::Create("Seed A")->AddComponent<RecordingSeed>();
    engine::SceneObject::Create("Seed B")->AddComponent<RecordingSeed>();
    RecordingMode* mode = CreateMode<RecordingMode>();
    EXPECT_TRUE(Steps().empty()) << "creation runs none of the scene-start hooks";

    world.Step();
    // Read after the step, so it is the number of the frame in which the hooks ran.
    const int frame = engine::Time::frameCount();
    const std::vector<std::string> expected = {
        "PreStageInit owners=1",
        "InitializeStage owners=0",  // the native world was set up between the two
        "PostStageInit",
        "InitializeObjects",
        "PostInitializeObjects",
        "SeedFinalize Seed A index=0",
        "SeedFinalize Seed B index=1",
        fmt::format("Update@{}", frame),
        fmt::format("FirstFrame@{}", frame),
    };
    EXPECT_EQ(Steps(), expected);
    EXPECT_EQ(mode->seedTotalCount(), 2);
    ASSERT_EQ(mode->seeds().size(), 2u);
    EXPECT_EQ(mode->seeds()[1]->gameObject().name(), "Seed B");

    world.Step(2);
    // Two more steps add updates but no second FirstFrame. rfind with position 0 tests for a
    // prefix, whatever frame number follows.
    EXPECT_EQ(std::count_if(Steps().begin(), Steps().end(),
                            [](const std::string& s) { return s.rfind("FirstFrame", 0) == 0; }),
              1);
}

// Sets up three seeds that differ in scale, pollen, activation and visibility, then reads the
// records the scene start made from them.
TEST_F(StartOrder, SeedRecordsCarryPositionRadiusPollenAndState) {
    engine::SceneObject* a = engine::SceneObject::Create("Seed A");
    a->transform().SetPosition({3.0f, 4.0f, 2.0f});
    a->transform().SetLocalScale({2.0f, 3.0f, 1.0f});
    auto* seedA = a->AddComponent<RecordingSeed>();
    seedA->pollenCollected = 120;  // more than a seed holds: the binding clamps it
    auto* seedB = engine::SceneObject::Create("Seed B")->AddComponent<RecordingSeed>();
    seedB->activated = true;
    engine::SceneObject* hidden = engine::SceneObject::Create("Hidden Seed");
    hidden->AddComponent<RecordingSeed>();
    hidden->SetActive(false);
    CreateMode();
    world.Step();

    const auto& seeds = ScriptedPollen::Get().seeds;
    ASSERT_EQ(seeds.size(), 2u) << "inactive seeds are not registered";
    EXPECT_FLOAT_EQ(seeds[0].position.x, 3.0f);
    EXPECT_FLOAT_EQ(seeds[0].position.y, 4.0f);
    // The radius is half the larger of the x and y scale: with 2 and 3 it is 1.5.
    EXPECT_FLOAT_EQ(seeds[0].radius, 0.5f * 3.0f);
    EXPECT_EQ(seeds[0].capacity, 100);
    EXPECT_EQ(seeds[0].collected, 100);
    EXPECT_EQ(seeds[0].state, 1);
    EXPECT_EQ(seeds[1].state, 0) << "an opened seed is closed for pollen";
    // The handle refers to the stored record itself, not to a copy.
    EXPECT_EQ(seedA->handle.impl(), &seeds[0]);
    EXPECT_FALSE(hidden->GetComponent<RecordingSeed>()->handle);

    const auto& settings = *registry->gameSettings;
    EXPECT_FLOAT_EQ(GameMode::pollen().settings.moveTowardsGravityAccel, settings.pollenMoveTowardsGravity);
    EXPECT_FLOAT_EQ(GameMode::pollen().settings.moveTowardsSeedAccel, settings.pollenMoveTowardsSeed);
    EXPECT_FLOAT_EQ(GameMode::pollen().settings.moveTowardsFadeAccel, settings.pollenMoveTowardsFade);
}

TEST_F(StartOrder, ASecondModeRemovesItselfAndRunsNoLaterStep) {
    GameMode* first = CreateMode<RecordingMode>("First");
    world.Step();
    const size_t inputs = engine::FindObjectsOfType<Tamsel::GameInputBehaviour>().size();
    // Forgets the first mode's start, so a "PreStageInit" found later could only come from the
    // second mode.
    Steps().clear();

    RecordingMode* second = CreateMode<RecordingMode>("Second");
    EXPECT_FALSE(second->alive());
    EXPECT_EQ(GameMode::main.get(), first);
    EXPECT_EQ(engine::FindObjectsOfType<Tamsel::GameInputBehaviour>().size(), inputs);
    EXPECT_FALSE(GameMode::teardown()) << "removing the second mode tears nothing down";
    world.Step(2);
    // The first mode goes on recording its updates, so the list may well hold lines; only a new
    // PreStageInit would show that the second mode had started.
    EXPECT_TRUE(Steps().empty() || std::none_of(Steps().begin(), Steps().end(), [](const std::string& s) {
                    return s.rfind("PreStageInit", 0) == 0;
                }));
    EXPECT_EQ(GameMode::main.get(), first);
}

TEST_F(StartOrder, TheLatePhysicsStepMovesTheCollisionWorldOncePerStep) {
    world.clock().SetStep(0.02);
    GameMode* mode = CreateMode();
    world.Step();
    ASSERT_NE(mode->GetComponent<Tamsel::LateFixedUpdate>(), nullptr);
    // Taken after the start, so collision steps made during it do not count. Five world steps must
    // then add exactly five.
    const int before = ScriptedPollen::Get().collisionWorldSteps;
    world.Step(5);
    EXPECT_EQ(ScriptedPollen::Get().collisionWorldSteps - before, 5);
}

TEST_F(StartOrder, DestructionTearsDownAndANewModeClearsIt) {
    GameMode* mode = CreateMode();
    world.Step();
    // The scene name does not exist and none is loaded here; the call serves to store the
    // variation index, which is static and outlives the mode.
    mode->DEBUG_LoadStageWithScenePath("scenes/NoSuchScene.scene.json", 2);
    EXPECT_EQ(GameMode::forceActiveVariationIndex, 2);
    // Destroys at once, so the teardown flag can be checked without a world step.
    engine::Object::DestroyImmediate(&mode->gameObject());
    EXPECT_TRUE(GameMode::teardown());
    EXPECT_FALSE(GameMode::main);
    // Creating a mode clears the teardown flag but leaves the index at 2. Only the step below,
    // which runs the scene start, sets it back to -1.
    CreateMode();
    EXPECT_FALSE(GameMode::teardown());
    EXPECT_EQ(GameMode::forceActiveVariationIndex, 2) << "the stage mode takes it at its creation";
    world.Step();
    EXPECT_EQ(GameMode::forceActiveVariationIndex, -1) << "consumed by the scene start";
}

TEST_F(StartOrder, ExitGameQuitsTheApplication) {
    GameMode* mode = CreateMode();
    // Checked first, so the quit request seen afterwards must come from ExitGame.
    EXPECT_FALSE(world.app().quitRequested());
    mode->ExitGame();
    EXPECT_TRUE(world.app().quitRequested());
}

}  // namespace
