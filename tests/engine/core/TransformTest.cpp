/*
 * Checks rotation and hierarchy arithmetic. Euler angles are turned into a quaternion and back,
 * and compared as rotations, because different angle triples can describe the same one. A parent
 * and child then go through moving, detaching and attaching again, each step building on the pose
 * the last one left.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

TEST(Quaternion, EulerRoundTrips) {
    const Vector3 cases[] = {{0, 0, 0},  {0, 0, 90},   {0, 0, 270},   {30, 0, 0},
                             {0, 45, 0}, {10, 20, 30}, {350, 10, 200}};
    for (const Vector3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        EXPECT_TRUE(q == back);
        // Same rotation of a probe vector.
        Vector3 p(0.3f, -1.2f, 2.0f);
        EXPECT_NEAR(((q * p) - (back * p)).magnitude(), 0.0f, 1e-4f);
    }
    // Positive z turns counter-clockwise: +X goes to +Y.
    Vector3 r = Quaternion::Euler(0, 0, 90) * Vector3(1, 0, 0);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
}

TEST(Transform, WorldPoseFollowsParentsAndReparentingKeepsIt) {
    testing_support::TestWorld world;
    SceneObject* parent = SceneObject::Create("p");
    SceneObject* child = SceneObject::Create("c", parent);
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    parent->transform().SetLocalScale({2, 2, 1});
    child->transform().SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns 90 degrees to
    // (0,2,0) and moves by (10,0,0) to (10,2,0).
    EXPECT_NEAR((child->transform().position() - Vector3(10, 2, 0)).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(child->transform().eulerAngles().z, 90.0f, 1e-3f);

    uint64_t stamp = child->transform().changeStamp();
    parent->transform().Translate({0, 1, 0});
    EXPECT_NE(child->transform().changeStamp(), stamp);  // an ancestor moved

    Vector3 before = child->transform().position();
    // By default the world position is kept and the local one recomputed.
    child->transform().SetParent(nullptr);
    EXPECT_NEAR((child->transform().position() - before).magnitude(), 0.0f, 1e-5f);
    EXPECT_EQ(child->parent(), nullptr);
    // With false the local numbers stay as they are. While detached they equalled the world
    // position, hence the comparison with `before`, and the child now moves in the world.
    child->transform().SetParent(&parent->transform(), false);
    EXPECT_NEAR((child->transform().localPosition() - before).magnitude(), 0.0f, 1e-5f);
    // No cycles.
    parent->transform().SetParent(&child->transform());
    // The child already hangs under this parent, so the request is refused and the parent stays a
    // root.
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(parent->transform().Find("c"), &child->transform());
    EXPECT_EQ(parent->transform().InverseTransformPoint(child->transform().position()),
              child->transform().localPosition());
}
