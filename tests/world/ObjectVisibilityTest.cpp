/*
 * Checks how being on screen decides which trees are stepped and which objects have their
 * colliders on, and how growth settings pass down a tree. The visibility tests use a real camera
 * and sprites, move objects in and out of view, and let the engine run, since visibility is
 * reported while the world steps. Each object tracks its own visibility, while its root counts the
 * visible members and is enabled or disabled by that count. The growth test needs no camera and
 * compares fields after Build and after fired events.
 */
#include <gtest/gtest.h>

#include <memory>

#include "StageTreeFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "world/ObjectEvent.h"
#include "world/PropagateObjectEvents.h"

using stage_tree_test::StageTreeTest;
using Tamsel::ObjectBehaviour;

namespace {

class CountingObject : public ObjectBehaviour {
public:
    int steps = 0;
    int visibleCalls = 0;
    // Starts true so that finding it false after Build proves OnObjectVisible(false) was called.
    bool colliderOn = true;
    void FixedSimulate() override { ++steps; }
    void OnObjectVisible(bool visible) override {
        colliderOn = visible;
        ++visibleCalls;
    }
};

class VisibilityTest : public StageTreeTest {
protected:
    VisibilityTest() {
        auto* cam = engine::SceneObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        // Half the view height, so the camera sees y from -5 to 5. Objects parked at x = 100 are
        // well outside, and those at the origin are inside.
        camera->SetOrthographicSize(5.0f);
        // Eight pixels at eight pixels per unit make the one-unit sprite.
        sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 8), engine::Rect(0, 0, 8, 8),
                                        {0.5f, 0.5f}, 8);
    }
    // A stage object drawn by a one-unit sprite, placed far off screen.
    CountingObject* Drawn(const char* name, engine::SceneObject* parent = nullptr) {
        CountingObject* o = Make<CountingObject>(name, parent, {100, 0});
        o->gameObject().AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
        return o;
    }
    static void MoveTo(ObjectBehaviour* o, engine::Vector2 p) { o->SetPosition(p); }

    std::shared_ptr<engine::Sprite> sprite;
};

}  // namespace

TEST_F(VisibilityTest, UnanimatedTreeStepsOnlyWhileSeenWhileAnimatedOneAlwaysSteps) {
    CountingObject* rock = Drawn("Rock");
    CountingObject* moss = Drawn("Moss", &rock->gameObject());
    CountingObject* mover = Drawn("Mover");
    // The animation has to be set before Build, because it decides whether the tree is stepped
    // while unseen.
    mover->animation.type = ObjectBehaviour::Animation::Type::Loop;
    mover->animation.duration = 100.0f;
    mover->animation.points = {{{101, 0}, 0.0f}};
    CountingObject* rider = Drawn("Rider", &mover->gameObject());
    Build();
    EXPECT_FALSE(rock->enabled());
    EXPECT_FALSE(rock->colliderOn) << "every collider starts off";
    EXPECT_FALSE(rider->colliderOn);

    // Uses the engine's own loop rather than PhysicsStep, which would step the roots whether seen
    // or not.
    world.Step(10);
    EXPECT_EQ(rock->steps, 0) << "nothing of the tree is on screen";
    EXPECT_EQ(moss->steps, 0);
    EXPECT_GT(rider->steps, 0) << "an animated tree is stepped while unseen";
    EXPECT_FALSE(rider->colliderOn) << "yet its colliders follow their own visibility";

    MoveTo(moss, {0, 0});  // the child comes into view: its whole tree is stepped
    world.Step();
    EXPECT_TRUE(moss->isVisible());
    EXPECT_TRUE(moss->colliderOn);
    EXPECT_TRUE(rock->enabled());
    // The count sits on the root even though only the child is in view.
    EXPECT_EQ(rock->visibleElementCount, 1);
    world.Step(5);
    EXPECT_GT(rock->steps, 0);
    // The root steps both in the same pass, so their counts cannot drift apart.
    EXPECT_EQ(moss->steps, rock->steps);

    MoveTo(moss, {100, 0});
    world.Step();
    EXPECT_FALSE(rock->enabled()) << "the last visible object left";
    EXPECT_EQ(rock->visibleElementCount, 0);
    const int before = rock->steps;
    world.Step(5);
    EXPECT_EQ(rock->steps, before);
}

