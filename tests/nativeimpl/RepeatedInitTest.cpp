// Starting every world over again and again must hand back what the last round took.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <vector>

#include "native_impl.h"

#if defined(__SANITIZE_ADDRESS__)
// From the address sanitizer's runtime.
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#endif

namespace {

size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

void OneScene() {
    physics_init();
    for (int i = 0; i < 3000; ++i) {
        CircleColliderImpl* c = physics_create_circle(12);
        c->base_ptr->position = {static_cast<float>(i), 0.0f};
        c->base_ptr->state = 1;
        c->radius = 0.5f;
        physics_create_capsule(9)->base_ptr->state = 1;
    }
    physics_update();
    physics_sweep({0, 0}, {10, 0}, 0.5f, 12);

    PollenSystemInputState* pollen = pollen_init(40);
    pollen->delta_time = 0.02f;
    pollen->vision_radius = 1000.0f;
    std::vector<PollenSpawn> spawns(2000, PollenSpawn{{0, 0}, {1, 0}, 0.2f, 0.0f});
    pollen_spawn(spawns.data(), static_cast<int>(spawns.size()), 0);
    pollen_update();

    weed_init();
    const int32_t counts[] = {15, 15};
    for (int i = 0; i < 300; ++i) update_weed_physics(allocate_weed(2, counts)->handle);

    std::vector<NativeVector2> outline;
    for (int i = 0; i < 500; ++i) outline.push_back({static_cast<float>(i % 2), static_cast<float>(i)});
    triangulate_points(outline.data(), static_cast<int32_t>(outline.size()), 1);
}

TEST(RepeatedInitTest, EveryRoundReusesTheLastRoundsMemory) {
    OneScene();
    OneScene();
    const size_t settled = HeapInUse();
    for (int round = 0; round < 10; ++round) OneScene();
    // A round holds well over a megabyte; anything kept per round would show many times over.
    EXPECT_LE(HeapInUse(), settled + 64 * 1024);
}

}  // namespace
