// triangulate_points on a constrained 1,000-point outline.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "native_impl.h"

namespace {

// Times triangulate_points on one generated ring, with its last argument 1 in one benchmark and 0
// in the other, so the two rows differ only by that flag. The ring is built before the loop and is
// not timed. Its radius stays between 6 and 14 while the angle only rises, so the outline does not
// cross itself.
std::vector<NativeVector2> WobblyOutline(int count) {
    std::vector<NativeVector2> outline;
    for (int i = 0; i < count; ++i) {
        // The loop stops short of a full turn, so the first point is not repeated at the end.
        const double a = 6.283185307179586 * i / count;
        const double r = 10.0 + 3.0 * std::sin(a * 17.0) + 1.0 * std::sin(a * 91.0);
        outline.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))});
    }
    return outline;
}

void BM_TriangulateOutline(benchmark::State& state) {
    const std::vector<NativeVector2> outline = WobblyOutline(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const NativeBuffer* b = triangulate_points(outline.data(), static_cast<int32_t>(outline.size()), 1);
        benchmark::DoNotOptimize(b->ptr);
    }
}
BENCHMARK(BM_TriangulateOutline)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TriangulatePointSet(benchmark::State& state) {
    const std::vector<NativeVector2> outline = WobblyOutline(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const NativeBuffer* b = triangulate_points(outline.data(), static_cast<int32_t>(outline.size()), 0);
        benchmark::DoNotOptimize(b->ptr);
    }
}
BENCHMARK(BM_TriangulatePointSet)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
