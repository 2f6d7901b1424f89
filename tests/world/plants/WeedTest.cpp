// Weeds: growth from the root, pushes along the blade, capsules on the segments, the
// off-screen pose and the content checks.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "PlantFixture.h"
#include "data/CrystalPatternSpawnerSchedule.h"
#include "engine/data/Template.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/PlayableGameMode.h"
#include "world/LeafBehaviour.h"
#include "world/PropagateObjectEvents.h"
#include "world/WeedMesh.h"

using plant_test::PlantTest;
using Tamsel::WeedBehaviour;
using Tamsel::WeedSegment;

namespace {

// Finds the segment's end from its start, its native world normal and its grown share. It adds the
// relative length directly, so it fits segments one unit long, as Upright() makes by default.
engine::Vector2 Tip(const WeedSegment& s) {
    const SegmentImpl& n = *s.handle.impl();
    return s.position() + engine::Vector2(n.world_normal.x, n.world_normal.y) * n.relative_length;
}

}  // namespace

// Compares growth with a table of exact lengths, then follows the last segment to 1 and the weed
// to its full-grown state one step later.
TEST_F(PlantTest, WeedGrowsFromTheRootSegmentBySegment) {
    WeedBehaviour* weed = MakeWeed(Shape({Upright(3)}));
    weed->startFullGrown = false;
    Build();
    const auto& segments = weed->blades[0].segments;
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_FALSE(weed->isFullGrown());
    for (const auto& s : segments)
        EXPECT_EQ(s->collider.impl()->base_ptr->state, 0) << "colliders wait for growth";

    // Relative length of each segment after k steps of 0.02 s: the root leads, each later
    // segment starts 0.05 behind, and every segment grows 0.02 per step.
    struct Row {
        int steps;
        float lengths[3];
    };
    // Each entry is 0.02 * steps - 0.05 * (segment + 1), held between 0 and 1. At 53 steps that is
    // 1.01, 0.96 and 0.91, and the first is cut to 1.
    const Row table[] = {
        {0, {0.0f, 0.0f, 0.0f}},     {5, {0.05f, 0.0f, 0.0f}},   {10, {0.15f, 0.10f, 0.05f}},
        {30, {0.55f, 0.50f, 0.45f}}, {53, {1.0f, 0.96f, 0.91f}}, {57, {1.0f, 1.0f, 0.99f}},
    };
    int done = 0;
    for (const Row& row : table) {
        // Steps in the table count from the start, so only the difference from the previous row is
        // run.
        PhysicsStep(row.steps - done);
        done = row.steps;
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(segments[static_cast<size_t>(j)]->handle.relativeLength(), row.lengths[j], 1e-4f)
                << "step " << row.steps << ", segment " << j;
        EXPECT_NEAR(weed->growProgress, 0.02f * static_cast<float>(row.steps), 1e-4f) << "the grow clock";
        if (row.steps > 0) {
            // The blade's grown share is the mean of its segments' lengths, which are equal here:
            // at 10 steps (0.15 + 0.10 + 0.05) / 3 = 0.1.
            EXPECT_NEAR(weed->blades[0].grownFraction,
                        (row.lengths[0] + row.lengths[1] + row.lengths[2]) / 3.0f, 1e-4f);
        }
    }
    EXPECT_EQ(weed->blades[0].growTip, segments[2].get()) << "the growing tip";
    // Segment 0 has reached 1 and its capsule is on; segment 2 stands at 0.99 and its capsule must
    // still be off.
    EXPECT_EQ(segments[0]->collider.impl()->base_ptr->state, 1) << "a grown segment can be gripped";
    EXPECT_EQ(segments[2]->collider.impl()->base_ptr->state, 0);
    // Weights: a control point shows once the segment before it has grown.
    EXPECT_NEAR(weed->weights[0], 0.0f, 1e-5f);
    // Point 3 is the end of segment 2, so it is still hidden by the 0.01 that segment lacks.
    EXPECT_NEAR(weed->weights[3], 1.0f - 0.99f, 1e-4f);

    PhysicsStep();  // the last segment reaches 1
    EXPECT_TRUE(segments[2]->isFullGrown);
    EXPECT_FALSE(weed->isFullGrown()) << "full growth is declared one step later";
    PhysicsStep();
    EXPECT_TRUE(weed->isFullGrown());
    for (float w : weed->weights) EXPECT_EQ(w, 0.0f);
}

