// update_weed_physics over 200 weeds of 2 blades and 15 segments.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "native_impl.h"

namespace {

// Times update_weed_physics over a row of weeds, 6,000 segments per iteration. Weeds, blades,
// segments and capsules are all set up before the loop, and the pose carries over from one
// iteration to the next while a changing wind pushes it.
constexpr int kWeeds = 200;
constexpr int kSegments = 15;

void BM_UpdateWeedPhysics(benchmark::State& state) {
    weed_init();
    physics_init();
    const EnvironmentState env = {{0.0f, -9.81f}, 0.02f};
    update_environment(&env);
    const int32_t counts[2] = {kSegments, kSegments};
    std::vector<WeedImpl*> weeds;
    for (int w = 0; w < kWeeds; ++w) {
        const WeedData data = *allocate_weed(2, counts);
        data.handle->position = {static_cast<float>(w) * 2.0f, 0.0f};
        data.handle->local_scale = {1.0f, 1.0f};
        for (int b = 0; b < 2; ++b) {
            BladeImpl* blade = static_cast<BladeImpl**>(data.blades.ptr)[b];
            blade->root_position = {b * 0.3f, 0.0f};
            blade->rho = 0.2f;
        }
        for (int s = 0; s < 2 * kSegments; ++s) {
            SegmentImpl* seg = static_cast<SegmentImpl**>(data.segments.ptr)[s];
            // Segments 0 and 15 are the first of each blade and lean opposite ways, -0.3 and 0.3;
            // the rest bend by 0.05.
            const float bend = (s % kSegments == 0) ? (s ? 0.3f : -0.3f) : 0.05f;
            // The earlier angles equal the current one, so a blade starts without motion.
            seg->theta = seg->theta_rest = seg->theta_prev = seg->theta_prev_prev = bend;
            seg->length = seg->relative_length = 0.4f;
            seg->grow_progress = 1.0f;
            // Falls from 60 at a blade's first segment to 18 at its fifteenth.
            seg->stiffness_value = 60.0f - 3.0f * static_cast<float>(s % kSegments);
            seg->damping_value = 2.0f;
            // Every segment the player can grip carries a capsule.
            CapsuleColliderImpl* capsule = physics_create_capsule(9);
            // The segment keeps pointers into the capsule's records, so the capsule must outlive
            // the weed's updates.
            seg->collider_position = &capsule->base_ptr->position;
            seg->collider_rotation = &capsule->rotation;
        }
        weeds.push_back(data.handle);
    }
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.02f;
        // Swings between -3 and 3, one full cycle in about 314 iterations.
        const float wind = 3.0f * std::sin(t);
        for (WeedImpl* weed : weeds) {
            weed->external_force.x += wind;
            update_weed_physics(weed);
        }
    }
    state.counters["segments"] = kWeeds * 2 * kSegments;
}
BENCHMARK(BM_UpdateWeedPhysics)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
