// Contact and trigger dispatch after the step, layers, materials.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "PhysicsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "support/TestWorld.h"

using namespace engine;
using physics_test::Ball;
using physics_test::ContactRecorder;
using physics_test::StaticBox;
using physics_test::StaticCircle;

namespace {

// Simulated seconds per step. Step counts below rest on it: 25 steps make 0.5 s and 150 make 3 s.
constexpr double kStep = 0.02;

// A body gliding without gravity from x = -3 to x = +3 through a trigger at the origin.
struct Crossing {
    SceneObject* runner;
    SceneObject* gate;
    ContactRecorder* runnerEar;
    ContactRecorder* gateEar;

    // The radii add up to 0.75, so the overlap lasts from x = -0.75 to x = 0.75. At the default
    // speed that is from about 0.45 s to 0.75 s, well inside the 2 s the tests run.
    explicit Crossing(float speed = 5.0f) {
        // The runner and its recorder are created before the gate's, and tests that act from the
        // first enter depend on this order.
        runner = Ball({-3, 0}, 0.25f);
        auto* rb = runner->GetComponent<Rigidbody2D>();
        // With gravity the runner would drop about 1 unit in the 0.45 s before contact and pass
        // under the gate.
        rb->SetGravityScale(0);
        rb->SetVelocity({speed, 0});
        gate = StaticCircle({0, 0}, 0.5f, 0, true);
        runnerEar = runner->AddComponent<ContactRecorder>();
        gateEar = gate->AddComponent<ContactRecorder>();
    }
};

TEST(ContactTest, ATriggerReportsEnterThenExitOnceEach) {
    testing_support::TestWorld world(kStep);
    Crossing c;
    world.StepSeconds(2.0);
    // Comparing the whole sequence catches a repeated or swapped event as well as a missing one.
    std::vector<std::string> expected{"trigger enter", "trigger exit"};
    EXPECT_EQ(c.runnerEar->Events(), expected);
    EXPECT_EQ(c.gateEar->Events(), expected);
    EXPECT_EQ(c.runnerEar->First("trigger enter")->other, c.gate->GetComponent<Collider2D>());
    EXPECT_EQ(c.gateEar->First("trigger enter")->other, c.runner->GetComponent<Collider2D>());
    // A trigger does not push.
    EXPECT_NEAR(c.runner->GetComponent<Rigidbody2D>()->velocity().x, 5.0f, 1e-4f);
}

TEST(ContactTest, ATriggerSwitchedOffDuringItsEnterStillBalancesTheOtherSide) {
    testing_support::TestWorld world(kStep);
    Crossing c;
    // The runner collects the gate the moment it touches it.
    c.runnerEar->onHeard = [&](const physics_test::Heard& h) {
        if (h.what == "trigger enter") c.gate->GetComponent<Collider2D>()->SetEnabled(false);
    };
    world.StepSeconds(2.0);
    std::vector<std::string> expected{"trigger enter", "trigger exit"};
    EXPECT_EQ(c.runnerEar->Events(), expected);
    // The runner heard first (it is older), so the gate, switched off, hears nothing.
    EXPECT_TRUE(c.gateEar->Events().empty());
    // By now the runner is near x = 7, so only a gate still present in queries could be found
    // here.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST(ContactTest, AContactWhoseColliderWentAwayEarlierInTheDispatchIsSkipped) {
    testing_support::TestWorld world(kStep);
    // Two triggers touched in the same step; the first enter heard deactivates the other gate.
    SceneObject* runner = Ball({0, 3}, 0.25f);
    // The gates mirror each other about the runner's path at x = 0, so it comes within 0.75 of
    // both centres at the same height, about y = 0.69, and both contacts begin in one step.
    SceneObject* left = StaticCircle({-0.3f, 0}, 0.5f, 0, true);
    SceneObject* right = StaticCircle({0.3f, 0}, 0.5f, 0, true);
    auto* ear = runner->AddComponent<ContactRecorder>();
    auto* leftEar = left->AddComponent<ContactRecorder>();
    auto* rightEar = right->AddComponent<ContactRecorder>();
    Collider2D* kept = nullptr;
    ear->onHeard = [&](const physics_test::Heard& h) {
        // Only the first enter picks a gate to keep. The test accepts either order, since which of
        // the two contacts is dispatched first is not fixed here.
        if (h.what != "trigger enter" || kept) return;
        kept = h.other;
        (kept == left->GetComponent<Collider2D>() ? right : left)->SetActive(false);
    };
    world.StepSeconds(1.5);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(ear->Count("trigger enter"), 1);
    ASSERT_EQ(ear->Count("trigger exit"), 1);
    EXPECT_EQ(ear->First("trigger exit")->other, kept);
    // The recorder on the deactivated gate must have heard neither an enter nor an exit.
    ContactRecorder* goneEar = kept == left->GetComponent<Collider2D>() ? rightEar : leftEar;
    EXPECT_TRUE(goneEar->heard.empty());
}

TEST(ContactTest, DestroyingABodyInItsEnterSendsTheExitBeforeTheFrameEnds) {
    testing_support::TestWorld world(kStep);
    SceneObject* ground = StaticBox({0, 0}, {10, 1});
    SceneObject* ball = Ball({0, 2});
    auto* groundEar = ground->AddComponent<ContactRecorder>();
    groundEar->onHeard = [&](const physics_test::Heard& h) {
        if (h.what == "enter") Object::Destroy(ball);
    };
    int frameOfEnter = -1, frameOfExit = -1;
    // Single steps tie each event to a frame index. The ball has 1 unit to fall, which takes about
    // 0.45 s or 23 steps, so the limit of 100 only ends a run in which no exit comes.
    for (int i = 0; i < 100 && frameOfExit < 0; ++i) {
        world.Step(1);
        if (frameOfEnter < 0 && groundEar->Count("enter")) frameOfEnter = i;
        if (groundEar->Count("exit")) frameOfExit = i;
    }
    // Without this check the next one would also pass when neither event came, because both
    // indices would still be -1.
    EXPECT_GE(frameOfEnter, 0);
    EXPECT_EQ(frameOfExit, frameOfEnter);
    EXPECT_EQ(groundEar->Count("enter"), 1);
    EXPECT_EQ(groundEar->Count("exit"), 1);
    EXPECT_EQ(groundEar->First("exit")->contacts.size(), 0u);
    // Steps on after the ball is gone, to show that its removal does not send a second exit.
    world.Step(5);
    EXPECT_EQ(groundEar->Count("exit"), 1);
}

TEST(ContactTest, AThrowingHookIsLoggedAndTheOthersStillHear) {
    testing_support::TestWorld world(kStep);
    Crossing c;
    // The recorder stores an event before calling this, so the exception leaves the engine's hook
    // itself. The runner hears first, so the gate's events show that dispatch went on after the
    // throw.
    c.runnerEar->onHeard = [](const physics_test::Heard&) { throw std::runtime_error("boom"); };
    LogCapture log;
    world.StepSeconds(2.0);
    EXPECT_TRUE(log.Contains("boom", LogLevel::Error));
    EXPECT_EQ(c.gateEar->Count("trigger enter"), 1);
    EXPECT_EQ(c.gateEar->Count("trigger exit"), 1);
}

TEST(ContactTest, DisabledBehavioursHearNothing) {
    testing_support::TestWorld world(kStep);
    Crossing c;
    // Only the recorder is disabled; the gate's collider stays on, which is why the runner still
    // gets its enter.
    c.gateEar->SetEnabled(false);
    world.StepSeconds(2.0);
    EXPECT_TRUE(c.gateEar->heard.empty());
    EXPECT_EQ(c.runnerEar->Count("trigger enter"), 1);
}

TEST(ContactTest, ContactsReachTheBodysObjectFromAChildCollider) {
    testing_support::TestWorld world(kStep);
    StaticBox({0, 0}, {10, 1});
    SceneObject* body = SceneObject::Create("Body");
    body->transform().SetPosition({0, 3, 0});
    body->AddComponent<Rigidbody2D>();
    // The foot has a collider but no Rigidbody2D of its own, so it belongs to the parent's body.
    // One landing must reach both objects, once each.
    SceneObject* foot = SceneObject::Create("Foot", body);
    foot->AddComponent<CircleCollider2D>();
    auto* bodyEar = body->AddComponent<ContactRecorder>();
    auto* footEar = foot->AddComponent<ContactRecorder>();
    world.StepSeconds(2.0);
    EXPECT_EQ(bodyEar->Count("enter"), 1);
    EXPECT_EQ(footEar->Count("enter"), 1);
}

TEST(ContactTest, TheLayerMatrixDecidesWhatTouches) {
    testing_support::TestWorld world(kStep);
    // Renderables never touch Renderables in assets/project.json.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(30, 30));
    // The ground spans x = -5 to 5, so both balls start above it and only their layers can make
    // the results differ.
    SceneObject* ground = StaticBox({0, 0}, {10, 1}, 30);
    SceneObject* ghost = Ball({-2, 3}, 0.5f, 30);
    SceneObject* solid = Ball({2, 3}, 0.5f, 0);
    world.StepSeconds(2.0);
    EXPECT_LT(ghost->transform().position().y, -2.0f);
    // The resting height is the ground's top at 0.5 plus the ball's radius of 0.5.
    EXPECT_NEAR(solid->transform().position().y, 1.0f, 0.02f);

    // Turned off at run time, the resting ball drops through; queries still see the ground.
    Physics2D::IgnoreLayerCollision(0, 30, true);
    world.StepSeconds(1.0);
    // One second of free fall is about 4.9 units, from y = 1 to about -3.9. A resting ball that
    // stayed asleep, or kept its old contact, would fail here.
    EXPECT_LT(solid->transform().position().y, -1.0f);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), ground->GetComponent<Collider2D>());
}

