/*
 * Checks that loose stage objects are linked into trees and that a tree is driven from its root.
 * Tests create the objects, set their fields, then call Build, which fixes parents, roots and step
 * order and detaches the scene objects from each other. PhysicsStep afterwards calls FixedUpdate
 * on the roots, and the root passes the step on to its tree. Further tests cover an object that
 * fails its set-up, one made after the build, coordinate conversions and a rotater.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageTreeFixture.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"
#include "world/ObjectRotater.h"

using stage_tree_test::StageTreeTest;
using Tamsel::ObjectBehaviour;

namespace {

// A reference whose object has been destroyed yields "<gone>", so a stale entry shows up as a
// readable mismatch rather than a dereference of a dead object.
std::vector<std::string> Names(const std::vector<engine::Ref<ObjectBehaviour>>& list) {
    std::vector<std::string> out;
    for (const auto& o : list) out.push_back(o ? o->gameObject().name() : "<gone>");
    return out;
}

// Counts the set-up hooks each object saw; a failing one removes itself mid-build.
class CheckedObject : public ObjectBehaviour {
public:
    // Read during Build, so a test has to clear it before then.
    bool valid = true;
    int initialized = 0;
    int simulated = 0;
    void InitializeComponents() override {
        ObjectBehaviour::InitializeComponents();
        // Runs after the base set-up and before the counter, so initialized counts set-ups that
        // got past the check.
        Check(valid, "needs a shape");
        ++initialized;
    }
    void FixedSimulate() override { ++simulated; }
};
ENGINE_REGISTER(CheckedObject, ObjectBehaviour) {}

}  // namespace

TEST_F(StageTreeTest, TreesLinkThroughPlainAndDisabledObjectsAndStepBreadthFirst) {
    // Tree A: A -> (B, plain -> C) ; B -> D; a disabled stage object between A and E is passed over.
    ObjectBehaviour* a = Make("A", nullptr, {1, 0});
    ObjectBehaviour* b = Make("B", &a->gameObject(), {2, 0});
    engine::SceneObject* plain = Plain("Group", &a->gameObject());
    ObjectBehaviour* c = Make("C", plain, {3, 0});
    ObjectBehaviour* d = Make("D", &b->gameObject(), {4, 0});
    ObjectBehaviour* off = Make("Off", &a->gameObject());
    // Disabled before Build, which is when links are decided. E then attaches to A, the nearest
    // enabled stage object above it.
    off->SetEnabled(false);
    ObjectBehaviour* e = Make("E", &off->gameObject(), {5, 0}, 30.0f, {2, 3});
    // Tree R, and an inactive variation group whose objects belong to no tree.
    ObjectBehaviour* r = Make("R");
    ObjectBehaviour* s = Make("S", &r->gameObject());
    engine::SceneObject* variation = Plain("Variation", &r->gameObject());
    ObjectBehaviour* hidden = Make("Hidden", variation);
    ObjectBehaviour* hiddenChild = Make("Hidden Child", &hidden->gameObject());
    // Switched off only after its objects exist, so their components have been added already and
    // it is Build that must leave them out.
    variation->SetActive(false);

    Build();

    // This list follows the order of creation here, unlike the step order below. Off and the two
    // hidden objects are missing from it.
    EXPECT_EQ(Names(ObjectBehaviour::activeObjects()),
              (std::vector<std::string>{"A", "B", "C", "D", "E", "R", "S"}));
    // Breadth first: B, C and E are one level below A, so E comes before D, which sits under B.
    EXPECT_EQ(Names(a->updateObjects()), (std::vector<std::string>{"A", "B", "C", "E", "D"}));
    EXPECT_EQ(Names(r->updateObjects()), (std::vector<std::string>{"R", "S"}));
    EXPECT_EQ(Names(a->children()), (std::vector<std::string>{"B", "C", "E"}));
    EXPECT_EQ(e->parent(), a) << "the disabled object in between is passed over";
    EXPECT_EQ(d->root(), a);
    // A root reports no root of its own; the Safe variants fall back to the object itself.
    EXPECT_EQ(a->root(), nullptr);
    EXPECT_EQ(a->GetRootSafe(), a);
    EXPECT_EQ(d->GetParentSafe(), b);
    EXPECT_EQ(d->fullName(), "A->B->D");
    // Only the root carries the step list. The members are disabled below so that the engine does
    // not step them a second time.
    EXPECT_TRUE(b->updateObjects().empty());

    for (ObjectBehaviour* o : {b, c, d, e, s}) EXPECT_FALSE(o->enabled()) << o->gameObject().name();

    // Flattened with the world pose kept; the creation scale lives on in localScale.
    for (ObjectBehaviour* o : {a, b, c, d, e}) EXPECT_EQ(o->gameObject().parent(), nullptr);
    // Make sets world positions, so C is expected at 3 and not at 1 + 3, although it was created
    // below A.
    EXPECT_FLOAT_EQ(c->position().x, 3.0f);
    EXPECT_NEAR(e->rotation(), 30.0f, 1e-3f);
    // The transform's scale is reset once detached, so code that needs the creation scale of (2,
    // 3) must read the object's own localScale.
    EXPECT_EQ(e->transform().localScale(), engine::Vector3::one());
    EXPECT_EQ(e->localScale(), engine::Vector2(2, 3));
    EXPECT_FLOAT_EQ(e->absoluteScale(), 3.0f);
    EXPECT_FLOAT_EQ(e->scaleAspect(), 2.0f / 3.0f);

    // The inactive branch is left where it was, in its group.
    EXPECT_EQ(hidden->gameObject().parent(), variation);
    EXPECT_EQ(hiddenChild->gameObject().parent(), &hidden->gameObject());
    EXPECT_EQ(hidden->parent(), nullptr);
    EXPECT_FALSE(hidden->componentsInitialized());
    EXPECT_TRUE(a->componentsInitialized());
}

TEST_F(StageTreeTest, ObjectRemovedByCheckIsSkippedAndItsTreeStillSteps) {
    auto* root = Make<CheckedObject>("Root");
    auto* bad = Make<CheckedObject>("Bad", &root->gameObject());
    bad->valid = false;
    auto* after = Make<CheckedObject>("After", &root->gameObject());
    root->animation.type = ObjectBehaviour::Animation::Type::Rotation;  // stepped without being seen
    root->animation.duration = 10.0f;
    // The raw pointer dangles once Build removes the object; this reference turns false instead.
    engine::Ref<CheckedObject> badRef(bad);

    engine::LogCapture log;
    Build();

    EXPECT_FALSE(badRef) << "the object is gone at once";
    EXPECT_TRUE(log.Contains("Object 'Bad' (CheckedObject): needs a shape", engine::LogLevel::Error));
    EXPECT_EQ(root->initialized, 1);
    EXPECT_EQ(after->initialized, 1) << "the objects after the failing one still initialise";

    PhysicsStep(2);
    EXPECT_EQ(root->simulated, 2);
    EXPECT_EQ(after->simulated, 2);
    world.Step(2);  // the engine steps the tree too, and frees the removed object's memory
    // Compared relatively, because the number of physics steps run by the engine in the line above
    // is not fixed here.
    const int before = after->simulated;
    PhysicsStep();
    EXPECT_EQ(after->simulated, before + 1);
}

TEST_F(StageTreeTest, ObjectMadeAfterTheBuildIsALoneRootThatStepsSafely) {
    Make("Rock");
    Build();
    ObjectBehaviour* late = Make("Late");
    EXPECT_EQ(late->parent(), nullptr);
    // With no step list and no parent, the calls below must all cope with an object that Build
    // never linked.
    EXPECT_TRUE(late->updateObjects().empty());
    late->FixedUpdate();
    late->Update();
    late->AddForce({1, 0});
    late->OnBecameVisible();
    EXPECT_EQ(late->visibleElementCount, 1) << "it counts as its own root";
    late->OnBecameInvisible();
    EXPECT_EQ(late->visibleElementCount, 0);
    EXPECT_FALSE(late->isDynamic());
}

TEST_F(StageTreeTest, CoordinateConversionsRoundTripThroughScaleAndTurn) {
    ObjectBehaviour* o = Make("Rock", nullptr, {3, 1}, 90.0f, {2, 1});
    const engine::Vector2 world = o->TransformPosition({1, 0});
    EXPECT_NEAR(world.x, 3.0f, 1e-4f) << "(1, 0) scaled to (2, 0), turned a quarter to (0, 2)";
    EXPECT_NEAR(world.y, 3.0f, 1e-4f);
    const engine::Vector2 back = o->UntransformPosition(world);
    EXPECT_NEAR(back.x, 1.0f, 1e-4f);
    EXPECT_NEAR(back.y, 0.0f, 1e-4f);
    // No translation is applied here: the result is (0, 2), whereas adding the object's position
    // would give y = 3.
    const engine::Vector2 anim = o->TransformAnimPosition({1, 0});
    EXPECT_NEAR(anim.y, 2.0f, 1e-4f);
    EXPECT_NEAR(o->UntransformRotation(o->TransformRotation(15.0f)), 15.0f, 1e-4f);
}

TEST_F(StageTreeTest, RotaterTurnsItsChildAroundIt) {
    // Fields set before the creation step, as a scene file would.
    engine::SceneObject* wheel = Plain("Wheel");
    // While the object is inactive the creation step waits, so the duration is already 4 when it
    // runs.
    wheel->SetActive(false);
    wheel->AddComponent<Tamsel::ObjectRotater>()->duration = 4.0f;
    wheel->SetActive(true);
    ObjectBehaviour* rider = Make("Rider", wheel, {2, 0});
    Build();
    EXPECT_TRUE(rider->isDynamic());
    // Fifty steps of 0.02 s against a duration of 4 s make 90 degrees, which takes (2, 0) to (0,
    // -2).
    PhysicsStep(50);  // one second: a quarter turn clockwise
    EXPECT_NEAR(rider->position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(rider->position().y, -2.0f, 1e-3f);
}
