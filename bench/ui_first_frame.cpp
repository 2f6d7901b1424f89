// The first frame of the first garden, from nothing loaded to the frame drawn (null render
// device): cold (no glyph cache, as on a first start) and warm (the cache an earlier run left),
// with the shipped charsets and with 4,000 more CJK glyphs in the charset. Five runs each; the
// min and median columns are what to compare. Target: cold at most twice warm, and the extra
// glyphs costing nothing the frame does not draw.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/ui/Font.h"
#include "game/GameMode.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// Copies of the content made for the run, removed at its end.
struct Copies {
    std::string folders[2];
    ~Copies() {
        std::error_code ec;
        for (const std::string& f : folders)
            if (!f.empty()) fs::remove_all(f, ec);
    }
};

// A copy of the content whose CJK charset has `extra` more ideographs.
std::string ContentWithExtraGlyphs(int extra) {
    static Copies copies;
    std::string& folder = copies.folders[extra > 0 ? 1 : 0];
    if (!folder.empty()) return folder;
    std::random_device rd;
    folder = (fs::temp_directory_path() / ("tamsel-bench-assets-" + std::to_string(rd()))).string();
    fs::copy(engine::Assets::root(), folder, fs::copy_options::recursive);
    std::ofstream out(fs::path(folder) / "fonts" / "cjk.charset.txt", std::ios::app | std::ios::binary);
    // U+4E00.. as UTF-8: three bytes each.
    for (char32_t c = 0x4E00; c < 0x4E00 + static_cast<char32_t>(extra); ++c) {
        out.put(static_cast<char>(0xE0 | (c >> 12)));
        out.put(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.put(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return folder;
}

void BM_FirstFrame(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    const int extra = static_cast<int>(state.range(1));
    engine::Log::SetEcho(false);
    const std::string shipped = engine::Assets::root();
    const std::string content = ContentWithExtraGlyphs(extra);
    std::random_device rd;
    const std::string cache =
        (fs::temp_directory_path() / ("tamsel-bench-glyphs-" + std::to_string(rd()))).string();
    engine::Font::cacheFolder = cache;
    auto firstFrame = [&] {
        auto world = std::make_unique<testing_support::TestWorld>(1.0 / 60.0);
        engine::Assets::SetRoot(content);  // also empties the asset cache
        Tamsel::GameMode::ResetProcessState();
        if (!world->LoadScene("scenes/stages/Garden01_01.scene.json")) return false;
        world->Step();
        return true;  // the world's end writes the glyph cache
    };
    if (!cold && !firstFrame()) state.SkipWithError("the first garden did not load");
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            fs::remove_all(cache);
            state.ResumeTiming();
        }
        if (!firstFrame()) {
            state.SkipWithError("the first garden did not load");
            break;
        }
    }
    fs::remove_all(cache);
    engine::Font::cacheFolder.clear();
    engine::Assets::SetRoot(shipped);
    state.SetLabel(std::string(cold ? "cold" : "warm") +
                   (extra ? ", 4000 more glyphs" : ", shipped charsets"));
}

double Min(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

BENCHMARK(BM_FirstFrame)
    ->ArgNames({"cold", "extra"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 4000})
    ->Args({1, 4000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", Min)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
