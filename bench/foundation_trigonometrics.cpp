// The shared sine table against the platform's sine over a million angles; prints how
// much time the table takes relative to std::sin.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "foundation/Trigonometrics.h"

namespace {

constexpr int kAngles = 1000000;

const std::vector<float>& Angles() {
    static const std::vector<float> angles = [] {
        std::vector<float> a(kAngles);
        engine::Random::InitState(42);
        for (float& f : a) f = engine::Random::Range(-20.0f, 20.0f);
        return a;
    }();
    return angles;
}

void BM_TableSin(benchmark::State& state) {
    const std::vector<float>& angles = Angles();
    for (auto _ : state) {
        float sum = 0.0f;
        for (float f : angles) sum += Tamsel::Trigonometrics::Sin(f);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kAngles);
}
BENCHMARK(BM_TableSin)->Unit(benchmark::kMillisecond);

void BM_StdSin(benchmark::State& state) {
    const std::vector<float>& angles = Angles();
    for (auto _ : state) {
        float sum = 0.0f;
        for (float f : angles) sum += std::sin(f);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kAngles);
}
BENCHMARK(BM_StdSin)->Unit(benchmark::kMillisecond);

// Keeps the time per iteration of every run so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                perIteration[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perIteration;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto table = reporter.perIteration.find("BM_TableSin");
    auto platform = reporter.perIteration.find("BM_StdSin");
    if (table != reporter.perIteration.end() && platform != reporter.perIteration.end() && table->second > 0.0)
        std::printf("Trigonometrics::Sin takes %.3f of the time of std::sin (%.1fx faster) over %d angles\n",
                    table->second / platform->second, platform->second / table->second, kAngles);
    benchmark::Shutdown();
    return 0;
}
