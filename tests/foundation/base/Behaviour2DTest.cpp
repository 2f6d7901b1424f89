// The planar view of a component's transform, and its rigid-body variant.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Registry.h"
#include "foundation/Behaviour2D.h"
#include "foundation/PhysicsBehaviour2D.h"
#include "support/TestWorld.h"

using namespace engine;
using Tamsel::Behaviour2D;
using Tamsel::PhysicsBehaviour2D;

namespace {

// Checks the 2D position, rotation and direction vectors of a component against the transform
// behind them, and against the rigid body in the physics variant. The plain tests write through
// the component and read the transform back, or the other way round, including under a rotated
// parent. The physics tests use a small subclass that notes which body it has during its own
// creation step, then check that the pose and velocity it reports are those of that body. Angles
// are in degrees, counter-clockwise, with up a quarter turn ahead of right.
class Mover : public PhysicsBehaviour2D {
public:
    bool ranOwnCreation = false;
    Rigidbody2D* bodyAtOwnCreation = nullptr;
    void Awake() override {
        // The base step finds or adds the body, so it has to run before this override reads
        // rigidbody().
        PhysicsBehaviour2D::Awake();
        ranOwnCreation = true;
        bodyAtOwnCreation = rigidbody();
    }
};

// Hands back the component and sets the caller's pointer to its object, so a test can compare the
// two views.
Behaviour2D* Plain(SceneObject*& o) {
    o = SceneObject::Create("Plain");
    return o->AddComponent<Behaviour2D>();
}

TEST(Behaviour2DTest, UpAndRightFollowTheRotationCounterClockwise) {
    testing_support::TestWorld world;
    SceneObject* o;
    Behaviour2D* b = Plain(o);
    // Sine and cosine of 30 degrees. For an angle a, up is (-sin a, cos a) and right is (cos a,
    // sin a).
    const float s30 = 0.5f, c30 = 0.8660254f;
    struct Case {
        float rotation;
        Vector2 up, right;
    };
    const Case cases[] = {
        {0, {0, 1}, {1, 0}},
        {30, {-s30, c30}, {c30, s30}},
        {90, {-1, 0}, {0, 1}},
        {-90, {1, 0}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        b->SetRotation(c.rotation);
        // Compared as a wrapped difference, since -90 and 270 are the same heading and either may
        // be read back.
        EXPECT_NEAR(Mathf::DeltaAngle(b->rotation(), c.rotation), 0.0f, 1e-4f);
        // The sine table has 32768 entries a turn: about 2e-4 apart.
        EXPECT_NEAR(b->up().x, c.up.x, 5e-4f);
        EXPECT_NEAR(b->up().y, c.up.y, 5e-4f);
        EXPECT_NEAR(b->right().x, c.right.x, 5e-4f);
        EXPECT_NEAR(b->right().y, c.right.y, 5e-4f);
        // The interface reports the same.
        const TamselNative::ITransformable& pose = *b;
        // Both reads go through the same pose, so they must match exactly and not just within the
        // table's step.
        EXPECT_EQ(pose.up(), b->up());
        EXPECT_FLOAT_EQ(pose.rotation(), b->rotation());
    }
    // Exact table entries: cos(pi/2) in single precision is -8.742278e-8, not 0.
    b->SetRotation(0);
    EXPECT_EQ(b->up().x, 0.0f);
    EXPECT_EQ(b->up().y, 1.0f);
    EXPECT_EQ(b->right().x, 1.0f);
    // EXPECT_FLOAT_EQ allows a few units in the last place, so a plain 0 would fail: the tiny
    // value itself is expected.
    EXPECT_FLOAT_EQ(b->right().y, -8.742278e-8f);
    b->SetRotation(90);
    EXPECT_EQ(b->up().x, -1.0f);
    EXPECT_FLOAT_EQ(b->up().y, -8.742278e-8f);
}

TEST(Behaviour2DTest, WritesClearDepthAndTheOtherAxes) {
    testing_support::TestWorld world;
    SceneObject* o;
    Behaviour2D* b = Plain(o);
    o->transform().SetPosition({1, 1, 5});
    // A 2D write sets z to 0 and does not keep the old depth of 5.
    b->SetPosition({3, 4});
    EXPECT_EQ(o->transform().position(), Vector3(3, 4, 0));
    EXPECT_EQ(b->position(), Vector2(3, 4));

    o->transform().SetEulerAngles({20, 40, 10});
    // The tilts of 20 and 40 degrees about x and y are cleared along with the change of z.
    b->SetRotation(30);
    Vector3 e = o->transform().eulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 1e-4f);
    EXPECT_NEAR(e.y, 0.0f, 1e-4f);
    EXPECT_NEAR(e.z, 30.0f, 1e-4f);

    // The plane view is the world pose, through a parent.
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 2});
    parent->transform().SetEulerAngles({0, 0, 90});
    o->transform().SetParent(&parent->transform());
    b->SetPosition({10, 1});
    EXPECT_NEAR(o->transform().position().z, 0.0f, 1e-5f);
    // The target is 1 above the parent in world space. The parent is turned by 90 degrees, so its
    // own x axis points up and the offset becomes local x = 1.
    EXPECT_NEAR(o->transform().localPosition().x, 1.0f, 1e-5f);
    b->SetRotation(100);
    // World 100 less the parent's 90 leaves 10 locally.
    EXPECT_NEAR(o->transform().localEulerAngles().z, 10.0f, 1e-3f);
}