TEST(ContactTest, ALayerChangedByCodeIsFilteredFromTheNextStep) {
    testing_support::TestWorld world(kStep);
    StaticBox({0, 0}, {10, 1}, 30);
    SceneObject* ball = Ball({0, 3}, 0.5f, 0);
    world.StepSeconds(1.5);
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.02f);
    // The ball is already resting on the ground, so the change from the pair 0 and 30 to 30 and 30
    // has to end an existing contact, not just prevent new ones.
    ball->SetLayer(30);
    world.StepSeconds(1.0);
    EXPECT_LT(ball->transform().position().y, -1.0f);
}

TEST(ContactTest, FrictionIsTheGeometricMeanAndBouncinessTheLarger) {
    // The square root of 0.4 * 0.1 = 0.04 is 0.2.
    EXPECT_FLOAT_EQ(PhysicsMaterial2D::CombineFriction(0.4f, 0.1f), 0.2f);
    EXPECT_FLOAT_EQ(PhysicsMaterial2D::CombineBounciness(0.2f, 0.9f), 0.9f);

    testing_support::TestWorld world(kStep);
    auto slippery = std::make_shared<PhysicsMaterial2D>();
    slippery->friction = 0.1f;
    auto rubber = std::make_shared<PhysicsMaterial2D>();
    rubber->bounciness = 1.0f;
    rubber->friction = 0.4f;

    // A box sliding on the default ground (0.4) with 0.1 of its own slows by 0.2 g.
    SceneObject* ground = StaticBox({0, 0}, {100, 1});
    SceneObject* sled = SceneObject::Create("Sled");
    sled->transform().SetPosition({-40, 1.0f, 0});
    auto* rb = sled->AddComponent<Rigidbody2D>();
    // Keeps friction at the base from tipping the sled, so that its slowing comes from sliding
    // alone.
    rb->SetFreezeRotation(true);
    auto* box = sled->AddComponent<BoxCollider2D>();
    box->SetSharedMaterial(slippery);
    // Lets the sled settle first, because friction needs the ground pressing back during the whole
    // measured slide.
    world.StepSeconds(0.5);
    rb->SetVelocity({5, 0});
    world.Step(25);
    // Sliding friction slows by the combined coefficient times g: 0.2 * 9.81 * 0.5 s = 0.98,
    // leaving about 4.02.
    EXPECT_NEAR(rb->velocity().x, 5.0f - 0.2f * 9.81f * 0.5f, 0.05f);

    // A ball without bounce of its own bounces off rubber.
    ground->GetComponent<Collider2D>()->SetSharedMaterial(rubber);
    SceneObject* ball = Ball({20, 4});
    float highest = -1e9f;
    bool landed = false;
    for (int i = 0; i < 150; ++i) {
        world.Step(1);
        float y = ball->transform().position().y;
        // The ball starts at rest and falls, so an upward velocity means it has bounced. Heights
        // count only from then on; otherwise the starting height of 4 would satisfy the check by
        // itself.
        if (ball->GetComponent<Rigidbody2D>()->velocity().y > 0.0f) landed = true;
        if (landed) highest = std::max(highest, y);
    }
    EXPECT_TRUE(landed);
    EXPECT_GT(highest, 3.5f);
}

