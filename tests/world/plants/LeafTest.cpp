// Leaves: the hinge swings back to rest, freezes out of view, grows in; plant colliders.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "PlantFixture.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "world/DistanceFieldAsset.h"
#include "world/DistanceFieldBehaviour.h"
#include "world/LeafBehaviour.h"
#include "world/PlantCollider.h"

using plant_test::PlantTest;
using Tamsel::LeafBehaviour;

namespace {

// Builds sprite leaves in code instead of loading a template, so each test can change a leaf's
// fields before Build() creates its hinge segment.
class LeafTest : public PlantTest {
protected:
    // The default hinge line runs from (0,-1) to (0,1), giving a segment of length 2, and the
    // outline is a box 1 wide and 2 high around the leaf's origin. Call it before Build(); the
    // segment is read only after that.
    LeafBehaviour* MakeLeaf(engine::Vector2 at = {}, engine::Vector2 begin = {0, -1},
                            engine::Vector2 end = {0, 1}) {
        auto* leaf = Make<LeafBehaviour>("Leaf", nullptr, at);
        leaf->mode = LeafBehaviour::Mode::Sprite;
        leaf->sprite = sprite;
        leaf->colliderPoints = {{-0.5f, -1}, {0.5f, -1}, {0.5f, 1}, {-0.5f, 1}};
        leaf->begin = begin;
        leaf->end = end;
        // Re-run the creation-time outline now that the points are set.
        leaf->points = {Tamsel::Vector2Array::Of(leaf->colliderPoints)};
        return leaf;
    }
    std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Create(
        std::make_shared<engine::Texture2D>(8, 8), engine::Rect(0, 0, 8, 8), {0.5f, 0.5f}, 8);
};

}  // namespace

TEST_F(LeafTest, APushedLeafSwingsAndSettlesBackToRest) {
    LeafBehaviour* leaf = MakeLeaf({2, 3});
    Build();
    // A leaf that isn't visible holds its bend, so without this call the push below would not
    // swing it.
    leaf->OnBecameVisible();
    Tamsel::LeafSegment& s = *leaf->segment;
    EXPECT_NEAR(s.length, 2.0f, 1e-5f);
    EXPECT_NEAR(s.position().x, 2.0f, 1e-5f) << "at rest the segment sits on the leaf";
    EXPECT_NEAR(s.position().y, 3.0f, 1e-5f);

    s.AddForce({40.0f, 0.0f});
    float largest = 0.0f;
    int crossings = 0;
    float previous = 0.0f;
    // 600 steps of 0.02 s are 12 seconds, long enough for the damping to bring the leaf to rest.
    for (int i = 0; i < 600; ++i) {
        PhysicsStep();
        largest = std::max(largest, std::fabs(s.theta - s.thetaRest));
        // The product is negative only when this step and the last lie on opposite sides of rest.
        // With 0.03 before and -0.01 now it is -0.0003 and counts as one crossing; a step landing
        // exactly on rest gives 0 and doesn't count.
        if (i > 0 && (s.theta - s.thetaRest) * previous < 0.0f) ++crossings;
        previous = s.theta - s.thetaRest;
    }
    EXPECT_GT(largest, 0.05f) << "the push swung it";
    EXPECT_GE(crossings, 2) << "it swings through its rest";
    EXPECT_LT(std::fabs(s.theta - s.thetaRest), 0.005f) << "and settles";
    EXPECT_NEAR(s.position().x, 2.0f, 0.01f);
    // rotation() is in degrees while theta is in radians, hence the looser number: 0.5 degrees is
    // about 0.009 radians.
    EXPECT_NEAR(s.rotation(), 0.0f, 0.5f);
}

