/*
 * Computes a moving test picture from the frame number alone. Whatever depends on just the column
 * or the row is worked out once, and the inner loop combines the two and looks the colour up in a
 * table built on the first call.
 */
#include "engine/media/CameraPattern.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kTau = 6.2831853f;
constexpr int kHueSteps = 1024;

// One turn of the colour wheel, as bytes before the brightness is applied.
struct HueTable {
    std::array<std::array<float, 3>, kHueSteps> rgb;
    HueTable() {
        for (int i = 0; i < kHueSteps; ++i) {
            const float h = static_cast<float>(i) / kHueSteps;
            rgb[static_cast<size_t>(i)] = {0.5f + 0.5f * std::cos(kTau * h),
                                           0.5f + 0.5f * std::cos(kTau * (h - 1.0f / 3.0f)),
                                           0.5f + 0.5f * std::cos(kTau * (h - 2.0f / 3.0f))};
        }
    }
};

}  // namespace

void CameraPattern::Draw(int frame, std::vector<uint8_t>& rgba) {
    static const HueTable hues;
    rgba.resize(static_cast<size_t>(Width) * Height * 4);
    // The square of the picture's height spans 0..1 vertically; x runs past it on both sides.
    const float drift = static_cast<float>(frame % 400) / 400.0f;
    std::array<float, Width> columnWave, columnHue;
    for (int x = 0; x < Width; ++x) {
        // Centres the square: with 80 columns on each side, u runs from about -0.17 to 1.17.
        const float u = (static_cast<float>(x) + 0.5f - (Width - Height) * 0.5f) / Height;
        // Equals cos(kTau * (3u + drift)), so drift going from 0 to 1 moves the wave one whole
        // period and the wrap at frame 400 shows no jump.
        columnWave[static_cast<size_t>(x)] = std::cos(kTau * 3.0f * (u + drift / 3.0f));
        columnHue[static_cast<size_t>(x)] = u * 0.7f;
    }
    for (int y = 0; y < Height; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / Height;
        const float rowWave = std::cos(kTau * 3.0f * v);
        const float rowHue = v * 0.3f + drift;
        uint8_t* row = rgba.data() + static_cast<size_t>(y) * Width * 4;
        for (int x = 0; x < Width; ++x) {
            const float blob = 0.5f + 0.5f * columnWave[static_cast<size_t>(x)] * rowWave;
            const float m = 0.25f + 0.75f * blob;
            float h = columnHue[static_cast<size_t>(x)] + rowHue;
            h -= std::floor(h);
            // The mask turns index 1024, reached if rounding leaves h at 1.0, into 0; it needs
            // kHueSteps to be a power of two.
            const auto& c = hues.rgb[static_cast<size_t>(static_cast<int>(h * kHueSteps) & (kHueSteps - 1))];
            uint8_t* p = row + static_cast<size_t>(x) * 4;
            // The 0.05 floor keeps channels between about 12 and 255, so the cast stays in range.
            p[0] = static_cast<uint8_t>((c[0] * m * 0.95f + 0.05f) * 255.0f);
            p[1] = static_cast<uint8_t>((c[1] * m * 0.95f + 0.05f) * 255.0f);
            p[2] = static_cast<uint8_t>((c[2] * m * 0.95f + 0.05f) * 255.0f);
            p[3] = 255;
        }
    }
}

}  // namespace engine
