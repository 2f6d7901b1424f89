// The pollen world at its C interface: seeds, touching, homing, absorption and the vision rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "native_impl.h"

namespace {

// Drives the pollen simulation through its C calls and checks the counts, records and seed totals
// it hands back. A test calls Init, writes settings into the shared input struct, opens seeds,
// spawns grains and then steps with pollen_update, whose output Live turns into a plain list. The
// simulation state sits behind the C interface rather than in the fixture, so it outlasts a single
// test and Init is what gives a clean start. The last part replays one scripted run under three
// stepping settings and compares the bytes.
std::vector<Pollen> Live(const PollenSystemOutputState* out) {
    std::vector<Pollen> live;
    const char* base = reinterpret_cast<const char*>(out->pollen_buffer);
    for (int i = 0; i < out->pollen_buffer_size; ++i) {
        // Slots are stepped by pollen_stride in bytes, not by sizeof(Pollen), because the stride
        // may be larger than the struct; plain array indexing would then read from the wrong
        // place.
        const Pollen& p =
            *reinterpret_cast<const Pollen*>(base + static_cast<ptrdiff_t>(i) * out->pollen_stride);
        // State 0 marks a slot with no grain, so pollen_buffer_size is a slot count and not a
        // grain count.
        if (p.state != 0) live.push_back(p);
    }
    return live;
}

// Gives all count grains one identical record. The fixed 0.0f is the gravity scale, so these
// grains start without gravity of their own unless a test builds its records by hand.
void SpawnAt(float x, float y, int count, int flags, float timer = 0.0f, float vx = 0.0f, float vy = 0.0f) {
    std::vector<PollenSpawn> spawns(static_cast<size_t>(count), PollenSpawn{{x, y}, {vx, vy}, 0.0f, timer});
    pollen_spawn(spawns.data(), count, flags);
}

class PollenWorldTest : public ::testing::Test {
protected:
    // Replaced by every Init, so references obtained from Seed before a second Init must not be
    // used after it.
    PollenSystemInputState* in = nullptr;

    // A failed ASSERT_NE here leaves Init alone, not the calling test. Collision and attraction
    // radii are not set here, so a test that depends on them has to write them after Init.
    void Init(int seeds) {
        in = pollen_init(seeds);
        ASSERT_NE(in, nullptr);
        // Fifty steps make one simulated second; the step counts in the tests are chosen against
        // this value.
        in->delta_time = 0.02f;
        in->gravity = {0.0f, -9.81f};
        in->vision_coord = {0.0f, 0.0f};
        // Wide enough that grains near the origin stay in view, which keeps the vision rule out of
        // tests about something else.
        in->vision_radius = 1000.0f;
        in->state = POLLEN_COLLISION_DISABLED;
        in->seed_accel = 40.0f;
        in->color_fade_speed = 4.0f;
        in->alpha_fade_speed = 4.0f;
    }

    SeedHandleImpl& Seed(int i) { return in->seed_ptr[i]; }

    // Opening a seed does not make it a target; active_seed_index has to be set as well.
    void OpenSeed(int i, float x, float y, float radius, int capacity) {
        Seed(i).position = {x, y};
        Seed(i).radius = radius;
        Seed(i).capacity = capacity;
        Seed(i).collected = 0;
        Seed(i).state = 1;
    }