TEST_F(VisibilityTest, ObjectCountsOnceHoweverManyRenderersShowIt) {
    CountingObject* rock = Drawn("Rock");
    // A second renderer elsewhere that hands its visibility to the rock.
    engine::SceneObject* decal = engine::SceneObject::Create("Decal");
    decal->transform().SetPosition({100, 0, 0});
    decal->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
    decal->AddComponent<Tamsel::PropagateObjectEvents>()->target = rock;
    Build();

    MoveTo(rock, {0, 0});
    // Both renderers come into view within one step, yet the object must be counted once, not
    // twice.
    decal->transform().SetPosition({1, 0, 0});
    world.Step();
    EXPECT_EQ(rock->visibleElementCount, 1);
    EXPECT_EQ(rock->visibleCalls, 2) << "one at start-up, one on becoming visible";

    // The rock's own renderer is still in view at this point. Visibility is a flag rather than a
    // tally of renderers, so one leaving is enough to clear it.
    decal->transform().SetPosition({100, 0, 0});  // the first renderer to leave clears it
    world.Step();
    EXPECT_FALSE(rock->isVisible());
    EXPECT_EQ(rock->visibleElementCount, 0);
    // The second renderer leaves after the flag is already cleared, so the root's count must stay
    // at 0 instead of dropping to -1.
    MoveTo(rock, {100, 0});
    world.Step();
    EXPECT_EQ(rock->visibleElementCount, 0) << "never below zero";
}

TEST_F(StageTreeTest, GrowthIsInheritedFromTheRootUnlessOverridden) {
    ObjectBehaviour* root = Make("Root");
    root->growEnabled = false;
    ObjectBehaviour* child = Make("Child", &root->gameObject());
    ObjectBehaviour* grandchild = Make("Grandchild", &child->gameObject());
    ObjectBehaviour* own = Make("Own", &root->gameObject());
    // Keeps its own growth settings where Child and Grandchild take over the root's.
    own->overrideParentGrow = true;

    ObjectBehaviour* budding = Make("Budding");
    // Growth stays enabled here, so Bud must inherit the two settings separately: not full grown,
    // but allowed to grow.
    budding->startFullGrown = false;
    ObjectBehaviour* bud = Make("Bud", &budding->gameObject());
    Build();

    for (ObjectBehaviour* o : {root, child, grandchild}) {
        EXPECT_FALSE(o->growEnabled) << o->gameObject().name();
        // No test line cleared startFullGrown on these objects; it follows from the root's
        // disabled growth.
        EXPECT_FALSE(o->startFullGrown) << o->gameObject().name();
    }
    EXPECT_TRUE(own->growEnabled);
    EXPECT_TRUE(own->startFullGrown);
    EXPECT_FALSE(child->isParentFullGrown());
    EXPECT_TRUE(root->isParentFullGrown()) << "a root has nothing to wait for";
    EXPECT_FALSE(bud->startFullGrown);
    EXPECT_TRUE(bud->growEnabled);

    // A seed that fills at restoration pins the subtree; during play it only switches growth.
    Tamsel::ObjectEvent(child, Tamsel::ObjectEvent::EventType::BeginGrow).Fire(true);
    // The event was fired on the child, so it reaches downwards and leaves the root as it was.
    EXPECT_TRUE(child->growEnabled && grandchild->growEnabled);
    EXPECT_TRUE(grandchild->overrideParentGrow);
    EXPECT_FALSE(root->growEnabled);
    Tamsel::ObjectEvent(root, Tamsel::ObjectEvent::EventType::BeginRecede).Fire(false);
    // The override set by the first event blocks inheritance only; a later event from above still
    // changes the growth state.
    EXPECT_FALSE(grandchild->growEnabled);
    EXPECT_FALSE(root->overrideParentGrow) << "play-time events pin nothing";
}
