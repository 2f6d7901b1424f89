// What hangs on plants: child objects and riding triggers follow real segments, pushes reach
// them, and the wind of the game mode sways a weed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlantFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/GameMode.h"
#include "world/LeafBehaviour.h"
#include "world/ObjectAttachableTrigger.h"

using plant_test::PlantTest;
using Tamsel::ObjectBehaviour;
using Tamsel::WeedBehaviour;

namespace {

// A game mode that is never started: the weeds read its wind.
class WindMode : public Tamsel::GameMode {
public:
    // Sets the angle by hand, since an unstarted mode doesn't advance it.
    void SetWindAngle(float a) { windAngleValue = a; }
};

std::shared_ptr<engine::Sprite> TestSprite() {
    return engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 8), engine::Rect(0, 0, 8, 8),
                                  {0.5f, 0.5f}, 8);
}

}  // namespace

// Blade 0 stands at x = -3 and blade 1 at x = 0, so hanging the pod on the wrong blade would show
// up as a local x of 3.
TEST_F(PlantTest, ChildOfAWeedHangsOnTheClampedSegmentAndPushesReachIt) {
    WeedBehaviour* weed = MakeWeed(Shape({Upright(3, 1.0f, -3.0f), Upright(3)}));
    ObjectBehaviour* pod = Make("Pod", &weed->gameObject(), {0, 3});  // one unit along the tip's up
    // The weed has 2 blades of 3 segments, so blade 5 and segment 9 clamp to blade 1 and segment
    // 2. That segment starts at height 2, which puts the pod at local y = 1.
    pod->bladeIndex = 5;
    pod->segmentIndex = 9;
    ObjectBehaviour* seed = Make("Seed", &pod->gameObject(), {0, 4});
    WeedBehaviour* bare = MakeWeed(Shape({}), {10, 0});
    ObjectBehaviour* onBare = Make("On Bare", &bare->gameObject(), {10, 2});
    Build();

    Tamsel::WeedSegment& tip = *weed->blades[1].segments[2];
    EXPECT_TRUE(pod->parentIsSegment);
    EXPECT_EQ(pod->parentTransform, &tip) << "indices past the end take the last blade and segment";
    EXPECT_NEAR(pod->localPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(pod->localPosition().y, 1.0f, 1e-4f);
    EXPECT_TRUE(pod->isDynamic()) << "a segment always moves";
    EXPECT_TRUE(seed->isDynamic());
    EXPECT_FALSE(onBare->parentIsSegment) << "a weed without blades is followed itself";
    EXPECT_EQ(onBare->parentTransform, bare);

    // 0.75 of 0.75 of the push reaches the tip, which takes all of it.
    seed->AddForce({16, 0});
    // A push of 16 arrives as 9. It is read before any physics step, because a spring step uses
    // the force up.
    EXPECT_NEAR(tip.handle.externalForce().x, 16.0f * 0.5625f, 1e-4f);
    weed->OnBecameVisible();
    PhysicsStep(10);
    // The pod and the seed follow the swung tip within the step, parent first.
    const engine::Vector2 u = tip.up();
    EXPECT_GT(tip.rotation(), -90.0f);
    EXPECT_LT(tip.rotation(), -0.5f) << "the tip leans with the push";
    EXPECT_NEAR(pod->position().x, tip.position().x + u.x, 1e-3f);
    EXPECT_NEAR(pod->position().y, tip.position().y + u.y, 1e-3f);
    // DeltaAngle compares across the 360 degree wrap, so -10 and 350 count as equal.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(tip.rotation(), pod->rotation()), 0.0f, 1e-3f);
    EXPECT_NEAR(seed->position().x, pod->position().x + u.x, 1e-3f);
}

// The hinge is at the leaf's own origin and the bud 2 units up, at the far end, so the bud moves
// on a circle of radius 2 around the hinge.
TEST_F(PlantTest, LeafSegmentIsTheMovingParentOfWhatHangsOnALeaf) {
    auto* leaf = Make<Tamsel::LeafBehaviour>("Leaf");
    leaf->mode = Tamsel::LeafBehaviour::Mode::Sprite;
    leaf->sprite = TestSprite();
    leaf->begin = {0, 0};
    leaf->end = {0, 2};
    ObjectBehaviour* bud = Make("Bud", &leaf->gameObject(), {0, 2}, 10.0f);
    Build();
    EXPECT_TRUE(bud->parentIsSegment);
    EXPECT_EQ(bud->parentTransform, leaf->segment.get());
    EXPECT_NEAR(bud->localRotation(), 10.0f, 1e-4f);

    // The flag is switched by hand to show that the bud asks the segment for this state.
    leaf->segment->isFullGrown = false;
    EXPECT_FALSE(bud->isParentFullGrown()) << "the segment decides whether the parent is grown";
    leaf->segment->isFullGrown = true;
    EXPECT_TRUE(bud->isParentFullGrown());

    leaf->OnBecameVisible();
    bud->AddForce({8, 0});  // reaches the hinge through the segment
    PhysicsStep(6);
    const float turn = leaf->segment->rotation();
    EXPECT_LT(turn, -1.0f) << "the leaf swings to the right";
    // Negative rotation is clockwise, so the sign is flipped along with the change to radians. A
    // turn of -30 degrees gives a = 0.5236 and puts the bud at about (1, 1.732).
    const float a = -turn * 0.017453292f;
    EXPECT_NEAR(bud->position().x, 2.0f * std::sin(a), 1e-3f);
    EXPECT_NEAR(bud->position().y, 2.0f * std::cos(a), 1e-3f);
    // The bud keeps its own 10 degrees on top of the segment's turn: -30 becomes -20.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(turn + 10.0f, bud->rotation()), 0.0f, 1e-3f);
}

TEST_F(PlantTest, RidingTriggersFollowTheSegmentTheySitOn) {
    WeedBehaviour* weed = MakeWeed(Shape({Upright(2)}));
    engine::SceneObject* o = engine::SceneObject::Create("On Segment");
    o->transform().SetPosition({0, 1, 0});
    auto* ride = o->AddComponent<Tamsel::ObjectAttachableTrigger>();
    ride->attachObject = weed;
    ride->bladeIndex = 3;  // clamped to the only blade
    Build();
    // The trigger has its parent segment only after a world step, so one runs before the check.
    world.Step();
    ASSERT_EQ(ride->parentTransform(), weed->blades[0].segments[0].get());
    weed->OnBecameVisible();
    weed->blades[0].segments[1]->AddForce({30, 0});
    PhysicsStep(8);
    // Another world step lets the trigger catch up with the bent segment before the two are
    // compared.
    world.Step();
    const Tamsel::WeedSegment& root = *weed->blades[0].segments[0];
    // The trigger was placed at (0, 1), one unit along the root segment from its start, and must
    // keep that distance as the segment leans.
    EXPECT_NEAR(ride->position().x, root.position().x + root.up().x, 1e-3f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(root.rotation(), ride->rotation()), 0.0f, 1e-3f);
    EXPECT_LT(root.rotation(), -0.5f) << "the segment leans with the push";
}

TEST_F(PlantTest, TheGameModesWindSwaysAWeedWithinBounds) {
    engine::SceneObject* modeObject = engine::SceneObject::Create("Mode");
    modeObject->SetActive(false);
    auto* mode = modeObject->AddComponent<WindMode>();
    Tamsel::GameMode::main = mode;
    mode->windForce = 2.0f;
    mode->windAmplitude = 2.0f;

    WeedBehaviour* weed = MakeWeed(Shape({Upright(4)}));
    Build();
    weed->OnBecameVisible();
    const Tamsel::WeedSegment& top = *weed->blades[0].segments[3];
    float lo = 0.0f, hi = 0.0f, modeAngle = 0.0f;
    const float dt = engine::Time::fixedDeltaTime();
    for (int i = 0; i < 400; ++i) {
        // Advances the angle by 2 * 0.02 radians, about 2.29 degrees a step. The 400 steps cover
        // some 917 degrees, over two full turns, so the wind blows both ways more than once.
        modeAngle = std::fmod(modeAngle + mode->windAmplitude * dt * 57.29578f, 360.0f);
        mode->SetWindAngle(modeAngle);
        PhysicsStep();
        lo = std::min(lo, top.position().x);
        hi = std::max(hi, top.position().x);
        ASSERT_GE(weed->windAngle, 0.0f);
        ASSERT_LT(weed->windAngle, 360.0f);
    }
    EXPECT_GT(hi, 0.02f) << "swayed one way";
    EXPECT_LT(lo, -0.02f) << "and the other";
    EXPECT_LT(hi - lo, 3.0f) << "never far from upright";
    // The main mode is static; it is cleared so that later tests don't read this one's wind.
    Tamsel::GameMode::main.reset();
}
