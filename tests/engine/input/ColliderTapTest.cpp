/*
 * Sends touches through Input at a box collider in front of a camera and checks what a behaviour
 * on the same object is told. World points are turned into screen points, queued as pointer events
 * and taken up by the next world step, so expectations are read only after stepping. The probe
 * counts presses and keeps, for each release, whether it ended over the collider. Its records add
 * up over a test, so a second touch is checked against the whole list.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"

using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

struct TapProbe : engine::Behaviour {
    int downs = 0;
    std::vector<bool> ups;
    bool destroyOnDown = false;
    void OnPointerDown() override {
        ++downs;
        // Destroy takes effect at the end of the frame, so the object is still there while this
        // callback runs.
        if (destroyOnDown) engine::Object::Destroy(&gameObject());
    }
    void OnPointerUp(bool over) override { ups.push_back(over); }
};

class ColliderTapTest : public ::testing::Test {
protected:
    // The world member is built before this body runs, so the objects have somewhere to live. The
    // closing step lets the scene run one frame before a touch arrives.
    ColliderTapTest() {
        auto* cam = engine::SceneObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        target = engine::SceneObject::Create("Target");
        target->transform().SetPosition({1, 2, 0});
        target->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        probe = target->AddComponent<TapProbe>();
        world.Step();
    }
    Vector2 ScreenOf(Vector2 w) const {
        Vector3 s = camera->WorldToScreenPoint({w.x, w.y, 0});
        return {s.x, s.y};
    }
    // Down at one world point, up at another, a few frames apart.
    void Touch(Vector2 from, Vector2 to) {
        Input::PointerDown(0, ScreenOf(from));
        world.Step();
        Input::PointerMove(0, ScreenOf(to));
        world.Step();
        Input::PointerUp(0, ScreenOf(to));
        // The first step delivers the release and the second lets the ended touch disappear before
        // another begins.
        world.Step(2);
    }

    testing_support::TestWorld world;
    engine::Camera* camera = nullptr;
    engine::SceneObject* target = nullptr;
    TapProbe* probe = nullptr;
};

}  // namespace

TEST_F(ColliderTapTest, ATouchOnTheColliderIsToldWhereItEnded) {
    // The box is one unit wide around (1, 2), so an offset of 0.2 and 0.3 is still inside its half
    // unit: moving within the collider remains a tap.
    Touch({1, 2}, {1.2f, 2.3f});
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->ups, std::vector<bool>{true});

    Touch({1, 2}, {-2, -3});
    EXPECT_EQ(probe->downs, 2);
    EXPECT_EQ(probe->ups, (std::vector<bool>{true, false})) << "released elsewhere";
}

TEST_F(ColliderTapTest, ATouchThatBeganElsewhereIsNotItsTap) {
    // The collider is chosen at the press, so lifting the finger over it later does not count as a
    // release for it.
    Touch({-2, -3}, {1, 2});
    EXPECT_EQ(probe->downs, 0);
    EXPECT_TRUE(probe->ups.empty());
    EXPECT_EQ(Input::PressedCollider(0), nullptr);
}

TEST_F(ColliderTapTest, ACancelledTouchEndsAwayFromTheCollider) {
    Input::PointerDown(0, ScreenOf({1, 2}));
    world.Step();
    EXPECT_NE(Input::PressedCollider(0), nullptr);
    Input::CancelAll();
    world.Step(2);
    // The finger was still over the collider, yet a cancel is reported as a release outside, so a
    // receiver does not take it for a tap.
    EXPECT_EQ(probe->ups, std::vector<bool>{false});
    EXPECT_EQ(Input::PressedCollider(0), nullptr);
}

TEST_F(ColliderTapTest, DisabledOrDestroyedReceiversHearNothing) {
    probe->SetEnabled(false);
    Touch({1, 2}, {1, 2});
    EXPECT_EQ(probe->downs, 0);
    EXPECT_TRUE(probe->ups.empty());

    // The object goes at the end of the frame its touch began; the release finds no one.
    probe->SetEnabled(true);
    probe->destroyOnDown = true;
    Input::PointerDown(0, ScreenOf({1, 2}));
    world.Step();
    EXPECT_EQ(Input::PressedCollider(0), nullptr);
    // The probe went with its object, so its fields must not be read from here on.
    Input::PointerUp(0, ScreenOf({1, 2}));
    world.Step(2);
}

TEST_F(ColliderTapTest, WithoutACameraNothingIsUnderATouch) {
    engine::Object::DestroyImmediate(&camera->gameObject());
    // Given in pixels, because ScreenOf would need the camera that was just destroyed.
    Input::PointerDown(0, {360, 640});
    world.Step();
    Input::PointerUp(0, {360, 640});
    world.Step(2);
    EXPECT_EQ(probe->downs, 0);
}
