/*
 * Checks the camera's conversions between world, screen and viewport, its test of whether a box is
 * in view, and how cameras are found and copied. Each test builds its own world first; the two
 * projection tests also fix the screen size, since the expected pixels follow from it. Screen
 * points carry the distance in front of the camera as z, which is what lets a pixel be turned back
 * into a world point.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Gives each camera its own object; the tests use the returned pointer without deleting it.
Camera* MakeCamera(const char* name) {
    return SceneObject::Create(name)->AddComponent<Camera>();
}

}  // namespace

TEST(Camera, OrthographicAtZeroWithNegativeNear) {
    testing_support::TestWorld world;
    Screen::SetSize(200, 100);
    Camera* cam = MakeCamera("cam");
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    cam->SetNearClipPlane(-10);
    cam->SetFarClipPlane(10);
    cam->transform().SetPosition({3, 1, 0});

    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // Size 5 is half the view's height, so 10 units fill 100 pixels, or 10 pixels a unit. The
    // camera's own position falls on the centre.
    ExpectNear(cam->WorldToScreenPoint({3, 1, 0}), {100, 50, 0});
    ExpectNear(cam->WorldToScreenPoint({-7, -4, 0}), {0, 0, 0});  // bottom left is the origin
    ExpectNear(cam->WorldToScreenPoint({13, 6, 2}), {200, 100, 2});
    // 50 pixels right of the centre and 25 below it are 5 and 2.5 units, giving 3 + 5 = 8 and 1 -
    // 2.5 = -1.5.
    ExpectNear(cam->ScreenToWorldPoint({150, 25, 0}), {8, -1.5f, 0});
    ExpectNear(cam->ScreenToViewportPoint({50, 75, 1}), {0.25f, 0.75f, 1});

    // Objects in front of and behind the camera's plane are both in view.
    EXPECT_TRUE(cam->SeesBounds(Bounds({3, 1, -5}, {1, 1, 1})));
    EXPECT_TRUE(cam->SeesBounds(Bounds({3, 1, 5}, {1, 1, 1})));
    EXPECT_FALSE(cam->SeesBounds(Bounds({3, 1, 12}, {1, 1, 1})));
    // The view's right edge is x = 3 + 10 = 13. The box at 13.4 reaches back across it, but the
    // one at 14 does not.
    EXPECT_FALSE(cam->SeesBounds(Bounds({14, 1, 0}, {1, 1, 1})));
    EXPECT_TRUE(cam->SeesBounds(Bounds({13.4f, 1, 0}, {1, 1, 1})));

    // A viewport rect maps screen pixels inside it.
    cam->SetRect(Rect(0.5f, 0, 0.5f, 1));
    // The right half of the screen is 100 by 100 pixels, so its centre is at x = 100 + 50.
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    EXPECT_EQ(cam->pixelRect(), Rect(100, 0, 100, 100));
    ExpectNear(cam->WorldToScreenPoint({3, 1, 0}), {150, 50, 0});
}

TEST(Camera, PerspectiveRoundTripsAndRotation) {
    testing_support::TestWorld world;
    Screen::SetSize(160, 90);
    Camera* cam = MakeCamera("cam");
    cam->SetFieldOfView(90);
    cam->transform().SetPosition({0, 0, -10});
    // 10 units in front, a 90 degree view is 20 units high.
    ExpectNear(cam->WorldToScreenPoint({0, 10, 0}), {80, 90, 10});
    ExpectNear(cam->ScreenToWorldPoint({80, 0, 10}), {0, -10, 0});
    for (Vector3 p : {Vector3(1, 2, 3), Vector3(-4, 0.5f, 20), Vector3(0, 0, -9)}) {
        Vector3 s = cam->WorldToScreenPoint(p);
        // The depth in s goes back in unchanged. Without it a pixel would stand for a whole ray.
        // The tolerance is wider because the division by depth costs precision.
        ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-2f);
    }
    EXPECT_FALSE(cam->SeesBounds(Bounds({0, 0, -20}, {1, 1, 1}))) << "behind the camera";

    // Turned 90 degrees about z: world +x shows up on the screen's vertical.
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    cam->transform().SetPosition({0, 0, 0});
    cam->SetNearClipPlane(-1);
    cam->transform().SetRotation(Quaternion::Euler(0, 0, 90));
    Vector3 s = cam->WorldToScreenPoint({2, 0, 0});
    EXPECT_NEAR(s.x, 80, 1e-2f);
    // The view is 10 units high on 90 pixels, so 2 units are 18 pixels. They point down because
    // the camera turned, not the world.
    EXPECT_NEAR(s.y, 45 - 2 * 9, 1e-2f);
}

TEST(Camera, MainIsTheFirstEnabledTaggedCameraAndAllAreByDepth) {
    testing_support::TestWorld world;
    Camera* a = MakeCamera("a");
    Camera* b = MakeCamera("b");
    Camera* c = MakeCamera("c");
    // Without the tag there is no main camera, even though three are enabled.
    EXPECT_EQ(Camera::main(), nullptr);
    b->gameObject().SetTag("MainCamera");
    c->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), c);
    a->SetDepth(5);
    c->SetDepth(-1);
    // Sorted by rising depth. The disabled b is left out, while a needs no tag to be listed.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{c, a}));

    Camera* copy = MakeCamera("copy");
    a->SetOrthographic(true);
    a->SetCullingMask(1 << 4);
    copy->CopyFrom(*a);
    EXPECT_TRUE(copy->orthographic());
    EXPECT_EQ(copy->cullingMask(), 1 << 4);
    // The depth was set on a earlier and is copied along with the projection and mask.
    EXPECT_EQ(copy->depth(), 5.0f);
}
