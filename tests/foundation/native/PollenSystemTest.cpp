// The pollen binding: seed registration, the nearest-seed poll, spawning and the quad mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FakeNativeLibrary.h"
#include "TestWorld.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/Trigonometrics.h"
#include "foundation/native/PollenSystem.h"

namespace {

using TamselNative::PollenMeshRenderer;
using TamselNative::PollenSystem;
using TamselNative::SeedInfo;

// A pollen world of the test's own: it returns whatever records the test lays out.
struct FakePollenWorld {
    // FakeInit and FakeUpdate hand out the addresses of these two records, so the binding writes
    // to and reads from the test's own memory.
    PollenSystemInputState input = {};
    PollenSystemOutputState output = {};
    std::vector<SeedHandleImpl> seeds;
    std::vector<Pollen> records;
    std::vector<PollenSpawn> spawned;
    int spawnCalls = 0;
    // Starts at a value that neither spawn call is expected to pass, so a missing call cannot look
    // like flags of 0.
    int spawnFlags = -1;
    int retargets = 0;
    // -1 already means no target, so -2 stands for no retarget call yet.
    int activeSeedAtRetarget = -2;

    // Lays out count live grains, with grain i at (i, 0.5 * i). A reported value of 0 or more is
    // published as the grain count in place of the real one, while the buffer size stays true;
    // this lets a test make the two disagree.
    void Live(int count, int reported = -1) {
        records.assign(static_cast<size_t>(count), Pollen{});
        for (int i = 0; i < count; ++i) {
            Pollen& p = records[static_cast<size_t>(i)];
            p.position = {static_cast<float>(i), 0.5f * static_cast<float>(i)};
            p.state = 1;
            // Cycles through the appearances 0 to 3, so grain 5 gets 1.
            p.appearance = i & 3;
            p.color = 0.25f;
            p.alpha = 0.75f;
        }
        output.pollen_count = reported >= 0 ? reported : count;
        output.pollen_buffer_size = count;
        output.pollen_stride = sizeof(Pollen);
        // Set again on each call, since assigning the records may have moved their storage.
        output.pollen_buffer = records.empty() ? nullptr : records.data();
    }
};
// The entry points are plain functions without a context argument, so they reach the running
// test's world through this pointer. SetUp sets it before any of them can run.
FakePollenWorld* g_world = nullptr;

PollenSystemInputState* FakeInit(int32_t count) {
    g_world->seeds.assign(static_cast<size_t>(count), SeedHandleImpl{});
    // Each seed's index is its place in the array, which the registration test reads back through
    // the handles.
    for (int i = 0; i < count; ++i) g_world->seeds[static_cast<size_t>(i)].index = i;
    g_world->input = {};
    g_world->input.seed_ptr = g_world->seeds.empty() ? nullptr : g_world->seeds.data();
    g_world->input.seed_count = count;
    return &g_world->input;
}
PollenSystemOutputState* FakeUpdate() {
    return &g_world->output;
}
// Copies the spawns, because the array belongs to the caller and need not outlive the call.
void FakeSpawn(const PollenSpawn* spawns, int32_t count, int32_t flags) {
    ++g_world->spawnCalls;
    g_world->spawnFlags = flags;
    g_world->spawned.assign(spawns, spawns + count);
}
void FakeRetarget() {
    ++g_world->retargets;
    // Reads the index during the call, so a test can tell that the target was written before the
    // library was asked to retarget.
    g_world->activeSeedAtRetarget = g_world->input.active_seed_index;
}

class PollenSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_world = &world;
        // The lambda in the fake library looks entries up at call time, so a test can still swap
        // these for the real functions before its first Init.
        library.Set("pollen_init", &FakeInit);
        library.Set("pollen_update", &FakeUpdate);
        library.Set("pollen_spawn", &FakeSpawn);
        library.Set("force_find_target", &FakeRetarget);
    }
    void TearDown() override { g_world = nullptr; }

    // Counts by name among the persistent scene's root objects; each comparison adds 1 when true.
    static int PollenMeshObjects() {
        int count = 0;
        for (engine::SceneObject* o : engine::World::Get().persistentScene().GetRootGameObjects()) {
            count += o->name() == PollenMeshRenderer::kObjectName;
        }
        return count;
    }

    testing_support::TestWorld testWorld;
    native_test::FakeNativeLibrary library;
    FakePollenWorld world;
    PollenSystem pollen;  // after the test world: its mesh object goes first
};