    // Steps until nothing is left or the step budget runs out; returns the summed counts.
    void Run(int steps, int* hits = nullptr, int* consumed = nullptr) {
        for (int s = 0; s < steps; ++s) {
            const PollenSystemOutputState* out = pollen_update();
            // Adds to the caller's total, so consecutive Run calls carry on one count and a fresh
            // count needs a reset to zero first.
            if (hits) *hits += out->hit_count;
            if (consumed) *consumed += out->consumed_count;
        }
    }
};

TEST_F(PollenWorldTest, InitLaysOutTheSeeds) {
    Init(3);
    EXPECT_EQ(in->seed_count, 3);
    ASSERT_NE(in->seed_ptr, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(in->seed_ptr[i].index, i);
    // Pins the size of a seed record at 32 bytes, so a field that changes it fails here.
    EXPECT_EQ(reinterpret_cast<char*>(&in->seed_ptr[1]) - reinterpret_cast<char*>(&in->seed_ptr[0]), 32);
    EXPECT_EQ(in->active_seed_index, -1);

    Init(0);
    EXPECT_EQ(in->seed_count, 0);
    const PollenSystemOutputState* out = pollen_update();
    EXPECT_EQ(out->pollen_count, 0);
    EXPECT_EQ(out->hit_count, 0);
    EXPECT_EQ(out->consumed_count, 0);
}

TEST_F(PollenWorldTest, InitDropsAllPollen) {
    Init(0);
    SpawnAt(0, 0, 50, 0);
    // Proves the grains were there, so that the zero after the second Init means something.
    EXPECT_EQ(pollen_update()->pollen_count, 50);
    Init(0);
    EXPECT_EQ(pollen_update()->pollen_count, 0);
}

TEST_F(PollenWorldTest, RecordsDescribeLiveGrains) {
    Init(0);
    SpawnAt(1, 2, 200, 0);
    const PollenSystemOutputState* out = pollen_update();
    EXPECT_GE(out->pollen_stride, static_cast<int>(sizeof(Pollen)));
    const std::vector<Pollen> live = Live(out);
    EXPECT_EQ(live.size(), 200u);
    EXPECT_GE(out->pollen_count, static_cast<int>(live.size()));
    // The ASSERTs on the range come before the index into seen, as a value outside 0 to 3 would
    // write past the array. With even picks, 200 grains miss one of four values with negligible
    // probability.
    bool seen[4] = {};
    for (const Pollen& p : live) {
        ASSERT_GE(p.appearance, 0);
        ASSERT_LE(p.appearance, 3);
        seen[p.appearance] = true;
        EXPECT_NEAR(p.position.x, 1.0f, 0.1f);
        EXPECT_EQ(p.state, 1);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]) << "200 grains should use every atlas cell";
}

TEST_F(PollenWorldTest, PlayerTouchCountsOnceAndNeverForGrainsBornTouched) {
    Init(0);
    in->state = POLLEN_COLLISION_COLLIDE;
    in->player_position = {0, 0};
    in->collision_radius = 1.0f;
    SpawnAt(0.1f, 0, 7, 0);                     // touched now
    SpawnAt(0.1f, 0, 5, POLLEN_SPAWN_TOUCHED);  // touched already
    SpawnAt(5, 0, 4, 0);                        // out of reach
    const PollenSystemOutputState* out = pollen_update();
    EXPECT_EQ(out->hit_count, 7);
    int touched = 0;
    for (const Pollen& p : Live(out)) touched += p.state == 2;
    // The 7 touched in this step plus the 5 born touched give 12, while hit_count reports just the
    // 7.
    EXPECT_EQ(touched, 12);
    EXPECT_EQ(pollen_update()->hit_count, 0) << "a touched grain is not counted again";
}

TEST_F(PollenWorldTest, CollisionModes) {
    struct Case {
        const char* name;
        int state;
        float grainX, grainY;
        int expectedHits;
    };
    // Player at (0, 0), silk anchor at (10, 0), reach 0.5.
    const Case cases[] = {
        {"disabled never touches", POLLEN_COLLISION_DISABLED, 0.1f, 0, 0},
        {"collide touches at the player", POLLEN_COLLISION_COLLIDE, 0.1f, 0, 1},
        {"collide ignores the thread", POLLEN_COLLISION_COLLIDE, 5, 0.2f, 0},
        {"sweep touches along the thread", POLLEN_COLLISION_SWEEP, 5, 0.2f, 1},
        {"sweep misses beside the thread", POLLEN_COLLISION_SWEEP, 5, 2, 0},
        {"attract touches at the player", POLLEN_COLLISION_ATTRACT, 0.1f, 0, 1},
    };
    // Init inside the loop removes the previous case's grain, which could otherwise add a hit to
    // the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Init(0);
        in->state = c.state;
        in->player_position = {0, 0};
        in->sweep_end = {10, 0};
        in->collision_radius = 0.5f;
        SpawnAt(c.grainX, c.grainY, 1, 0);
        // The grain at (5, 0.2) is 5 from the player but 0.2 from the thread, within the reach of
        // 0.5, so sweep hits where collide does not. At (5, 2) it is 2 from the thread and sweep
        // misses too.
        EXPECT_EQ(pollen_update()->hit_count, c.expectedHits);
    }
}