TEST(Behaviour2DTest, UpAndRightWritersTurnTheComponent) {
    testing_support::TestWorld world;
    SceneObject* o;
    Behaviour2D* b = Plain(o);
    b->SetRight({0, 1});
    EXPECT_NEAR(b->rotation(), 90.0f, 1e-4f);
    EXPECT_NEAR(b->right().x, 0.0f, 5e-4f);
    EXPECT_NEAR(b->right().y, 1.0f, 5e-4f);
    // Up is 90 degrees ahead of right, so pointing up along +x, at 0 degrees, needs a rotation of
    // -90.
    b->SetUp({1, 0});
    EXPECT_NEAR(Mathf::DeltaAngle(b->rotation(), -90.0f), 0.0f, 1e-4f);
    // Any length, any quarter: reading back gives the direction.
    for (Vector2 v : {Vector2(-3, -3), Vector2(0.2f, -5), Vector2(-1, 0.01f)}) {
        SCOPED_TRACE(v.x);
        // The vectors are not unit length. For (-3, -3) the direction is 225 degrees, so the
        // rotation is 135 and up reads back as (-0.707, -0.707).
        b->SetUp(v);
        EXPECT_NEAR(b->up().x, v.normalized().x, 5e-4f);
        EXPECT_NEAR(b->up().y, v.normalized().y, 5e-4f);
        b->SetRight(v);
        EXPECT_NEAR(b->right().x, v.normalized().x, 5e-4f);
        EXPECT_NEAR(b->right().y, v.normalized().y, 5e-4f);
    }
}

// Three ways to get a body: added by the creation step, already on the object, or listed later in
// the content. In each case there is exactly one.
TEST(PhysicsBehaviour2DTest, CreationAddsABodyOnlyWhenMissing) {
    testing_support::TestWorld world;
    SceneObject* bare = SceneObject::Create("Bare");
    auto* m = bare->AddComponent<Mover>();
    ASSERT_NE(m->rigidbody(), nullptr);
    EXPECT_TRUE(m->ranOwnCreation);
    EXPECT_EQ(m->bodyAtOwnCreation, m->rigidbody());
    EXPECT_EQ(bare->GetComponents<Rigidbody2D>().size(), 1u);

    SceneObject* ready = SceneObject::Create("Ready");
    auto* existing = ready->AddComponent<Rigidbody2D>();
    // A value of its own, so the body is recognisably the one configured here and not a default
    // one.
    existing->SetGravityScale(0.25f);
    auto* m2 = ready->AddComponent<Mover>();
    EXPECT_EQ(m2->rigidbody(), existing);
    EXPECT_EQ(ready->GetComponents<Rigidbody2D>().size(), 1u);

    // Built from content, the body listed after the behaviour is still the one used.
    auto roots = world.BuildFromText(R"({"objects": [{"id": 1, "name": "Loaded", "components": [
        {"type": "Mover"}, {"type": "Rigidbody2D", "fields": {"gravityScale": 0.5}}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    auto* loaded = roots[0]->GetComponent<Mover>();
    EXPECT_EQ(roots[0]->GetComponents<Rigidbody2D>().size(), 1u);
    // Reading 0.5 shows that the body from the content is the one in use, with its fields applied.
    EXPECT_FLOAT_EQ(loaded->rigidbody()->gravityScale(), 0.5f);
}

TEST(PhysicsBehaviour2DTest, PoseAndVelocityAreTheBodysAndUpTurnsIt) {
    testing_support::TestWorld world(0.02);
    SceneObject* o = SceneObject::Create("Mover");
    auto* m = o->AddComponent<Mover>();
    o->AddComponent<CircleCollider2D>();
    Rigidbody2D* rb = m->rigidbody();
    // Without gravity the velocity set below stays constant.
    rb->SetGravityScale(0);
    m->SetPosition({2, 3});
    // The write reaches the body at once, with no step in between.
    EXPECT_EQ(rb->position(), Vector2(2, 3));
    m->SetVelocity({1, 0});
    EXPECT_EQ(rb->velocity(), Vector2(1, 0));
    // 50 steps of 0.02 s are 1 s, so a speed of 1 takes x from 2 to 3.
    world.Step(50);
    EXPECT_NEAR(m->position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(o->transform().position().x, 3.0f, 1e-4f);

    m->SetUp({1, 0});
    // Compared directly, without wrapping: the body reports -90 and not 270.
    EXPECT_NEAR(rb->rotation(), -90.0f, 1e-3f);
    EXPECT_NEAR(m->rotation(), -90.0f, 1e-3f);
    EXPECT_NEAR(m->right().y, -1.0f, 5e-4f);
    m->SetRotation(45);
    EXPECT_NEAR(rb->rotation(), 45.0f, 1e-3f);
}

}  // namespace

// The content text above creates a Mover by this name.
ENGINE_REGISTER(Mover, PhysicsBehaviour2D) {}
