/*
 * Builds palettes from colour pairs or assets, mixes them, and writes the result to one shared
 * texture and the static background colour. Apply, the applying Blend and the timed interpolation
 * all end in ApplyDirectly, the one place that binds and fills the global texture. The
 * interpolation runs as a coroutine on a hidden host object and calls back into the same path each
 * frame. The texture, the work buffers, the host and the error palette are function-local statics,
 * made on first use and shared by all callers.
 */
#include "presentation/Palette.h"

#include <algorithm>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "foundation/Behaviour2D.h"
#include "foundation/ShaderID.h"
#include "foundation/Utility.h"
#include "foundation/native/NativeImpl.h"

namespace Tamsel {

using engine::Color;
using TamselNative::NativeImpl;

namespace {

// Gradient maps are sampled at k / 15 by a running sum, as authored gradients were previewed.
constexpr float kGradientStep = 0.06666667f;

const ShaderID& ColorPaletteID() {
    static const ShaderID id("_ColorPalette");
    return id;
}

// Work buffers of the blends: made once, reused, never resized.
struct WorkBuffers {
    std::vector<Color> lerpDelta = std::vector<Color>(Palette::ColorCount, Color::clear());
    std::vector<Color> lerpBuffer = std::vector<Color>(Palette::ColorCount, Color::clear());
    // Kept apart from the lerp pair because the interpolation computes lerpDelta once and reads it
    // over many frames; a Blend call in between must not overwrite it.
    std::vector<Color> blendDelta = std::vector<Color>(Palette::ColorCount, Color::clear());
    std::vector<Color> blendBuffer = std::vector<Color>(Palette::ColorCount, Color::clear());
};

WorkBuffers& Buffers() {
    static WorkBuffers buffers;
    return buffers;
}

std::shared_ptr<engine::Texture2D>& GlobalTexture() {
    static std::shared_ptr<engine::Texture2D> texture;
    return texture;
}

std::shared_ptr<engine::Texture2D> MakeTexture() {
    auto texture = std::make_shared<engine::Texture2D>(Palette::TextureWidth, Palette::TextureHeight,
                                                       engine::TextureFormat::RGBA32, false);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    // Materials pick single texels; filtering would bleed neighbouring maps into each other.
    texture->SetFilterMode(engine::FilterMode::Point);
    return texture;
}

// Colour 37 goes to texel (5, 2). Colours past 144 are ignored, and a shorter array leaves the
// remaining texels as they were.
void WriteTexels(engine::Texture2D& texture, const std::vector<Color>& colors) {
    const int n = std::min(static_cast<int>(colors.size()), Palette::ColorCount);
    for (int k = 0; k < n; ++k)
        texture.SetPixel(k % Palette::MapResolution, k / Palette::MapResolution,
                         colors[static_cast<size_t>(k)]);
}

// Returns a reference, so the caller's palette must outlive its use; null selects the shared error
// palette.
const Palette& OrError(const Palette* palette) {
    return palette ? *palette : *Palette::errorPalette();
}

// Colours two palettes can be mixed over: the smaller map count, and never past either array.
int MixCount(const Palette& a, const Palette& b) {
    // Map counts of 3 and 8 give 3 * 16 + 16 = 64 colours: the menu row and three maps.
    const int n = Palette::CalculateColorCount(std::min(a.mapCount, b.mapCount));
    return std::clamp(n, 0,
                      static_cast<int>(std::min(
                          {a.colors.size(), b.colors.size(), static_cast<size_t>(Palette::ColorCount)})));
}

void Pad(std::vector<Color>& colors) {
    // Only grows the array; one that is already longer keeps its extra colours.
    if (colors.size() < static_cast<size_t>(Palette::ColorCount))
        colors.resize(static_cast<size_t>(Palette::ColorCount), Color::clear());
}

std::vector<Color> SampleGradient(const engine::Gradient& gradient) {
    std::vector<Color> out(static_cast<size_t>(Palette::MapResolution));
    // Sixteen samples are taken and the last falls at about 1.0, so both ends of the gradient are
    // included.
    float t = 0.0f;
    for (Color& c : out) {
        c = gradient.Evaluate(t);
        t += kGradientStep;
    }
    return out;
}

engine::Ref<Behaviour2D>& LerpHost() {
    static engine::Ref<Behaviour2D> host;
    return host;
}

engine::RoutineHandle& LerpRoutine() {
    static engine::RoutineHandle handle;
    return handle;
}

// Takes the shared pointers by value so the coroutine keeps both palettes alive while it is
// suspended. Neither may be null; Interpolate replaces missing ones before the call.
engine::Routine InterpolateRoutine(std::shared_ptr<Palette> src, std::shared_ptr<Palette> dst, float duration,
                                   float delay) {
    if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
    WorkBuffers& buffers = Buffers();
    float timer = duration;
    const int n = MixCount(*src, *dst);
    // Computed once, after the delay, so a change to the target's colours during the blend shows
    // only when the final Apply runs.
    if (n > 0) NativeImpl::ColorLerpDelta(buffers.lerpDelta, src->colors, dst->colors, n);
    for (;;) {
        co_await engine::WaitForEndOfFrame{};
        timer -= engine::Time::deltaTime();
        // Finishing through Apply lands on the target's exact colours rather than a computed mix.
        // Leaving here also keeps t below 1 further down.
        if (timer <= 0.0f) {
            Palette::Apply(dst.get());
            co_return;
        }
        // With a duration of 2 s and 0.5 s left, t is 0.75.
        const float t = 1.0f - timer / duration;
        if (n > 0) NativeImpl::ColorLerp(buffers.lerpBuffer, src->colors, buffers.lerpDelta, t, n);
        Palette::ApplyDirectly(buffers.lerpBuffer, Color::Lerp(src->background, dst->background, t));
    }
}

}  // namespace

Palette::Palette(std::vector<Color> colors_, Color background_, int mapCount_)
    : mapCount(mapCount_), colors(std::move(colors_)), background(background_) {
    Pad(colors);
}

Color Palette::GetMapColor(GradationMapIndex mapIndex, int idx) const {
    const int map = static_cast<int>(mapIndex);
    if (map < 0 || map >= MapCount || idx < 0 || idx > MapResolutionRange) return Color::clear();
    // Skips the menu row first: map 2, step 3 is 16 + 32 + 3 = 51. The size check that follows
    // covers palettes whose colour array is short or empty.
    const size_t k = static_cast<size_t>(MapResolution + map * MapResolution + idx);
    return k < colors.size() ? colors[k] : Color::clear();
}

// An offset of 0.5 gives 7.5, cut to step 7; only 1.0 and above reach step 15.
Color Palette::GetUIColor(float mapOffset) const {
    // Truncation towards zero, then the clamp: -0.5 gives step 0.
    int index = static_cast<int>(mapOffset * static_cast<float>(MapResolutionRange));
    index = std::clamp(index, 0, MapResolutionRange);
    return static_cast<size_t>(index) < colors.size() ? colors[static_cast<size_t>(index)] : Color::clear();
}

std::shared_ptr<Palette> Palette::CreatePalette(Color gradientColor0, Color gradientColor1, int mapCount) {
    auto palette = std::make_shared<Palette>();
    palette->colors.assign(static_cast<size_t>(ColorCount), Color::clear());
    const std::vector<Color> g = Utility::CreateGradient(gradientColor0, gradientColor1, MapResolution);
    palette->mapCount = std::clamp(mapCount, 1, MapCount);
    // The bound is inclusive because row 0 is the menu row, which gets the same gradient as the
    // maps. At the limit of 8 maps the last copy ends exactly at colour 144. Rows past mapCount
    // stay transparent black.
    for (int row = 0; row <= palette->mapCount; ++row)
        std::copy(g.begin(), g.end(), palette->colors.begin() + row * MapResolution);
    palette->background = gradientColor0;
    return palette;
}

std::shared_ptr<Palette> Palette::CreatePalette(const PaletteAsset* asset) {
    if (!asset) return CreatePalette(Color::black(), Color::white(), 1);
    auto palette = std::make_shared<Palette>();
    palette->colors.assign(static_cast<size_t>(ColorCount), Color::clear());
    // Loaded assets are already within 1..8; one built in code is held to it here.
    palette->mapCount = std::clamp(asset->mapCount, 1, MapCount);
    // Without a menu gradient, row 0 keeps the transparent black assigned above.
    if (asset->menuGradationMap) {
        const std::vector<Color> row = SampleGradient(*asset->menuGradationMap);
        std::copy(row.begin(), row.end(), palette->colors.begin());
    }
    // The offset of one row leaves the menu gradation untouched and puts the asset's map 0 in row
    // 1.
    WriteColors(*asset, palette->colors, palette->mapCount, MapResolution);
    palette->background = asset->background;
    return palette;
}

// Fills one row of 16 per map, from a gradient where the asset asks for one and from its plain
// colours otherwise. A negative offset writes nothing.
void Palette::WriteColors(const PaletteAsset& asset, std::vector<Color>& buffer, int mapCount,
                          int dstOffset) {
    if (dstOffset < 0) return;
    for (int i = 0; i < mapCount; ++i) {
        const size_t dst = static_cast<size_t>(dstOffset + i * MapResolution);
        // Rows are written whole or not at all, and the first one that doesn't fit ends the loop.
        // With offset 16 and 144 colours, map 7 covers 128 to 143 and still fits.
        if (dst + MapResolution > buffer.size()) return;
        const size_t slot = static_cast<size_t>(i);
        // Both lists are checked for length, so a slot that is flagged but has no gradient falls
        // back to the plain colours.
        if (slot < asset.useGradient.size() && asset.useGradient[slot] && slot < asset.gradients.size()) {
            const std::vector<Color> row = SampleGradient(asset.gradients[slot]);
            std::copy(row.begin(), row.end(), buffer.begin() + static_cast<std::ptrdiff_t>(dst));
            continue;
        }
        for (size_t k = 0; k < static_cast<size_t>(MapResolution); ++k) {
            // The asset's colours have no menu row: map 2, step 3 is read from 35 and, with an
            // offset of 16, written to 51. Missing entries become transparent black.
            const size_t from = slot * MapResolution + k;
            buffer[dst + k] = from < asset.colors.size() ? asset.colors[from] : Color::clear();
        }
    }
}

void Palette::Apply(const Palette* palette) {
    const Palette& p = OrError(palette);
    ApplyDirectly(p.colors, p.background);
}

const std::shared_ptr<engine::Texture2D>& Palette::paletteTexture() {
    std::shared_ptr<engine::Texture2D>& texture = GlobalTexture();
    if (!texture) texture = MakeTexture();
    return texture;
}

void Palette::ApplyDirectly(const std::vector<Color>& colors, Color background) {
    const std::shared_ptr<engine::Texture2D>& texture = paletteTexture();
    // Bound again when something else took the name (a fresh engine in the same process).
    if (engine::Shader::GetGlobalTexture(ColorPaletteID()) != texture)
        engine::Shader::SetGlobalTexture(ColorPaletteID(), texture);
    WriteTexels(*texture, colors);
    texture->Apply(false);
    backgroundColor = background;
}

void Palette::Blend(const Palette* src_, const Palette* dst_, float lerp) {
    const Palette& src = OrError(src_);
    const Palette& dst = OrError(dst_);
    // The ends skip the mix and apply the palette's own full array, not just the colours both
    // palettes share.
    if (lerp <= 0.0f) {
        Apply(&src);
        return;
    }
    if (lerp >= 1.0f) {
        Apply(&dst);
        return;
    }
    WorkBuffers& buffers = Buffers();
    const int n = MixCount(src, dst);
    if (n > 0) {
        NativeImpl::ColorLerpDelta(buffers.blendDelta, src.colors, dst.colors, n);
        NativeImpl::ColorLerp(buffers.blendBuffer, src.colors, buffers.blendDelta, lerp, n);
    }
    ApplyDirectly(buffers.blendBuffer, Color::Lerp(src.background, dst.background, lerp));
}

void Palette::Blend(Palette& palette, const Palette* src_, const Palette* dst_, float lerp) {
    const Palette& src = OrError(src_);
    const Palette& dst = OrError(dst_);
    lerp = std::clamp(lerp, 0.0f, 1.0f);
    WorkBuffers& buffers = Buffers();
    // The mix writes up to 144 colours in place, so the target array must have that room first.
    Pad(palette.colors);
    const int n = MixCount(src, dst);
    if (n > 0) {
        NativeImpl::ColorLerpDelta(buffers.blendDelta, src.colors, dst.colors, n);
        NativeImpl::ColorLerp(palette.colors, src.colors, buffers.blendDelta, lerp, n);
    }
    palette.background = Color::Lerp(src.background, dst.background, lerp);
}

// Takes over the colours and the background; the mapCount of dst stays as it was.
void Palette::Copy(Palette& dst, const Palette* src) {
    const Palette& s = OrError(src);
    NativeImpl::ColorCopy(dst.colors, s.colors);
    dst.background = s.background;
}

void Palette::Interpolate(std::shared_ptr<Palette> src, std::shared_ptr<Palette> dst, float duration,
                          float delay) {
    // The coroutine dereferences both pointers, so missing palettes are replaced before it starts.
    if (!src) src = errorPalette();
    if (!dst) dst = errorPalette();
    engine::Ref<Behaviour2D>& host = LerpHost();
    if (duration <= 0.01f) {
        // Nothing half-way may land on top of this later.
        if (host) host->StopAllRoutines();
        Apply(dst.get());
        return;
    }
    // The host is made on first use, and again whenever the reference no longer holds one.
    if (!host) {
        engine::SceneObject* object = engine::SceneObject::Create("PaletteLerp");
        object->SetHidden(true);
        host = object->AddComponent<Behaviour2D>();
    }
    // Stopping first ensures that two interpolations never share lerpDelta and lerpBuffer.
    host->StopAllRoutines();
    LerpRoutine() = host->StartRoutine(InterpolateRoutine(std::move(src), std::move(dst), duration, delay));
}

bool Palette::IsInterpolating() {
    // The host is tested first, so without one the answer is false whatever the stored handle
    // says.
    return LerpHost() && LerpRoutine().running();
}

std::shared_ptr<engine::Texture2D> Palette::CreatePaletteTexture(const Palette* palette) {
    // Each call makes a new texture that isn't bound to the global name, so later applies don't
    // change it.
    std::shared_ptr<engine::Texture2D> texture = MakeTexture();
    if (palette) WriteTexels(*texture, palette->colors);
    texture->Apply(false);
    return texture;
}

// Built once and handed out by shared pointer, so a change made through it would show wherever a
// missing palette is drawn.
const std::shared_ptr<Palette>& Palette::errorPalette() {
    static const std::shared_ptr<Palette> palette = CreatePalette(Color::black(), Color::white(), 1);
    return palette;
}

}  // namespace Tamsel