TEST_F(PollenWorldTest, AttractPullsGrainsIn) {
    Init(0);
    in->state = POLLEN_COLLISION_ATTRACT;
    in->player_position = {0, 0};
    in->collision_radius = 0.5f;
    in->attract_radius = 4.0f;
    in->attract_speed = 6.0f;
    in->gravity = {0, 0};
    // Starts outside the reach of 0.5 but inside the attract radius of 4, so a hit requires the
    // grain to be drawn in by about 2.5 units.
    SpawnAt(3, 0, 1, 0);
    int hits = 0;
    Run(100, &hits);
    EXPECT_EQ(hits, 1);

    // Without the pull the same grain just drifts.
    Init(0);
    // The attract settings below stay the same as before, which leaves the mode as the sole
    // difference between the two halves.
    in->state = POLLEN_COLLISION_COLLIDE;
    in->player_position = {0, 0};
    in->collision_radius = 0.5f;
    in->attract_radius = 4.0f;
    in->attract_speed = 6.0f;
    in->gravity = {0, 0};
    SpawnAt(3, 0, 1, 0);
    hits = 0;
    Run(100, &hits);
    EXPECT_EQ(hits, 0);
}

TEST_F(PollenWorldTest, ActivationTimerHoldsOffTheTouch) {
    Init(0);
    in->state = POLLEN_COLLISION_COLLIDE;
    in->player_position = {0, 0};
    in->collision_radius = 1.0f;
    in->gravity = {0, 0};
    SpawnAt(0, 0, 3, 0, 0.1f);
    int hits = 0;
    Run(4, &hits);  // 0.08 s
    EXPECT_EQ(hits, 0);
    // Six steps make 0.12 s, past the 0.1 s timer. The check skips step five, where the sum is
    // right at 0.1 and float rounding could decide either way.
    Run(2, &hits);
    EXPECT_EQ(hits, 3);
}

TEST_F(PollenWorldTest, TouchedGrainsFillTheActiveSeedUpToCapacity) {
    Init(2);
    OpenSeed(0, 10, 0, 0.5f, 30);
    OpenSeed(1, -10, 0, 0.5f, 30);
    in->active_seed_index = 0;
    // Both seeds are 10 away from the grains, so distance cannot explain which one fills. Spawning
    // 40 for a capacity of 30 leaves 10 that must not be taken.
    SpawnAt(0, 0, 40, POLLEN_SPAWN_TOUCHED);
    int hits = 0, consumed = 0;
    Run(300, &hits, &consumed);
    EXPECT_EQ(Seed(0).collected, 30);
    EXPECT_EQ(Seed(1).collected, 0) << "only the active seed is a target";
    EXPECT_EQ(consumed, 30);
    EXPECT_EQ(hits, 0);
}