TEST_F(PollenSystemTest, RegistrationClampsCollectedToCapacity) {
    // The fields are position, radius, collected, capacity and state. With a capacity of 100, a
    // collected count of 120 becomes 100 and -5 becomes 0, while 40 stays.
    const std::vector<SeedInfo> infos = {
        {{1, 2}, 0.5f, 120, 100, 1},
        {{3, 4}, 0.7f, -5, 100, 1},
        {{5, 6}, 0.9f, 40, 100, 0},
    };
    const std::vector<TamselNative::SeedHandle> handles = pollen.Init(infos, 30);
    ASSERT_EQ(handles.size(), 3u);
    EXPECT_EQ(handles[0].collected(), 100);
    EXPECT_EQ(handles[1].collected(), 0);
    EXPECT_EQ(handles[2].collected(), 40);
    EXPECT_EQ(handles[2].state(), 0);
    EXPECT_EQ(world.seeds[1].radius, 0.7f);
    EXPECT_EQ(world.seeds[2].position.x, 5.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(handles[static_cast<size_t>(i)].index(), i);

    // Writes through a handle clamp the same way.
    TamselNative::SeedHandle h = handles[0];
    // One above capacity and one below zero, the first values outside the range on each side.
    h.SetCollected(101);
    EXPECT_EQ(h.collected(), 100);
    h.SetCollected(-1);
    EXPECT_EQ(h.collected(), 0);
}

TEST_F(PollenSystemTest, PollSkipsFullAndClosedSeedsAndBreaksTiesByOrder) {
    const std::vector<SeedInfo> infos = {
        {{1, 0}, 0.5f, 100, 100, 1},  // full
        {{0, 1}, 0.5f, 0, 100, 0},    // closed
        {{-3, 0}, 0.5f, 0, 100, 1},   // open, 3 away
        {{0, -3}, 0.5f, 0, 100, 1},   // open, 3 away: later in the array
        {{50, 50}, 0.5f, 0, 100, 1},  // open, out of view
    };
    pollen.Init(infos, 30);
    pollen.settings.playerPosition = {0, 0};
    // Exactly the distance of the two open seeds, which must still count as in range, so the limit
    // is inclusive. The two seeds at distance 1 are nearer but full or closed.
    pollen.settings.seedTriggerRadius = 3.0f;
    // Spans -10 to 10 on both axes, which leaves out the seed at (50, 50).
    pollen.settings.viewRect = engine::Rect(-10, -10, 20, 20);
    // Set for all seeds beforehand, so a 0 afterwards shows that the poll clears the flag and does
    // not merely leave it unset.
    for (SeedHandleImpl& s : world.seeds) s.in_range = 1;

    pollen.ForceFindTarget();
    EXPECT_EQ(world.activeSeedAtRetarget, 2) << "the earlier of two equally near seeds";
    EXPECT_EQ(world.retargets, 1);
    ASSERT_TRUE(pollen.viewSeedIndices.has_value());
    // Indices into the seed array, in array order. The full and the closed seed lie inside the
    // rectangle too but are not listed.
    EXPECT_EQ(*pollen.viewSeedIndices, (std::vector<int>{2, 3}));
    EXPECT_EQ(world.seeds[0].in_range, 0);
    EXPECT_EQ(world.seeds[1].in_range, 0);
    EXPECT_EQ(world.seeds[2].in_range, 1);
    EXPECT_EQ(world.seeds[3].in_range, 1);
    EXPECT_EQ(world.seeds[4].in_range, 0);

    // Nothing open: no target.
    for (SeedHandleImpl& s : world.seeds) s.state = 0;
    pollen.ForceFindTarget();
    EXPECT_EQ(world.input.active_seed_index, -1);
    // The list exists but is empty, which is how a poll that found nothing reads.
    EXPECT_TRUE(pollen.viewSeedIndices->empty());
}

TEST_F(PollenSystemTest, PollRunsEveryHalfSecondOfSteps) {
    pollen.Init({{{0, 0}, 0.5f, 0, 10, 1}}, 30);
    world.Live(0);
    const float step = engine::Time::fixedDeltaTime();
    // Rounded rather than cut off. If the step were 0.02 s, the quotient would be about 25, and a
    // float result just below that would otherwise become 24.
    const int stepsPerPoll = static_cast<int>(std::lround(PollenSystem::kPollInterval / step));
    int polls = 0;
    for (int i = 1; i <= stepsPerPoll * 2; ++i) {
        pollen.Step();
        // The flag describes the latest step only, so it has to be read after each one. The first
        // poll comes at the end of the first interval, not on step 1.
        if (pollen.updatedNearestSeedThisFrame) {
            ++polls;
            EXPECT_TRUE(i == stepsPerPoll || i == stepsPerPoll * 2) << "step " << i;
        }
    }
    EXPECT_EQ(polls, 2);
    // The single seed is open and at the player's default position, so the poll makes seed 0 the
    // target.
    EXPECT_EQ(world.input.active_seed_index, 0);
}

TEST_F(PollenSystemTest, StepFeedsTheInputsAndPublishesTheCounts) {
    pollen.Init({}, 30);
    // Every input below gets a value of its own, so two fields written in each other's place would
    // show.
    pollen.settings.state = TamselNative::CollisionState::Sweep;
    pollen.settings.playerPosition = {1, 2};
    pollen.settings.sweepEnd = {3, 4};
    pollen.settings.collisionRadius = 0.5f;
    pollen.settings.visionCoord = {7, 8};
    pollen.settings.visionRadius = 30.0f;
    pollen.settings.moveTowardsSeedAccel = 12.0f;
    world.Live(3);
    world.output.hit_count = 4;
    world.output.consumed_count = 2;
    pollen.Step();
    EXPECT_EQ(world.input.delta_time, engine::Time::fixedDeltaTime());
    // The Sweep state must reach the library as 1.
    EXPECT_EQ(world.input.state, 1);
    EXPECT_EQ(world.input.sweep_end.y, 4.0f);
    EXPECT_EQ(world.input.vision_radius, 30.0f);
    EXPECT_EQ(world.input.seed_accel, 12.0f);
    // Hit and consumed counts are passed on from the output record, while the active count comes
    // from the three live grains.
    EXPECT_EQ(pollen.hitCount, 4);
    EXPECT_EQ(pollen.consumedCount, 2);
    EXPECT_EQ(pollen.activeCount, 3);
    EXPECT_EQ(pollen.bufferSize, 3);
}

TEST_F(PollenSystemTest, QuadsCarryPositionAtlasAndColour) {
    pollen.Init({}, 30);
    world.Live(2);
    world.records[1].position = {2, 3};
    world.records[1].appearance = 1;
    // Quads are packed: with grain 0 skipped, grain 1 fills quad 0, so its corners are vertices 0
    // to 3.
    world.records[0].state = 0;  // an empty slot is skipped
    pollen.Step();
    const PollenMeshRenderer& r = *pollen.meshRenderer();
    EXPECT_EQ(pollen.activeCount, 1);
    EXPECT_EQ(r.activePollen, 1);

    // The angle is the unscaled time, which does not advance inside this test, so reading it after
    // the step gives the same value the quads were built with.
    const float t = engine::Time::unscaledTime();
    const float s = 0.6f * Tamsel::Trigonometrics::Sin(t), c = 0.6f * Tamsel::Trigonometrics::Cos(t);
    // Four points 0.6 from the grain's centre, a quarter turn apart. At time 0 the offsets would
    // be (0, 0.6), (0.6, 0), (-0.6, 0) and (0, -0.6).
    const engine::Vector3 expected[4] = {
        {2 + s, 3 + c, 0}, {2 + c, 3 - s, 0}, {2 - c, 3 + s, 0}, {2 - s, 3 - c, 0}};
    // Red carries the grain's colour and alpha its alpha. Green and blue hold the atlas corner:
    // appearance 1 spans 0.5 to 1 in green and 0 to 0.5 in blue.
    const engine::Color colors[4] = {{0.25f, 1.0f, 0.5f, 0.75f},
                                     {0.25f, 1.0f, 0.0f, 0.75f},
                                     {0.25f, 0.5f, 0.5f, 0.75f},
                                     {0.25f, 0.5f, 0.0f, 0.75f}};
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE(v);
        EXPECT_NEAR(r.vertexBuffer[static_cast<size_t>(v)].x, expected[v].x, 1e-5f);
        EXPECT_NEAR(r.vertexBuffer[static_cast<size_t>(v)].y, expected[v].y, 1e-5f);
        EXPECT_EQ(r.colorBuffer[static_cast<size_t>(v)], colors[v]);
    }
    // Two triangles that share the edge between corners 1 and 2.
    EXPECT_EQ(std::vector<int32_t>(r.indices.begin(), r.indices.begin() + 6),
              (std::vector<int32_t>{0, 2, 1, 2, 3, 1}));
    // The bounds are a fixed unit box at the origin, not measured from the vertices: the grain
    // drawn here is at (2, 3).
    EXPECT_EQ(r.mesh.bounds().center, engine::Vector3(0, 0, 0));
    EXPECT_EQ(r.mesh.bounds().size(), engine::Vector3(1, 1, 1));
}

