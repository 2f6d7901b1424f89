// The timed stage's palettes: Manual, ColorOverTime (following the timer) and ColorPerSeed,
// the blend between two palettes, and the one apply per frame in the late step.

#include <algorithm>
#include <cmath>

#include "data/PaletteAsset.h"
#include "data/SaveState.h"
#include "engine/core/Time.h"
#include "foundation/native/NativeImpl.h"
#include "game/LevelGameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/Palette.h"

namespace Tamsel {

// Keeps one entry per asset in the given order, null ones included, so an index into the assets is
// also an index into `palettes`.
void LevelGameMode::CreatePalettes(const std::vector<std::shared_ptr<PaletteAsset>>& assets) {
    palettes.clear();
    for (const std::shared_ptr<PaletteAsset>& asset : assets)
        palettes.push_back(asset ? Palette::CreatePalette(asset)
                                 : Palette::CreatePalette(engine::Color::black(), engine::Color::white(), 1));
}

// Spreads the palettes evenly over the seed count, rounding down: 10 seeds and 4 palettes give a
// step of 2.5 and the thresholds 0, 2, 5, 7. The first is always 0. With fewer seeds than palettes
// thresholds repeat: 2 seeds and 4 palettes give 0, 0, 1, 1.
std::vector<int> LevelGameMode::SeedPaletteIndices(int seedTotalCount, int paletteCount) {
    std::vector<int> out;
    if (paletteCount <= 0) return out;
    const float step = static_cast<float>(seedTotalCount) / static_cast<float>(paletteCount);
    for (int i = 0; i < paletteCount; ++i) out.push_back(static_cast<int>(step * static_cast<float>(i)));
    return out;
}

// Cuts the stage into paletteCount - 1 equal segments and blends in the middle of each. With 180
// s, 4 palettes and a blend of 1 s, a segment is 60 s; at 90 s remaining, k is 1 and d is (30 -
// 29.5) / 1 = 0.5.
LevelGameMode::PalettePosition LevelGameMode::ColorOverTimePosition(float timerMax, float remaining,
                                                                    int paletteCount, float lerpDuration) {
    PalettePosition p;
    if (paletteCount < 2) return p;
    const float total = std::floor(timerMax);
    const float segment = total / static_cast<float>(paletteCount - 1);
    const float elapsed = total - remaining;
    // A stage of no length sits at its last palette.
    const int k = segment > 0.0f ? static_cast<int>(std::floor(elapsed / segment)) : paletteCount - 1;
    // The last palette is expressed as the end of the last pair, so k + 1 stays a valid index for
    // the caller.
    if (k >= paletteCount - 1) return {paletteCount - 2, 1.0f};
    if (k < 0) return {0, 0.0f};
    float d = std::fmod(elapsed, segment);
    // Outside the blend window d falls below 0 or above 1, and the caller must treat that as fully
    // one palette. A blend as long as the segment, or of no length, is stretched over the whole
    // segment instead.
    if (segment > lerpDuration && lerpDuration > 0.0f)
        d = (d - (segment - lerpDuration) * 0.5f) / lerpDuration;
    else
        d = d / segment;
    return {k, d};
}

void LevelGameMode::StartPalettes() {
    if (!blendPalette)
        blendPalette = Palette::CreatePalette(engine::Color::black(), engine::Color::white(), 1);
    blendDelta.assign(static_cast<size_t>(Palette::ColorCount), engine::Color::clear());
    // Has to run before the mode is tested below. Without a save the key counts as not achieved; a
    // name that maps to NONE leaves the authored mode alone.
    if (!forceInitialPaletteReleaseProgress.empty()) {
        const ProgressKey key = Progress::StringToKey(forceInitialPaletteReleaseProgress);
        SaveState* save = SaveState::main();
        if (key != ProgressKey::NONE && !(save && save->progress.IsAchieved(key)))
            levelPaletteMode = PaletteMode::Manual;
    }
    if (levelPaletteMode == PaletteMode::ColorOverTime) {
        UpdateColorOverTime();
        return;
    }
    seedPaletteIndices = SeedPaletteIndices(seedTotalCount(), static_cast<int>(levelPalettes.size()));
    if (!palettes.empty()) {
        currentPalette = palettes.front();
        Palette::Apply(currentPalette);
    }
}

// Turns the timer into the current palette. At either end of a pair the palette object itself is
// used; in between, the mix is written into blendPalette.
void LevelGameMode::UpdateColorOverTime() {
    const int n = static_cast<int>(palettes.size());
    if (n == 0) return;
    if (n == 1) {
        if (currentPalette != palettes.front()) {
            currentPalette = palettes.front();
            requireUpdatePalette = true;
        }
        return;
    }
    const PalettePosition p = ColorOverTimePosition(static_cast<float>(levelTimerMax.totalSeconds()),
                                                    levelTimerValue, n, colorOverTimeLerpDuration);
    const std::shared_ptr<Palette>& from = palettes[static_cast<size_t>(p.k)];
    const std::shared_ptr<Palette>& to = palettes[static_cast<size_t>(p.k + 1)];
    const Palette& src = from ? *from : *Palette::errorPalette();
    const Palette& dst = to ? *to : *Palette::errorPalette();
    std::shared_ptr<Palette> target;
    if (p.d <= 0.0f) {
        target = from;
    } else if (p.d >= 1.0f) {
        target = to;
    } else {
        // The smallest of all the sizes involved, so neither the reads nor the writes run past a
        // palette with fewer colours.
        const int count = std::min({Palette::CalculateColorCount(std::min(src.mapCount, dst.mapCount)),
                                    static_cast<int>(src.colors.size()), static_cast<int>(dst.colors.size()),
                                    Palette::ColorCount});
        // The colour differences depend only on the pair, so they are computed when k changes and
        // reused on the frames in between.
        if (p.k != paletteDeltaIndex && count > 0) {
            TamselNative::NativeImpl::ColorLerpDelta(blendDelta, src.colors, dst.colors, count);
            paletteDeltaIndex = p.k;
        }
        currentPalette = blendPalette;
        if (blendPalette->colors.size() < static_cast<size_t>(Palette::ColorCount))
            blendPalette->colors.resize(static_cast<size_t>(Palette::ColorCount), engine::Color::clear());
        if (count > 0)
            TamselNative::NativeImpl::ColorLerp(blendPalette->colors, src.colors, blendDelta, p.d, count);
        blendPalette->background = engine::Color::Lerp(src.background, dst.background, p.d);
        // Set on every blending frame, because the pointer stays the same while its colours
        // change; comparing pointers, as below, would miss it.
        requireUpdatePalette = true;
        return;
    }
    if (target != currentPalette) {
        currentPalette = target;
        requireUpdatePalette = true;
    }
}

// Several changes within a frame end in one apply. The timer is followed only during unpaused play
// with a player present, but a pending update from a blend routine is still applied.
void LevelGameMode::ApplyPaletteLate() {
    if (levelPaletteMode == PaletteMode::ColorOverTime && isPlaying() && PlayerBehaviour::main &&
        !gamePaused())
        UpdateColorOverTime();
    if (!requireUpdatePalette) return;
    requireUpdatePalette = false;
    Palette::Apply(currentPalette);
}

void LevelGameMode::StartBlendPalette(std::shared_ptr<Palette> palette, float duration) {
    if (!blendPalette)
        blendPalette = Palette::CreatePalette(engine::Color::black(), engine::Color::white(), 1);
    if (blendPaletteRoutine.running()) {
        StopRoutine(blendPaletteRoutine);
        // The new blend starts from the colours on screen; the interrupted target keeps them.
        if (blendDestinationPalette) {
            Palette::Copy(*blendDestinationPalette, blendPalette.get());
            // The new routine takes currentPalette as its source. Left at blendPalette, it would
            // read from the palette it writes to.
            currentPalette = blendDestinationPalette;
        }
    }
    blendPaletteRoutine = StartRoutine(BlendPaletteRoutine(std::move(palette), duration));
}

engine::Routine LevelGameMode::BlendPaletteRoutine(std::shared_ptr<Palette> palette, float duration) {
    // Must be taken before currentPalette is redirected to blendPalette, or the starting colours
    // would be lost.
    const std::shared_ptr<Palette> source = currentPalette;
    blendDestinationPalette = palette;
    currentPalette = blendPalette;
    // Finishes at once, which also avoids dividing by a zero duration below.
    if (duration <= 0.001f) {
        Palette::Blend(*blendPalette, source.get(), palette.get(), 1.0f);
        requireUpdatePalette = true;
        currentPalette = blendDestinationPalette;
        blendPaletteRoutine = {};
        co_return;
    }
    float t = 0.0f;
    for (;;) {
        t += engine::Time::deltaTime();
        Palette::Blend(*blendPalette, source.get(), palette.get(), t / duration);
        requireUpdatePalette = true;
        if (t >= duration) {
            // Handing over to the target itself frees blendPalette for the next blend.
            currentPalette = blendDestinationPalette;
            blendPaletteRoutine = {};
            co_return;
        }
        co_await engine::WaitForEndOfFrame{};
    }
}

}  // namespace Tamsel