TEST_F(PlantTest, AWeedWaitingForGrowthDrawsTheStandByUntilItsFirstGrowthStep) {
    WeedBehaviour* weed = MakeWeed(Shape({Upright(2), Upright(2, 1.0f, 2.0f)}));
    weed->growEnabled = false;
    // The blade settings are sized before Build() so that blade 1 can be given a delay of its own.
    weed->blades.resize(2);
    weed->blades[1].growDelay = 0.1f;
    weed->overrideGrowSettings = false;
    Build();
    // The test only turned growEnabled off; Build() has to clear startFullGrown as a result.
    EXPECT_FALSE(weed->startFullGrown);
    EXPECT_FALSE(weed->crystalSpawnEnabled) << "no playable mode in this scene";
    auto* renderer = weed->meshRenderer.get();
    auto* filter = weed->meshFilter.get();
    EXPECT_EQ(renderer->sharedMaterial(), WeedBehaviour::nullMaterial());
    EXPECT_EQ(filter->sharedMesh(), WeedBehaviour::nullMesh());
    EXPECT_EQ(WeedBehaviour::nullMaterial()->renderQueue(), 3068);
    PhysicsStep(3);
    EXPECT_EQ(weed->growProgress, 0.0f) << "growth waits for the seed";

    weed->SetGrowEnabledRecursive(true);
    PhysicsStep();
    // The first growth step swaps both the stand-by material and the stand-by mesh for the weed's
    // own.
    EXPECT_EQ(renderer->material(), weed->uniqueMaterial);
    EXPECT_EQ(filter->sharedMesh(), weed->uniqueMesh);
    EXPECT_NE(renderer->sharedMaterial(), WeedBehaviour::nullMaterial());
    // Blade 1 is still in its delay: its weights stay 1 while blade 0's root shows.
    EXPECT_NEAR(weed->blades[1].growDelay, 0.08f, 1e-5f);
    // The weights of all blades share one array. Each blade has 3 control points, so blade 1 owns
    // entries 3 to 5.
    EXPECT_EQ(weed->weights[3], 1.0f);
    EXPECT_EQ(weed->weights[5], 1.0f);
    const std::vector<float> sent = renderer->material()->GetFloatArray(WeedBehaviour::weightID);
    // The step must also send the new weights to the renderer's material, not just update the
    // weed's array.
    EXPECT_EQ(sent, weed->weights);
    EXPECT_EQ(Tamsel::MaterialList::main->weedMaterial->GetFloatArray(WeedBehaviour::weightID).size(), 0u)
        << "the shared weed material never sees a weed's weights";
}