TEST_F(PollenSystemTest, AtMost8192QuadsInBufferOrder) {
    pollen.Init({}, 30);
    world.Live(9000);
    pollen.Step();
    const PollenMeshRenderer& r = *pollen.meshRenderer();
    // The cap applies to drawing alone; the active count still covers all 9000 grains.
    EXPECT_EQ(pollen.activeCount, 9000);
    EXPECT_EQ(r.bufferSize, 8192);
    EXPECT_EQ(r.activePollen, 8192);
    EXPECT_EQ(r.renderPollenCount, 8192);
    // Quad 8191 is grain 8191: the average of its corners is the grain's position.
    float x = 0;
    // The corner offsets cancel in opposite pairs, so the mean is the grain's centre whatever the
    // angle.
    for (int v = 0; v < 4; ++v) x += r.vertexBuffer[static_cast<size_t>(8191 * 4 + v)].x;
    // The tolerance is wide because the sum is near 32764, where neighbouring floats are about
    // 0.002 apart.
    EXPECT_NEAR(x / 4, 8191.0f, 1e-2f);
}

TEST_F(PollenSystemTest, FewerLiveGrainsDegenerateTheUnusedQuads) {
    pollen.Init({}, 30);
    world.Live(300);
    pollen.Step();
    world.Live(100);
    pollen.Step();
    const PollenMeshRenderer& r = *pollen.meshRenderer();
    // The buffers do not shrink to the live count: 100 grains are drawn out of room for 1024.
    EXPECT_EQ(r.bufferSize, 1024);
    EXPECT_EQ(r.renderPollenCount, 100);
    // The first step filled these quads. Indices of all 0 give triangles without area; left as
    // they were, they would go on drawing the 200 grains that are gone.
    for (size_t i = 100 * 6; i < 300 * 6; ++i) ASSERT_EQ(r.indices[i], 0) << "index " << i;
    // Position 4 in a quad's six indices is corner 3, so quad 99 must hold 99 * 4 + 3 = 399:
    // clearing stops short of the last live quad.
    EXPECT_EQ(r.indices[99 * 6 + 4], 99 * 4 + 3);
}