// Each leaf differs from a partner in one respect, and the pairs are compared after every step, so
// a difference that later dies out would still be caught.
TEST_F(LeafTest, HingeEdgeCases) {
    // Pushes in one step add up; a negative damping acts as none; a leaf object that is hit
    // bends its hinge too.
    LeafBehaviour* twice = MakeLeaf({0, 0});
    LeafBehaviour* once = MakeLeaf({5, 0});
    LeafBehaviour* undamped = MakeLeaf({10, 0});
    LeafBehaviour* negative = MakeLeaf({15, 0});
    LeafBehaviour* objectHit = MakeLeaf({20, 0});
    // The hinge line is only 0.0005 long, which has to count as no length: even the push of 50
    // below must leave theta exactly at rest.
    LeafBehaviour* tiny = MakeLeaf({25, 0}, {0, 0}, {0, 0.0005f});
    undamped->dampingValue = 0.0f;
    negative->dampingValue = -3.0f;
    Build();
    for (LeafBehaviour* l : {twice, once, undamped, negative, objectHit, tiny}) l->OnBecameVisible();
    // Two pushes of 1 before any step must match the single push of 2 on the next leaf; if the
    // second replaced the first, this leaf would swing half as far.
    twice->segment->AddForce({1, 0});
    twice->segment->AddForce({1, 0});
    once->segment->AddForce({2, 0});
    undamped->segment->AddForce({2, 0});
    negative->segment->AddForce({2, 0});
    // This push goes to the leaf object rather than its segment and must reach the hinge at full
    // strength.
    objectHit->AddForce({2, 0});
    tiny->segment->AddForce({50, 0});
    for (int i = 0; i < 40; ++i) {
        PhysicsStep();
        EXPECT_FLOAT_EQ(twice->segment->theta, once->segment->theta);
        EXPECT_FLOAT_EQ(negative->segment->theta, undamped->segment->theta);
        EXPECT_FLOAT_EQ(objectHit->segment->theta, once->segment->theta);
        EXPECT_EQ(tiny->segment->theta, tiny->segment->thetaRest) << "a leaf of no length never swings";
    }
    // Guards the comparisons above, which would all hold if no leaf had moved.
    EXPECT_NE(once->segment->theta, 0.0f);
}

// Bends a leaf, hides it in mid-swing, then moves it. The move should show only on the fifth
// hidden step, and the bend should survive it.
TEST_F(LeafTest, AHiddenLeafFreezesItsSwingAndIsPosedEveryFifthStep) {
    LeafBehaviour* leaf = MakeLeaf();
    Build();
    leaf->OnBecameVisible();
    Tamsel::LeafSegment& s = *leaf->segment;
    s.AddForce({6, 0});
    PhysicsStep(5);
    const float bent = s.theta;
    leaf->OnBecameInvisible();
    leaf->SetPosition({3, 0});
    PhysicsStep(4);
    // Up to here thetaPrev still holds the angle from the last swinging step, so it differs from
    // the current one.
    EXPECT_NE(s.thetaPrev, bent) << "nothing happens between the posed steps";
    PhysicsStep();
    EXPECT_EQ(s.theta, bent);
    // With both angles equal no motion is left over from the swing.
    EXPECT_EQ(s.thetaPrev, bent) << "frozen";
    // The hinge is at the leaf's begin point, 1 unit below its centre, so a bend moves the centre
    // sideways by sin(bend). A bend of 0.1 would put x at about 3.0998.
    EXPECT_NEAR(s.position().x, 3.0f + std::sin(bent) * 1.0f, 1e-3f) << "posed at its bend";
}

