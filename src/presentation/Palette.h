#pragma once
// The colours of a stage: 144 colours (the menu gradation and eight gradation maps of 16) and a
// background. Every stage material reads the one global 16 x 9 texture "_ColorPalette": colour k
// sits at texel (k % 16, k / 16), row 0 (the bottom) being the menu gradation and row m + 1 map m.

#include <memory>
#include <vector>

#include "data/PaletteAsset.h"
#include "engine/core/Math.h"
#include "foundation/MaterialList.h"
#include "foundation/ValidatableClass.h"

namespace engine {
class Texture2D;
}

namespace Tamsel {

class Palette : public TamselNative::ValidatableClass {
public:
    static constexpr int MapCount = 8;
    static constexpr int MapResolution = 16;
    static constexpr int ColorCount = 144;
    static constexpr int MapResolutionRange = 15;
    static constexpr int TextureWidth = MapResolution;
    static constexpr int TextureHeight = MapCount + 1;

    int mapCount = 1;
    std::vector<engine::Color> colors;
    engine::Color background = engine::Color::clear();

    Palette() = default;
    // Colours shorter than 144 are padded with transparent black.
    Palette(std::vector<engine::Color> colors, engine::Color background, int mapCount);

    // Colour idx (0..15) of a map; transparent black outside the maps or the colours.
    engine::Color GetMapColor(GradationMapIndex mapIndex, int idx) const;
    // Colour of the menu row at 0..1 (truncated to a step, clamped).
    engine::Color GetUIColor(float mapOffset) const;

    static int CalculateColorCount(int mapCount) { return mapCount * MapResolution + MapResolution; }

    static std::shared_ptr<Palette> CreatePalette(engine::Color gradientColor0, engine::Color gradientColor1,
                                                  int mapCount);
    // Null asset: black to white with one map.
    static std::shared_ptr<Palette> CreatePalette(const PaletteAsset* asset);
    static std::shared_ptr<Palette> CreatePalette(const std::shared_ptr<PaletteAsset>& asset) {
        return CreatePalette(asset.get());
    }
    static void WriteColors(const PaletteAsset& asset, std::vector<engine::Color>& buffer, int mapCount,
                            int dstOffset);

    // A missing palette is drawn as the error palette.
    static void Apply(const Palette* palette);
    static void Apply(const std::shared_ptr<Palette>& palette) { Apply(palette.get()); }
    static void ApplyDirectly(const std::vector<engine::Color>& colors, engine::Color background);

    static void Blend(const Palette* src, const Palette* dst, float lerp);
    // Writes the mixture into `palette` without applying it; its mapCount stays.
    static void Blend(Palette& palette, const Palette* src, const Palette* dst, float lerp);
    static void Copy(Palette& dst, const Palette* src);

    // A timed blend from src to dst, run on a hidden "PaletteLerp" object of the current scene;
    // a new one abandons the running one where it stands.
    static void Interpolate(std::shared_ptr<Palette> src, std::shared_ptr<Palette> dst, float duration,
                            float delay);
    // True while an interpolation is running or waiting for its delay.
    static bool IsInterpolating();

    // A private texture holding the palette's colours, for a caller's own materials.
    static std::shared_ptr<engine::Texture2D> CreatePaletteTexture(const Palette* palette);

    // The global texture, made on the first apply.
    static const std::shared_ptr<engine::Texture2D>& paletteTexture();
    static const std::shared_ptr<Palette>& errorPalette();
    // The background last applied; the menu background effect writes it too, the camera reads it.
    static inline engine::Color backgroundColor = engine::Color::black();
};

}  // namespace Tamsel