TEST_F(PollenSystemTest, RendererIsOffWithoutGrains) {
    pollen.Init({}, 30);
    world.Live(0);
    pollen.Step();
    EXPECT_FALSE(pollen.meshRenderer()->rendererEnabled);
    world.Live(1);
    pollen.Step();
    EXPECT_TRUE(pollen.meshRenderer()->rendererEnabled);
    // Taken while the renderer is on, so any upload during the empty step below would raise it.
    const uint64_t version = pollen.meshRenderer()->mesh.version();
    world.Live(0);
    pollen.Step();
    EXPECT_FALSE(pollen.meshRenderer()->rendererEnabled);
    EXPECT_EQ(pollen.meshRenderer()->mesh.version(), version) << "nothing handed over while off";
}

TEST_F(PollenSystemTest, UnderReportedCountsNeverWritePastTheArrays) {
    pollen.Init({}, 30);
    world.Live(5000, 10);  // claims 10 grains, holds 5000 live ones
    pollen.Step();
    const PollenMeshRenderer& r = *pollen.meshRenderer();
    // The live grains are counted from the buffer, so the claim of 10 does not limit this number.
    EXPECT_EQ(pollen.activeCount, 5000);
    EXPECT_EQ(r.bufferSize, 1024);
    // The arrays are sized from the reported 10, which gives the smallest size seen here, 1024
    // quads. Filling must stop there, at 1024 * 4 = 4096 vertices, although more live grains
    // follow.
    EXPECT_EQ(r.activePollen, 1024);
    EXPECT_EQ(r.vertexBuffer.size(), 4096u);
}