TEST(ContactTest, AMaterialAssetLoadsAndBadValuesAreMended) {
    testing_support::TestWorld world(kStep);
    namespace fs = std::filesystem;
    std::string oldRoot = Assets::root();
    fs::path dir = fs::path(world.dataDir()) / "assets";
    fs::create_directories(dir);
    // The stream is a temporary that closes at the end of the statement, so the file is fully
    // written before it is loaded.
    std::ofstream(dir / "Bouncy.json")
        << R"({"type": "PhysicsMaterial2D", "fields": {"friction": 0.25, "bounciness": 0.75}})";
    std::ofstream(dir / "Broken.json")
        << R"({"type": "PhysicsMaterial2D", "fields": {"friction": -1, "bounciness": 0.5}})";
    Assets::SetRoot(dir.string());
    LogCapture log;
    auto bouncy = Assets::Load<PhysicsMaterial2D>("Bouncy.json");
    auto broken = Assets::Load<PhysicsMaterial2D>("Broken.json");
    // The root is shared state, so it is put back before the first ASSERT, which would leave the
    // test early on failure. Both materials are read after Clear, so their handles must keep them
    // usable.
    Assets::SetRoot(oldRoot);
    Assets::Clear();
    ASSERT_TRUE(bouncy);
    EXPECT_FLOAT_EQ(bouncy->friction, 0.25f);
    EXPECT_FLOAT_EQ(bouncy->bounciness, 0.75f);
    ASSERT_TRUE(broken);
    // The friction of -1 is raised to 0 with a warning naming the field, and the asset still
    // loads.
    EXPECT_FLOAT_EQ(broken->friction, 0.0f);
    EXPECT_TRUE(log.Contains("friction", LogLevel::Warning));
}

}  // namespace