TEST_F(PollenWorldTest, ClosedOrFullSeedsTakeNothing) {
    struct Case {
        const char* name;
        int state;
        int collected;
        int capacity;
    };
    const Case cases[] = {{"closed", 0, 0, 10}, {"already full", 1, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Init(1);
        OpenSeed(0, 3, 0, 0.5f, c.capacity);
        Seed(0).state = c.state;
        // Has to follow OpenSeed, which sets collected back to 0 and state to 1.
        Seed(0).collected = c.collected;
        in->active_seed_index = 0;
        // Just 0.1 from the seed's centre and well inside its radius of 0.5, so an absorbing seed
        // would have taken these grains.
        SpawnAt(2.9f, 0, 10, POLLEN_SPAWN_TOUCHED);
        int consumed = 0;
        Run(200, nullptr, &consumed);
        EXPECT_EQ(consumed, 0);
        EXPECT_EQ(Seed(0).collected, c.collected);
        // With nowhere to go the grains sink away and fade out.
        EXPECT_EQ(pollen_update()->pollen_count, 0);
    }
}

TEST_F(PollenWorldTest, GrainsLeaveASeedThatFillsOnTheWay) {
    Init(2);
    OpenSeed(0, 5, 0, 0.5f, 10);
    OpenSeed(1, 0, 8, 0.5f, 100);
    in->active_seed_index = 0;
    SpawnAt(0, 0, 30, POLLEN_SPAWN_TOUCHED);
    int consumed = 0;
    // Steps by hand instead of through Run because the active seed has to change between two
    // updates.
    for (int s = 0; s < 400; ++s) {
        const PollenSystemOutputState* out = pollen_update();
        consumed += out->consumed_count;
        // The game polls for the nearest open seed; once seed 0 is full that is seed 1.
        if (Seed(0).collected >= Seed(0).capacity) in->active_seed_index = 1;
    }
    EXPECT_EQ(Seed(0).collected, 10);
    // The 20 grains seed 0 had no room for must turn towards seed 1; 10 + 20 accounts for all 30.
    EXPECT_EQ(Seed(1).collected, 20);
    EXPECT_EQ(consumed, 30);
}

TEST_F(PollenWorldTest, ForceFindTargetRetargetsTouchedGrains) {
    for (bool force : {false, true}) {
        SCOPED_TRACE(force ? "forced" : "not forced");
        Init(2);
        OpenSeed(0, 6, 0, 0.5f, 100);
        OpenSeed(1, -6, 0, 0.5f, 100);
        in->gravity = {0, 0};
        in->active_seed_index = 0;
        SpawnAt(0, 0, 20, POLLEN_SPAWN_TOUCHED);
        // Lets the grains settle on seed 0 before the active seed changes. Unforced they keep that
        // target, so all 20 end there; forced, all 20 go to seed 1.
        pollen_update();
        in->active_seed_index = 1;
        if (force) force_find_target();
        Run(300);
        EXPECT_EQ(Seed(0).collected, force ? 0 : 20);
        EXPECT_EQ(Seed(1).collected, force ? 20 : 0);
    }
}

TEST_F(PollenWorldTest, GrainsBeyondVisionRadiusAreDropped) {
    Init(0);
    in->vision_coord = {100, 0};
    in->vision_radius = 10.0f;
    in->gravity = {0, 0};
    SpawnAt(95, 0, 4, 0);  // inside
    SpawnAt(85, 0, 3, 0);  // 15 away
    // It lies 20 from the view centre, beyond the radius of 10, and shows that touched grains are
    // dropped by the same rule.
    SpawnAt(100, 20, 2, POLLEN_SPAWN_TOUCHED);
    const PollenSystemOutputState* out = pollen_update();
    EXPECT_EQ(out->pollen_count, 4);
    EXPECT_EQ(Live(out).size(), 4u);

    // Moving the view leaves the rest behind.
    in->vision_coord = {-100, 0};
    EXPECT_EQ(pollen_update()->pollen_count, 0);
}

TEST_F(PollenWorldTest, SpawnGravityScaleAndBadRecords) {
    Init(0);
    std::vector<PollenSpawn> spawns = {
        {{0, 0}, {0, 0}, 1.0f, 0.0f},
        {{10, 0}, {0, 0}, 0.0f, 0.0f},
        {{NAN, 0}, {0, 0}, 1.0f, 0.0f},
        {{0, 0}, {INFINITY, 0}, 1.0f, 0.0f},
    };
    // The NaN position and the infinite velocity must be refused one by one, without losing the
    // two good records beside them. The null pointer and the zero count that follow must add
    // nothing.
    pollen_spawn(spawns.data(), static_cast<int>(spawns.size()), 0);
    pollen_spawn(nullptr, 5, 0);
    pollen_spawn(spawns.data(), 0, 0);
    const PollenSystemOutputState* out = nullptr;
    for (int s = 0; s < 50; ++s) out = pollen_update();
    const std::vector<Pollen> live = Live(out);
    ASSERT_EQ(live.size(), 2u);
    // Tells the grains apart by x, 0 against 10, so the test does not depend on their order in the
    // buffer.
    const Pollen& heavy = live[0].position.x < 5 ? live[0] : live[1];
    const Pollen& light = live[0].position.x < 5 ? live[1] : live[0];
    EXPECT_LT(heavy.position.y, light.position.y - 1.0f) << "gravity scale 1 sinks faster than 0";
}

TEST_F(PollenWorldTest, SpawnsBeyondCapacityAreDropped) {
    Init(0);
    SpawnAt(0, 0, 20000, 0);
    const PollenSystemOutputState* out = pollen_update();
    // One call asks for 20000; 16384 are kept and the other 3616 dropped.
    EXPECT_EQ(out->pollen_count, 16384);
    EXPECT_EQ(static_cast<int>(Live(out).size()), 16384);
}

// A long scripted run, everything a step reads varied: spawns in bursts, every touch mode, seeds that
// fill up within a step, close and reopen, a moving active seed, the vision circle dropping grains.
// Returns every step's counts, records and seed counts, in one string of bytes.
std::string ScriptedRun() {
    // The fixed seed gives every run the same draws. No draw depends on what the simulation
    // returns, so the script stays in step even if the results diverge.
    std::mt19937 rng(77);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    constexpr int kSeeds = 12;
    PollenSystemInputState* in = pollen_init(kSeeds);
    // Odd seeds hold from 5 to about 45 grains; even ones hold 1 << 30, far above the 70000 that
    // 100 bursts of at most 700 can supply.
    for (int i = 0; i < kSeeds; ++i) {
        SeedHandleImpl& s = in->seed_ptr[i];
        s.position = {-30.0f + 60.0f * unit(rng), -15.0f + 30.0f * unit(rng)};
        s.radius = 0.3f + 1.5f * unit(rng);
        // Half of them fill up after a few grains, so that some steps close a seed midway.
        s.capacity = i % 2 ? 5 + static_cast<int>(40.0f * unit(rng)) : 1 << 30;
        s.state = 1;
    }
    const int modes[] = {POLLEN_COLLISION_SWEEP, POLLEN_COLLISION_ATTRACT, POLLEN_COLLISION_COLLIDE,
                         POLLEN_COLLISION_DISABLED};
    std::string trace;
    // Raw bytes make the comparison stricter than float equality: a difference in the last bit
    // shows, and so does 0.0 against -0.0.
    auto append = [&trace](const void* p, size_t n) { trace.append(static_cast<const char*>(p), n); };
    for (int step = 0; step < 300; ++step) {
        // Steps 7, 57, 107 and so on pass no time at all, which covers a zero delta.
        in->delta_time = step % 50 == 7 ? 0.0f : 0.005f + 0.03f * unit(rng);
        in->gravity = {0.0f, -9.81f};
        in->vision_coord = {unit(rng) * 4 - 2, 0};
        in->vision_radius = 40.0f;
        // The mode changes every 37 steps: sweep for 0 to 36, attract for 37 to 73, then collide,
        // disabled and round again.
        in->state = modes[(step / 37) % 4];
        in->player_position = {unit(rng) * 40 - 20, unit(rng) * 20 - 10};
        in->sweep_end = {in->player_position.x + unit(rng) * 10 - 5,
                         in->player_position.y + unit(rng) * 10 - 5};
        in->collision_radius = 1.0f + unit(rng);
        in->attract_radius = 6.0f;
        in->attract_speed = 8.0f;
        in->color_fade_speed = 4.0f;
        in->alpha_fade_speed = 4.0f;
        in->gravity_accel = 5.0f;
        in->seed_accel = 40.0f;
        in->fade_accel = 20.0f;
        // Runs from -1 to 12 while valid seeds are 0 to 11, so an index out of range on either
        // side is part of the script.
        in->active_seed_index = static_cast<int>(unit(rng) * (kSeeds + 2)) - 1;
        if (unit(rng) < 0.05f) {
            // The modulo keeps the index valid should the draw round up to 1.0.
            SeedHandleImpl& s = in->seed_ptr[static_cast<int>(unit(rng) * kSeeds) % kSeeds];
            s.state = 1 - s.state;
        }
        if (step % 3 == 0) {
            std::vector<PollenSpawn> spawns(1 + static_cast<size_t>(unit(rng) * 700));
            for (PollenSpawn& s : spawns) {
                // Some grains start out of view: one at x = 40 is 42 from a view centre at -2,
                // with a radius of 40.
                s = {{unit(rng) * 80 - 40, unit(rng) * 40 - 20},
                     {unit(rng) * 4 - 2, unit(rng) * 4 - 2},
                     unit(rng) * 0.4f,
                     unit(rng) < 0.3f ? unit(rng) * 0.5f : 0.0f};
            }
            pollen_spawn(spawns.data(), static_cast<int>(spawns.size()),
                         unit(rng) < 0.4f ? POLLEN_SPAWN_TOUCHED : 0);
        }
        if (unit(rng) < 0.03f) force_find_target();
        const PollenSystemOutputState* out = pollen_update();
        append(&out->pollen_count, sizeof out->pollen_count);
        append(&out->hit_count, sizeof out->hit_count);
        append(&out->consumed_count, sizeof out->consumed_count);
        // Records go in by buffer order, so a change in the order of the grains counts as a
        // difference too.
        for (const Pollen& p : Live(out)) append(&p, sizeof p);
        for (int i = 0; i < kSeeds; ++i) append(&in->seed_ptr[i].collected, sizeof(int));
    }
    return trace;
}

// The step is defined one grain at a time; stepped in blocks of four or eight (as it is whenever no seed
// can fill up within the step) every bit of every record comes out the same.
TEST(PollenStepWays, BlocksGiveExactlyWhatOneGrainAtATimeGives) {
    // Set before ScriptedRun calls pollen_init. The comparison relies on the setting being read
    // anew for each run rather than once per process.
    setenv("NATIVEIMPL_POLLEN_STEP", "ordered", 1);
    const std::string ordered = ScriptedRun();
    setenv("NATIVEIMPL_POLLEN_STEP", "narrow", 1);
    const std::string narrow = ScriptedRun();
    // Selects the default way for the third run and keeps the setting from leaking into later
    // tests in this process.
    unsetenv("NATIVEIMPL_POLLEN_STEP");
    const std::string fastest = ScriptedRun();
    // Two nearly empty traces would match trivially. With 4-byte counts, the tallies alone come to
    // 300 * 60 = 18000 bytes, so the rest must be grain records.
    ASSERT_GT(ordered.size(), 100000u) << "the run should keep many grains alive";
    // Compares inside EXPECT_TRUE so that a mismatch does not print both binary traces.
    EXPECT_TRUE(ordered == narrow) << "blocks of four differ from one grain at a time";
    EXPECT_TRUE(ordered == fastest) << "the default way differs from one grain at a time";
}

}  // namespace