TEST_F(PollenSystemTest, OneMeshObjectUntilAFreshSystem) {
    pollen.Init({}, 30);
    ASSERT_NE(pollen.meshRenderer(), nullptr);
    engine::SceneObject* object = pollen.meshRenderer()->object.get();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->layer(), 30);
    EXPECT_TRUE(object->hidden());
    EXPECT_EQ(PollenMeshObjects(), 1);
    // A second Init with another layer must reuse the first mesh object, not add one beside it.
    pollen.Init({}, 5);
    EXPECT_EQ(PollenMeshObjects(), 1);
    EXPECT_EQ(pollen.meshRenderer()->object.get(), object);
    EXPECT_EQ(object->layer(), 30) << "later calls leave the renderer as it was";

    // Move assignment has to destroy the object held by the target. The new system then has no
    // renderer until its own Init, which may choose a new layer.
    pollen = PollenSystem();
    EXPECT_EQ(PollenMeshObjects(), 0) << "a fresh system takes the old one's mesh object with it";
    EXPECT_EQ(pollen.meshRenderer(), nullptr);
    pollen.Init({}, 5);
    EXPECT_EQ(pollen.meshRenderer()->object->layer(), 5);
}

TEST_F(PollenSystemTest, MaterialReachesTheRenderer) {
    auto material =
        std::shared_ptr<engine::Material>(reinterpret_cast<engine::Material*>(new int(1)),
                                          [](engine::Material* m) { delete reinterpret_cast<int*>(m); });
    // Set before Init, when there is no renderer to receive it, so the system has to hold it until
    // one is made.
    pollen.SetMaterial(material);
    pollen.Init({}, 30);
    EXPECT_EQ(pollen.meshRenderer()->material, material);
    pollen.SetMaterial(nullptr);
    EXPECT_EQ(pollen.material(), material) << "a null material is ignored";
}

TEST_F(PollenSystemTest, NothingHappensBeforeTheFirstInit) {
    world.Live(10);
    pollen.Step();
    pollen.SpawnRandom({0, 0}, 5, 1, 2, 0, false);
    EXPECT_EQ(pollen.meshRenderer(), nullptr);
    EXPECT_EQ(pollen.activeCount, 0);
    EXPECT_EQ(world.spawnCalls, 0);
    // The entry point was not even searched for, so a system that is never initialised does not
    // need the library.
    EXPECT_EQ(library.lookups["pollen_update"], 0);
}

TEST_F(PollenSystemTest, SpawnRandomBurstsOneUnitOut) {
    pollen.Init({}, 30);
    pollen.SpawnRandom({4, 5}, 0, 1, 2, 0.3f, true);
    EXPECT_EQ(world.spawnCalls, 0) << "a count of 0 calls nothing";

    pollen.SpawnRandom({4, 5}, 200, 1.0f, 3.0f, 0.3f, true);
    ASSERT_EQ(world.spawnCalls, 1);
    EXPECT_EQ(world.spawnFlags, POLLEN_SPAWN_TOUCHED);
    ASSERT_EQ(world.spawned.size(), 200u);
    // Directions and speeds vary from spawn to spawn, so the checks are on distance and range,
    // with a small margin for rounding.
    for (const PollenSpawn& s : world.spawned) {
        // The offset from the spawn centre (4, 5), of length 1. The velocity must be parallel to
        // it, which makes their cross product 0.
        const float dx = s.position.x - 4, dy = s.position.y - 5;
        ASSERT_NEAR(std::sqrt(dx * dx + dy * dy), 1.0f, 1e-5f);
        const float speed = std::sqrt(s.velocity.x * s.velocity.x + s.velocity.y * s.velocity.y);
        ASSERT_GE(speed, 1.0f - 1e-5f);
        ASSERT_LE(speed, 3.0f + 1e-5f);
        // Flying straight outward.
        ASSERT_NEAR(s.velocity.x * dy - s.velocity.y * dx, 0.0f, 1e-4f);
        // The gravity scale is the same for every grain in the burst, and the timer is the
        // caller's fifth argument, 0.3.
        ASSERT_EQ(s.gravityScale, 0.2f);
        ASSERT_EQ(s.activationTimer, 0.3f);
    }
    pollen.SpawnRandom({0, 0}, 3, 1, 2, 0, false);
    // The same call with a last argument of false must send no flags.
    EXPECT_EQ(world.spawnFlags, 0);
}