// Growth runs on physics steps of 0.02 s: the delay of 0.1 s takes 5 steps, then a speed of 2 adds
// 0.04 per step, so 25 more steps finish it.
TEST_F(LeafTest, ASpriteLeafGrowsInOnItsOwnMaterial) {
    LeafBehaviour* leaf = MakeLeaf();
    leaf->startFullGrown = false;
    leaf->growSpeed = 2.0f;
    leaf->growDelay = 0.1f;
    // A stage object's full growth would show this; a leaf's growth only switches its collider on.
    leaf->showAppealParticleOnGrowComplete = true;
    leaf->overrideGimmickParticles =
        engine::Template::FromJson(nlohmann::json::parse(R"({"id": 1, "name": "Appeal"})"));
    Build();
    leaf->OnBecameVisible();
    // Counted after Build(), so a difference at the end can only come from a child added while
    // growing.
    const int children = leaf->transform().childCount();
    engine::SpriteRenderer* r = leaf->segment->spriteRenderer.get();
    auto* collider = leaf->segment->collider.get();
    EXPECT_EQ(r->color().a, 0.0f);
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(leaf->isFullGrown());
    EXPECT_EQ(leaf->segment->object->layer(), 9);
    EXPECT_TRUE(collider->isTrigger());
    PhysicsStep(5);  // the delay
    EXPECT_EQ(r->color().a, 0.0f);
    PhysicsStep(10);
    // 10 steps past the delay: 10 * 0.02 * 2 = 0.4 grown, shown directly as alpha.
    EXPECT_NEAR(r->color().a, 0.4f, 1e-4f);
    // 20 more steps would reach 1.2; alpha must stop at exactly 1.
    PhysicsStep(20);
    EXPECT_TRUE(leaf->isFullGrown());
    EXPECT_EQ(r->color().a, 1.0f);
    EXPECT_TRUE(collider->enabled());
    EXPECT_EQ(leaf->transform().childCount(), children) << "no appeal effect";
    EXPECT_TRUE(r->hasMaterialInstance()) << "the leaf's own copy of the sprite material";
    EXPECT_NE(r->material(), Tamsel::MaterialList::main->spriteMaterial);
    leaf->OnBecameInvisible();
    // Being grown is not enough for an enabled collider: hiding the leaf switches it off again.
    EXPECT_FALSE(collider->enabled());
}

// The box is added before the PlantCollider, which picks up a collider already on its object; the
// bare object further down has none to find.
TEST_F(LeafTest, PlantColliderTakesItsColliderOntoThePlantLayer) {
    engine::SceneObject* o = engine::SceneObject::Create("Grip");
    o->AddComponent<engine::BoxCollider2D>();
    auto* plant = o->AddComponent<Tamsel::PlantCollider>();
    EXPECT_EQ(o->layer(), 9);
    ASSERT_TRUE(plant->collider);
    // The switch has to reach the real collider as well as the component's own answer.
    plant->SetColliderEnabled(false);
    EXPECT_FALSE(plant->collider->enabled());
    EXPECT_FALSE(plant->colliderEnabled());
    plant->SetColliderEnabled(true);
    EXPECT_TRUE(plant->colliderEnabled());

    // Without a collider the switch is remembered.
    auto* bare = engine::SceneObject::Create("Bare")->AddComponent<Tamsel::PlantCollider>();
    EXPECT_FALSE(bare->collider);
    bare->SetColliderEnabled(true);
    EXPECT_TRUE(bare->colliderEnabled());
}

namespace {

// Adds leaves shaped by a distance-field asset. MakeLeaf() stays available, so both kinds can
// stand in one stage.
class DistanceFieldLeafTest : public LeafTest {
protected:
    LeafBehaviour* MakeShapedLeaf(engine::Vector2 at = {}) {
        auto* leaf = Make<LeafBehaviour>("Shaped Leaf", nullptr, at);
        leaf->asset = engine::Assets::Load<Tamsel::DistanceFieldAsset>("distancefields/LeafBroad.asset.json");
        leaf->begin = {0, -2.2f};
        leaf->end = {0, 2.2f};
        return leaf;
    }
    // In these tests x of this vector is the part still hidden: 1 for a leaf not yet grown, 0 for
    // a grown one.
    static engine::Vector4 Param(const engine::Material& m) { return m.GetVector("_Param0"); }
};

}  // namespace

