// Queries must not allocate: this program counts every allocation while a test asks it to.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "PhysicsTestSupport.h"
#include "engine/physics/Physics2D.h"
#include "support/TestWorld.h"

namespace {
// Off except around the measured run, so allocations by gtest and by the scene's setup don't
// count.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t n) {
    // Relaxed order is enough: the counter only has to be exact and orders no other memory.
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, while operator new must return a
    // valid pointer for size 0. Such a request asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
// Every form of delete is replaced along with new, because the memory comes from malloc and must
// go back through free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

TEST(QueryAllocationTest, QueriesAllocateNothing) {
    testing_support::TestWorld world(0.02);
    physics_test::StaticBox({0, 0}, {40, 1});
    SceneObject* cup = SceneObject::Create("Cup");
    cup->AddComponent<PolygonCollider2D>()->SetPath(
        0, {{-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-2, 3}});
    // Centres run from -15 to 14.25, 0.75 apart with a radius of 0.3, so the balls start clear of
    // each other. The second that follows lets them fall and settle.
    for (int i = 0; i < 40; ++i) physics_test::Ball({-15.0f + 0.75f * static_cast<float>(i), 2.0f}, 0.3f);
    world.StepSeconds(1.0);

    // The caller owns the result space. Static arrays keep it off the heap and the stack.
    static std::array<Collider2D*, 1024> colliders;
    static std::array<RaycastHit2D, 1024> hits;
    auto runAll = [&] {
        int n = 0;
        for (int i = 0; i < 50; ++i) {
            Vector2 at(-15.0f + 0.6f * static_cast<float>(i), 1.0f);
            n += Physics2D::OverlapCircle(at, 1.0f, colliders);
            n += Physics2D::OverlapBox(at, {2, 1}, 30, colliders);
            n += Physics2D::OverlapPoint(at, colliders);
            n += Physics2D::CircleCast(at, 0.4f, {1, -1}, hits, 10.0f);
            n += Physics2D::Raycast(at, {1, 0}, hits, 30.0f);
            // The forms that return a single hit count as 1 or 0, so they also weigh in the total
            // compared below.
            n += Physics2D::CircleCast(at, 0.4f, {0, -1}).collider != nullptr;
            n += Physics2D::Raycast(at, {0, -1}).collider != nullptr;
        }
        return n;
    };
    int warm = runAll();  // first use may size the scratch space once
    allocations = 0;
    counting = true;
    int found = runAll();
    // Switched off before the checks, which may allocate themselves.
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    // The world isn't stepped between the two runs, so the same queries must find the same number
    // of things.
    EXPECT_EQ(found, warm);
    EXPECT_GT(found, 200);  // the queries did find things
}

}  // namespace