TEST_F(PollenSystemTest, WorksAgainstTheRealLibrary) {
    // Replaces the fakes from SetUp, and has to come before Init so that both sides share the real
    // library's records.
    library.UseRealLibrary();
    // Room for 5 with 8 grains spawned below, so exactly 5 can be taken in and the rest must stay
    // out.
    const std::vector<TamselNative::SeedHandle> seeds = pollen.Init({{{3, 0}, 0.5f, 0, 5, 1}}, 30);
    pollen.settings.playerPosition = {0, 0};
    pollen.settings.visionRadius = 100.0f;
    pollen.settings.moveTowardsSeedAccel = 40.0f;
    // Picks the seed at once; otherwise there would be no target until the first poll, half a
    // second of steps later.
    pollen.ForceFindTarget();
    pollen.SpawnRandom({0, 0}, 8, 0.5f, 1.0f, 0.0f, true);
    int consumed = 0;
    for (int i = 0; i < 200; ++i) {
        pollen.Step();
        // The count covers one step only, so the total has to be summed as the loop runs.
        consumed += pollen.consumedCount;
    }
    EXPECT_EQ(seeds[0].collected(), 5);
    EXPECT_EQ(consumed, 5);
}

}  // namespace

TEST_F(PollenSystemTest, EngineMeshTakesTheQuadsOnceAFrame) {
    pollen.Init({}, 30);
    // Without this frame the mesh object would not have started, and the presenter used below
    // would not be ready.
    testWorld.Step();  // the mesh object wakes and starts
    world.Live(3);
    pollen.Step();
    // Changed in place: the output record still points at this storage, so the next step reads the
    // new position.
    world.records[0].position = {7, 7};
    pollen.Step();  // two physics steps, one frame
    const PollenMeshRenderer& r = *pollen.meshRenderer();
    ASSERT_TRUE(r.presenter);
    const auto& mesh = r.presenter->mesh;
    // Physics steps fill only the renderer's own buffers. The engine mesh stays empty until a
    // frame runs, so two steps cost one upload.
    EXPECT_EQ(mesh->vertexCount(), 0);
    testWorld.Step();
    // The whole vertex buffer is handed over, not just the 12 vertices of the three live grains.
    EXPECT_EQ(mesh->vertexCount(), static_cast<int>(r.vertexBuffer.size()));
    EXPECT_NEAR(mesh->vertices()[0].x, r.vertexBuffer[0].x, 1e-6f);  // the latest step's data
    EXPECT_EQ(mesh->GetIndices(0).size(), r.indices.size());
    EXPECT_TRUE(r.presenter->meshRenderer->enabled());
    world.Live(0);
    pollen.Step();
    // Switching off also waits for a frame: the step changes the renderer's own flag, and the
    // presenter applies it here.
    testWorld.Step();
    EXPECT_FALSE(r.presenter->meshRenderer->enabled());
}

TEST_F(PollenSystemTest, OnlyMovedQuadsReachTheMeshWhileTheCountStays) {
    pollen.Init({}, 30);
    testWorld.Step();
    world.Live(3);
    pollen.Step();
    testWorld.Step();
    const PollenMeshRenderer& r = *pollen.meshRenderer();
    const auto& mesh = r.presenter->mesh;
    // Indices have a version of their own, so an index upload can be told from a change of
    // vertices.
    const uint64_t indices = mesh->indexVersion();
    const uint64_t data = mesh->version();
    for (int frame = 0; frame < 3; ++frame) {
        // Only grain 1 moves. Its quad starts at vertex 1 * 4 = 4, the one compared after the
        // loop.
        world.records[1].position = {static_cast<float>(frame), 2};
        pollen.Step();
        testWorld.Step();
    }
    EXPECT_GT(mesh->version(), data) << "the moved grain must reach the mesh";
    EXPECT_NEAR(mesh->vertices()[4].x, r.vertexBuffer[4].x, 1e-6f);
    EXPECT_EQ(mesh->indexVersion(), indices) << "the same quads need the same indices";
    // Moving a grain must not change the bounds, so the engine mesh keeps the renderer's fixed
    // box.
    EXPECT_EQ(mesh->bounds().center.x, r.mesh.bounds().center.x);

    world.Live(5);
    pollen.Step();
    testWorld.Step();
    EXPECT_NE(mesh->indexVersion(), indices) << "more quads need more indices";
    // Going from three grains to five adds quads 3 and 4. The first index of quad 3 is at 3 * 6 =
    // 18 and must name vertex 12.
    EXPECT_EQ(mesh->GetIndices(0)[3 * 6 + 0], 3 * 4);
}