TEST_F(DistanceFieldLeafTest, TheAtlasShapesItAndGrowthWritesOnlyItsOwnMaterialCopy) {
    LeafBehaviour* leaf = MakeShapedLeaf();
    leaf->startFullGrown = false;
    leaf->growSpeed = 2.0f;
    LeafBehaviour* grown = MakeShapedLeaf({6, 0});
    LeafBehaviour* sprite = MakeLeaf({12, 0});
    // Asked before Build(), because packing the atlas clears the leaf's asset.
    ASSERT_NE(leaf->distanceFieldAsset(), nullptr);
    EXPECT_EQ(sprite->distanceFieldAsset(), nullptr) << "a sprite leaf has no shape to pack";
    Build();

    EXPECT_EQ(leaf->asset, nullptr) << "the atlas took the shape";
    ASSERT_TRUE(leaf->mesh && leaf->texture);
    EXPECT_EQ(leaf->texture, grown->texture) << "one atlas for the stage";
    engine::MeshRenderer* r = leaf->segment->meshRenderer.get();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(leaf->sharedMaterial, grown->sharedMaterial) << "leaves of one colour share a material";
    EXPECT_EQ(Param(*leaf->sharedMaterial).x, 0.0f) << "the shared material shows a grown leaf";
    ASSERT_TRUE(r->hasMaterialInstance());
    EXPECT_EQ(Param(*r->material()).x, 1.0f) << "this leaf's copy starts hidden";
    EXPECT_FALSE(leaf->segment->collider->enabled());
    EXPECT_GT(leaf->segment->collider->pathCount(), 0);

    leaf->OnBecameVisible();
    PhysicsStep(10);
    // No delay is set, so growth starts with the first step: 10 * 0.02 * 2 = 0.4 grown, leaving
    // 0.6 hidden.
    EXPECT_NEAR(Param(*r->material()).x, 1.0f - 0.4f, 1e-4f);
    EXPECT_EQ(Param(*leaf->sharedMaterial).x, 0.0f) << "never the shared material";
    PhysicsStep(20);
    EXPECT_TRUE(leaf->isFullGrown());
    // Dropping the copy lets a grown leaf use the same material as the other leaves of its colour.
    EXPECT_FALSE(r->hasMaterialInstance()) << "back on the shared material once grown";
    EXPECT_EQ(r->sharedMaterial(), leaf->sharedMaterial);
    EXPECT_TRUE(leaf->segment->collider->enabled());

    // Override reaches distance-field leaves only.
    const auto spriteMesh = sprite->mesh;
    // Had the call taken effect, the new mesh would have replaced the old one; the single outline
    // set in MakeLeaf() must also remain.
    sprite->Override(std::make_shared<engine::Mesh>(), leaf->texture, {});
    EXPECT_EQ(sprite->mesh, spriteMesh);
    EXPECT_EQ(sprite->points.size(), 1u);
}

TEST_F(DistanceFieldLeafTest, ALeafWaitingForGrowthShowsTheNullMaterialUntilItGrows) {
    LeafBehaviour* leaf = MakeShapedLeaf();
    leaf->growEnabled = false;
    Build();
    engine::MeshRenderer* r = leaf->segment->meshRenderer.get();
    EXPECT_TRUE(leaf->usingNullMaterial);
    EXPECT_EQ(r->sharedMaterial(), Tamsel::DistanceFieldBehaviour::nullMaterial());
    leaf->OnBecameVisible();
    // Visible and stepped, the leaf still shows the null material: only enabling growth may end
    // the wait.
    PhysicsStep(3);
    EXPECT_EQ(r->sharedMaterial(), Tamsel::DistanceFieldBehaviour::nullMaterial());
    leaf->SetGrowEnabledRecursive(true);
    PhysicsStep();
    EXPECT_FALSE(leaf->usingNullMaterial);
    EXPECT_NE(r->sharedMaterial(), Tamsel::DistanceFieldBehaviour::nullMaterial());
    EXPECT_TRUE(r->hasMaterialInstance()) << "growing on its own copy of the leaf's material";
    EXPECT_EQ(r->material()->GetTexture("_MainTex"), leaf->texture);
    // Below 1 after a single step, so the step that swaps the material also grows the leaf.
    EXPECT_LT(Param(*r->material()).x, 1.0f);
}