// Checks the spread as a plain function first, then through a real weed whose force scale doubles
// every push.
TEST_F(PlantTest, PushesSpreadAlongTheBladeFromTheHitSegment) {
    struct Case {
        int hit, count;
        std::vector<float> weights;
    };
    // The hit segment takes the whole push, and the share falls evenly to 0 at each end. With
    // segment 1 of 5 hit, the 3 steps up to the tip give 2/3, 1/3 and 0, while the root, one step
    // below, gets 0. A blade of one segment takes everything.
    const Case cases[] = {
        {0, 1, {1.0f}},
        {0, 5, {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}},
        {4, 5, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {2, 5, {0.0f, 0.5f, 1.0f, 0.5f, 0.0f}},
        {1, 5, {0.0f, 1.0f, 2.0f / 3.0f, 1.0f / 3.0f, 0.0f}},
    };
    for (const Case& c : cases)
        for (int k = 0; k < c.count; ++k)
            EXPECT_NEAR(Tamsel::WeedBlade::PushWeight(c.hit, k, c.count), c.weights[static_cast<size_t>(k)],
                        1e-5f)
                << "hit " << c.hit << " of " << c.count << ", segment " << k;

    WeedBehaviour* weed = MakeWeed(Shape({Upright(5)}));
    weed->impactForceScale = 2.0f;
    Build();
    weed->OnBecameVisible();
    const auto& segments = weed->blades[0].segments;
    // A push of 3 scaled by 2 puts 6 on segment 1, 4 on segment 2, 2 on segment 3 and nothing on
    // either end.
    segments[1]->AddForce({3.0f, 0.0f});
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(segments[static_cast<size_t>(k)]->handle.externalForce().x,
                    6.0f * cases[4].weights[static_cast<size_t>(k)], 1e-4f);
    PhysicsStep();
    EXPECT_EQ(segments[1]->handle.externalForce().x, 0.0f) << "a push is used by one spring step";
    // Segment 4 received no force itself; it moves because it hangs on the segments bent below it.
    EXPECT_GT(Tip(*segments[4]).x, 0.0f) << "the blade bends with the push";
}

TEST_F(PlantTest, CapsulesFollowTheSegmentsAndTheirVisibility) {
    // The offset and the 20 degree turn make sure the capsules are compared in world space, where
    // a plain upright weed at the origin would hide a missing transform.
    WeedBehaviour* weed = MakeWeed(Shape({Upright(4)}), {3, 1}, 20.0f);
    Build();
    weed->OnBecameVisible();
    for (const auto& s : weed->blades[0].segments) EXPECT_EQ(Capsule(*s).base_ptr->state, 1);
    weed->blades[0].segments[3]->AddForce({40.0f, 0.0f});
    PhysicsStep(12);
    for (const auto& s : weed->blades[0].segments) {
        const CapsuleColliderImpl& c = Capsule(*s);
        EXPECT_NEAR(c.base_ptr->position.x, s->position().x, 1e-5f);
        EXPECT_NEAR(c.base_ptr->position.y, s->position().y, 1e-5f);
        // The capsule's axis (clockwise from +Y) is the segment's direction.
        const engine::Vector2 n = s->up();
        // An angle measured clockwise from +Y has the direction (sin, cos), the reverse of the
        // usual order.
        EXPECT_NEAR(std::sin(c.rotation), n.x, 1e-3f);
        EXPECT_NEAR(std::cos(c.rotation), n.y, 1e-3f);
        EXPECT_NEAR(c.length, 1.0f, 1e-5f);
        EXPECT_NEAR(c.radius, 0.25f, 1e-6f);
        EXPECT_EQ(c.base_ptr->layer, 9);
    }
    weed->OnBecameInvisible();
    // Hiding the weed must switch off the capsule of each segment, or objects could still touch a
    // weed that is no longer simulated.
    for (const auto& s : weed->blades[0].segments) EXPECT_EQ(Capsule(*s).base_ptr->state, 0);
}

// Bends the weed, hides it and moves it, then checks when the pose catches up and that the bend is
// the same before and after.
TEST_F(PlantTest, AHiddenWeedIsPosedEveryFifthStepAndResumesWithoutAJump) {
    WeedBehaviour* weed = MakeWeed(Shape({Upright(3)}));
    Build();
    weed->OnBecameVisible();
    const auto& segments = weed->blades[0].segments;
    segments[2]->AddForce({60.0f, 0.0f});
    PhysicsStep(4);
    const float bentTheta = segments[0]->handle.theta();
    // A blade with no bend would pass the frozen checks below without proving anything.
    ASSERT_NE(bentTheta, 0.0f);

    weed->OnBecameInvisible();
    weed->SetPosition({5, 0});  // carried away by what it hangs on, while out of view
    // Cleared by hand so that the step that sets it again can be seen.
    weed->requireMeshUpdate = false;
    PhysicsStep(4);
    EXPECT_NEAR(segments[0]->position().x, 0.0f, 1e-5f) << "nothing moves between the posed steps";
    EXPECT_FALSE(weed->requireMeshUpdate) << "and the mesh flag is left alone";
    PhysicsStep();
    EXPECT_NEAR(segments[0]->position().x, 5.0f, 1e-5f) << "the 5th step poses the blade rigidly";
    EXPECT_TRUE(weed->requireMeshUpdate);
    const SegmentImpl& root = *segments[0]->handle.impl();
    // Equal angles leave no stored motion, which is why the swing starts gently when the weed is
    // seen again.
    EXPECT_EQ(root.theta_prev, root.theta) << "the swing is frozen";
    const engine::Vector2 posedTip = Tip(*segments[2]);
    // Another 5 steps include the next posed step, which must give the same tip.
    PhysicsStep(5);
    EXPECT_NEAR(Tip(*segments[2]).x, posedTip.x, 1e-5f) << "frozen, not swinging";

    weed->OnBecameVisible();
    PhysicsStep();
    // The spring works again from the frozen pose, so one step may move the tip only a little.
    EXPECT_LT(engine::Vector2::Distance(Tip(*segments[2]), posedTip), 0.05f) << "no jump on coming back";
}

// Visibility is taken from the root of the tree: the weed gets no OnBecameVisible() call of its
// own, yet it has to swing.
TEST_F(PlantTest, AWeedUnderAVisibleRootSimulatesThroughTheSafeRoot) {
    Tamsel::ObjectBehaviour* rock = Make("Rock");
    WeedBehaviour* weed = MakeWeed(Shape({Upright(2)}));
    // Parented before Build(), which settles the root that the next check reads.
    weed->transform().SetParent(&rock->transform());
    Build();
    ASSERT_EQ(weed->root(), rock);
    rock->OnBecameVisible();  // the rock is seen, the weed itself is not
    weed->blades[0].segments[1]->AddForce({30.0f, 0.0f});
    // The root is stepped directly and passes the step on to the weed. 3 steps are fewer than the
    // 5 between poses of a hidden weed, so a bend here can only come from the simulation.
    for (int i = 0; i < 3; ++i) rock->FixedUpdate();
    EXPECT_NE(weed->blades[0].segments[0]->handle.theta(), 0.0f) << "stepped as a visible tree";
}

TEST_F(PlantTest, MeshLayoutCountsRowsCapsAndSubSegments) {
    // The count grows with the length within 1 to 30. An enormous length stops at 30, NaN falls
    // back to 1, and passing false gives 1 whatever the length.
    EXPECT_EQ(Tamsel::WeedMesh::SubSegmentCount(0.3f, true), 1);
    EXPECT_EQ(Tamsel::WeedMesh::SubSegmentCount(0.8f, true), 2);
    EXPECT_EQ(Tamsel::WeedMesh::SubSegmentCount(10.0f, true), 30);
    EXPECT_EQ(Tamsel::WeedMesh::SubSegmentCount(1e30f, true), 30);
    EXPECT_EQ(Tamsel::WeedMesh::SubSegmentCount(std::nanf(""), true), 1);
    EXPECT_EQ(Tamsel::WeedMesh::SubSegmentCount(5.0f, false), 1);

    // One blade of three points narrowing to nothing: no cap, 2 and 1 sub-segments.
    auto narrowing = Shape({{{0, 0}, {0, 0.8f}, {0, 1.1f}}});
    narrowing->blades[0].widthCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    WeedBehaviour* weed = MakeWeed(narrowing);
    // A second weed whose blade is too thin to draw: simulated, but no capsules and no cap.
    WeedBehaviour* thin = MakeWeed(Shape({Upright(3, 2.0f)}), {5, 0});
    thin->widthScale = 0.001f;
    Build();
    EXPECT_EQ(weed->controlPointCount, 3);
    EXPECT_FALSE(weed->blades[0].hasCap);
    // The segments of 0.8 and 0.3 split into 2 and 1 parts, making 4 rows of 2 vertices.
    EXPECT_EQ(weed->uniqueMesh->vertexCount(), 8);
    EXPECT_EQ(weed->uniqueMesh->indexRange(0), 8u);
    const Tamsel::WeedMeshData data = Tamsel::WeedMesh::Build(weed->blades);
    // 3 sub-segments of two triangles each need 3 * 2 * 3 = 18 indices.
    EXPECT_EQ(data.triangles.size(), 18u);
    EXPECT_EQ(data.colors[0].a, 0.0f) << "the root row";
    EXPECT_EQ(data.colors[2].a, 1.0f);
    // Vertex 6 begins the fourth row. It refers to control point 1 with z = 1, so it lands on
    // point 2 without needing a bone after the last.
    EXPECT_EQ(data.colors[6].r, 1.0f) << "the tip row hangs from the last segment's start";
    EXPECT_EQ(data.positions[6].z, 1.0f);
    // The coordinate is a share of the blade's length, so it ends at 1 although this blade is 1.1
    // long.
    EXPECT_NEAR(data.uvs[6].y, 1.0f, 1e-5f) << "the whole blade's length at the tip";

    EXPECT_FALSE(thin->blades[0].render);
    EXPECT_FALSE(thin->blades[0].hasCap);
    for (const auto& s : thin->blades[0].segments) {
        EXPECT_FALSE(s->collider);
        // These segments are 2 units long, but a blade that isn't drawn is not subdivided.
        EXPECT_EQ(s->subSegmentCount, 1);
    }
    EXPECT_EQ(thin->uniqueMesh->vertexCount(), 2 * 3 + 2);

    // A capped blade: the cap's centre and eight rim vertices, seven fan triangles.
    WeedBehaviour* capped = MakeWeed(Shape({Upright(1, 0.5f)}), {9, 0});
    // Build() runs again for the weed added after the first call.
    Build();
    EXPECT_TRUE(capped->blades[0].hasCap);
    // A single sub-segment has 2 rows, 4 vertices, and the cap brings the total to 13.
    EXPECT_EQ(capped->uniqueMesh->vertexCount(), 2 * 1 + 2 + 9);
    EXPECT_EQ(Tamsel::WeedMesh::Build(capped->blades).triangles.size(), 3u * (2 + 7));
}

// Tests the asset's own checks first, then that a stage with unusable weeds still builds the good
// one.
TEST_F(PlantTest, ContentErrorsAreReportedNamingTheAsset) {
    // 60 and 40 segments have 61 and 41 points, together 102; the limit applies to the sum over
    // all blades.
    auto huge = Shape({Upright(60), Upright(40)});
    huge->SetAssetPath("weeds/Huge.asset.json");
    EXPECT_EQ(huge->controlPointCount(), 102);
    EXPECT_FALSE(huge->OnAfterLoad());
    EXPECT_NE(huge->Problem().find("102 control points"), std::string::npos);
    // A blade of one point has no segment, so the problem text has to name that blade.
    auto stub = Shape({{{0, 0}}});
    EXPECT_NE(stub->Problem().find("blade 0"), std::string::npos);
    EXPECT_TRUE(Shape({Upright(98)})->OnAfterLoad()) << "99 control points fit";

    WeedBehaviour* bad = MakeWeed(huge);
    WeedBehaviour* none = MakeWeed(nullptr, {4, 0});
    WeedBehaviour* good = MakeWeed(Shape({Upright(2)}), {8, 0});
    // Build() removes refused weeds, after which the raw pointers must not be used; these
    // references turn empty instead.
    engine::Ref<WeedBehaviour> badRef(bad), noneRef(none);
    Build();
    EXPECT_FALSE(badRef) << "refused, and the rest of the stage goes on";
    EXPECT_FALSE(noneRef);
    EXPECT_TRUE(good->componentsInitialized());
}

// All three points coincide, so any division by the blade's length would be by zero. Widths,
// texture coordinates, positions and angles must still be finite.
TEST_F(PlantTest, ABladeOfNoLengthNeverYieldsNaNAndGrowsAtOnce) {
    WeedBehaviour* weed = MakeWeed(Shape({{{1, 1}, {1, 1}, {1, 1}}}));
    weed->startFullGrown = false;
    Build();
    for (float w : weed->blades[0].segmentWidths) EXPECT_TRUE(std::isfinite(w));
    const Tamsel::WeedMeshData data = Tamsel::WeedMesh::Build(weed->blades);
    for (const auto& uv : data.uvs) EXPECT_TRUE(std::isfinite(uv.y) && std::isfinite(uv.z));
    weed->OnBecameVisible();
    PhysicsStep();
    EXPECT_EQ(weed->blades[0].grownFraction, 1.0f) << "its growth schedule sees it grown";
    // One step is enough for the blade's schedule, but the segments still need their usual time
    // before the weed counts as full grown.
    PhysicsStep(60);
    EXPECT_TRUE(weed->isFullGrown());
    for (const auto& s : weed->blades[0].segments) {
        EXPECT_TRUE(std::isfinite(s->position().x));
        EXPECT_TRUE(std::isfinite(s->handle.theta()));
    }
}

// Two weeds grow side by side: one waits for growth to be enabled and carries a schedule, the
// other starts growing by itself and must have crystal spawning off.
TEST_F(PlantTest, ASeedGrownWeedDropsCrystalPatternsAtItsGrowingTip) {
    // A playable mode that is never started: weeds grown by a seed drop crystals in one.
    engine::SceneObject* modeObject = engine::SceneObject::Create("Mode");
    modeObject->SetActive(false);
    Tamsel::GameMode::main = modeObject->AddComponent<Tamsel::PlayableGameMode>();

    // The pattern carries a component that the loop below can search for, so each drop shows up as
    // one more object of that type.
    auto marker = engine::Template::FromJson(
        nlohmann::json::parse(R"({"name": "Pattern", "components": [{"type": "PropagateObjectEvents"}]})"),
        "test-pattern");
    auto schedule = std::make_shared<Tamsel::CrystalPatternSpawnerSchedule>();
    // Key times are shares of the blade grown. The key at 0 has the value 0 and leads to no drop,
    // so three keys give two patterns.
    for (float t : {0.0f, 0.3f, 0.7f}) {
        Tamsel::CrystalPatternSpawnerSchedule::ScheduleKey key;
        key.time = t;
        key.value = t > 0.0f ? 1.0f : 0.0f;
        key.candidateSpawners = {marker};
        schedule->scheduleKeys.push_back(key);
    }
    WeedBehaviour* weed = MakeWeed(Shape({Upright(4)}), {2, 0});
    weed->growEnabled = false;
    weed->blades.resize(1);
    weed->blades[0].crystalSpawnSchedule = schedule;
    WeedBehaviour* plain = MakeWeed(Shape({Upright(4)}), {8, 0});
    plain->startFullGrown = false;
    Build();
    EXPECT_TRUE(weed->crystalSpawnEnabled);
    EXPECT_FALSE(plain->crystalSpawnEnabled) << "a weed growing on its own drops nothing";

    weed->SetGrowEnabledRecursive(true);
    weed->OnBecameVisible();
    std::vector<float> drops;
    // The limit of 400 steps ends the loop even if growth never finishes; the check after it then
    // fails.
    for (int i = 0; i < 400 && !weed->isFullGrown(); ++i) {
        const size_t before = engine::FindObjectsOfType<Tamsel::PropagateObjectEvents>().size();
        PhysicsStep();
        const auto found = engine::FindObjectsOfType<Tamsel::PropagateObjectEvents>();
        if (found.size() > before) {
            const engine::Vector3 p = found.back()->transform().position();
            EXPECT_NEAR(p.x, 2.0f, 1e-3f) << "on the blade";
            // Where the tip was posed last step, grown by this step's gain.
            EXPECT_NEAR(p.y, weed->blades[0].grownFraction * 4.0f, 0.1f) << "at the growing tip";
            drops.push_back(weed->blades[0].grownFraction);
        }
    }
    EXPECT_TRUE(weed->isFullGrown());
    ASSERT_EQ(drops.size(), 2u) << "one pattern per key passed";
    EXPECT_GE(drops[0], 0.3f);
    // The upper bound shows that the pattern comes soon after its key is passed, not at some later
    // stage.
    EXPECT_LT(drops[0], 0.35f);
    EXPECT_GE(drops[1], 0.7f);
    Tamsel::GameMode::main.reset();
}

TEST_F(PlantTest, AHiddenWeedRefreshesItsMeshAtMostFiveTimesASecond) {
    // The weed hangs under a rock that is seen, so its tree is stepped while it is not.
    Tamsel::ObjectBehaviour* rock = Make("Rock");
    WeedBehaviour* weed = MakeWeed(Shape({Upright(2)}));
    weed->transform().SetParent(&rock->transform());
    Build();
    rock->OnBecameVisible();
    engine::Material* material = weed->meshRenderer->material().get();
    // Each bone upload replaces the material's array: count the uploads by marking it.
    const std::vector<engine::Vector4> marker(3, engine::Vector4(9, 9, 9, 9));
    // Counts the frames in which the bones were sent. The marker is written again before each
    // frame, so a frame counts at most once.
    auto uploads = [&](int frames) {
        int count = 0;
        for (int frame = 0; frame < frames; ++frame) {
            material->SetVectorArray(WeedBehaviour::boneID, marker);
            world.Step();
            if (material->GetVectorArray(WeedBehaviour::boneID)[0].x != 9.0f) ++count;
        }
        return count;
    };
    // No more than one upload per 0.2 s allows 5 in a second; 4 is accepted because the first may
    // fall late.
    const int hidden = uploads(60);  // one second
    EXPECT_GE(hidden, 4);
    EXPECT_LE(hidden, 5) << "hidden: at most every 0.2 s";
    weed->OnBecameVisible();
    // Half a second has 30 frames but only 25 physics steps, so some frames have nothing new to
    // send.
    EXPECT_GE(uploads(30), 20) << "seen: after every physics step (25 in half a second)";
}

// Loads the project's real assets, so a shape over the bone limit or a template lacking its plant
// component fails here.
TEST_F(PlantTest, TheShippedPlantTemplatesAndShapesBuildWorkingPlants) {
    for (const char* name :
         {"weeds/ShortWeed.asset.json", "weeds/TallWeed.asset.json", "weeds/BranchingWeed.asset.json"}) {
        auto shape = engine::Assets::Load<Tamsel::WeedAsset>(name);
        ASSERT_NE(shape, nullptr) << name;
        EXPECT_GE(shape->blades.size(), 1u);
        EXPECT_LE(shape->controlPointCount(), WeedBehaviour::MaxBoneCount);
    }
    auto weedTemplate = engine::Assets::Load<engine::Template>("templates/Weed.template.json");
    auto leafTemplate = engine::Assets::Load<engine::Template>("templates/Leaf.template.json");
    ASSERT_TRUE(weedTemplate && leafTemplate);
    engine::SceneObject* w = engine::Instantiate(*weedTemplate);
    engine::SceneObject* l = engine::Instantiate(*leafTemplate);
    // Both plants are placed before Build(), 6 units apart.
    w->transform().SetPosition({0, 0, 0});
    l->transform().SetPosition({6, 0, 0});
    auto* weed = w->GetComponent<WeedBehaviour>();
    auto* leaf = l->GetComponent<Tamsel::LeafBehaviour>();
    ASSERT_TRUE(weed && leaf);
    Build();
    EXPECT_TRUE(weed->componentsInitialized());
    EXPECT_GT(weed->uniqueMesh->vertexCount(), 0);
    EXPECT_TRUE(weed->blades[0].segments[0]->collider);
    EXPECT_TRUE(leaf->componentsInitialized());
    // A leaf from the template must end up with a collider outline, which shows that its shape was
    // found and processed.
    EXPECT_GT(leaf->segment->collider->pathCount(), 0);
    EXPECT_EQ(weed->uniqueMaterial->shader()->name(), "Weed");
}
