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

// Keeps each benchmark's time per iteration so the ratio can be printed at the end: the median of
// the repetitions when there are several (also when only aggregates are reported), else the one run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string& name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                median[name] = r.GetAdjustedRealTime();
            } else if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                single[name] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Time per iteration of a benchmark, or 0 when it did not run.
    double PerIteration(const std::string& name) const {
        if (auto it = median.find(name); it != median.end()) return it->second;
        if (auto it = single.find(name); it != single.end()) return it->second;
        return 0.0;
    }

private:
    std::map<std::string, double> median;
    std::map<std::string, double> single;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double table = reporter.PerIteration("BM_TableSin");
    const double platform = reporter.PerIteration("BM_StdSin");
    if (table > 0.0 && platform > 0.0)
        std::printf("Trigonometrics::Sin takes %.3f of the time of std::sin (%.1fx faster) over %d angles\n",
                    table / platform, platform / table, kAngles);
    benchmark::Shutdown();
    return 0;
}
