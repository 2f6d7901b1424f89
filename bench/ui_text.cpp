// What text costs: building the distance-field atlas of the Japanese charset at load, the
// same atlas read back from the disk cache, and laying out a paragraph.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "TestWorld.h"
#include "engine/data/Assets.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

namespace {

const char* kCjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
const char* kLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void BuildCjkAtlas(benchmark::State& state) {
    testing_support::TestWorld world;
    // The flag is shared by all fonts. It is off here so that each pass builds the atlas rather
    // than reading back the one from the pass before.
    engine::Font::useCache = false;
    for (auto _ : state) {
        auto font = engine::Font::Create(kCjk, 48, "fonts/cjk.charset.txt");
        benchmark::DoNotOptimize(font->sdfAtlas().glyphCount());
    }
    // Put back because the next benchmark in the same process relies on the cache.
    engine::Font::useCache = true;
}
BENCHMARK(BuildCjkAtlas)->Unit(benchmark::kMillisecond);

void ReadCjkAtlasFromCache(benchmark::State& state) {
    testing_support::TestWorld world;
    engine::Font::Create(kCjk, 48, "fonts/cjk.charset.txt");  // writes the cache
    for (auto _ : state) {
        auto font = engine::Font::Create(kCjk, 48, "fonts/cjk.charset.txt");
        // A miss would time a full build under the name of a read, so it is reported as an error
        // instead of showing up as a slow figure.
        if (!font->loadedFromCache()) state.SkipWithError("the cache was not used");
        benchmark::DoNotOptimize(font->sdfAtlas().glyphCount());
    }
}
BENCHMARK(ReadCjkAtlasFromCache)->Unit(benchmark::kMillisecond);

void LayoutParagraph(benchmark::State& state) {
    auto font = engine::Font::Create(kLatin, 48);
    engine::TextSettings s;
    // Wrapping is on with a finite width so that the layout has to look for line breaks.
    s.wordWrap = true;
    s.wrapWidth = 12.0f;
    const std::string text =
        "Gather <color=#FFD000>pollen</color> to grow seeds, swing on silk between the plants, and reach the "
        "spectra before the timer runs out. Abilities change how the creature flies; choose up to three.";
    engine::LayoutText(text, font->sdfAtlas(), s);  // glyphs rendered once, outside the loop
    // Each pass lays out the same string anew, and reading the quad count keeps the compiler from
    // dropping the work.
    for (auto _ : state) benchmark::DoNotOptimize(engine::LayoutText(text, font->sdfAtlas(), s).quads.size());
}
BENCHMARK(LayoutParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
