// Looks at what a headless run left behind:
//   tamsel_play_check pollen <screenshot.png> <min-pixels>   the frame shows pollen grains
//   tamsel_play_check record <data-dir>                       the saved record loads back
//   tamsel_play_check pixel <screenshot.png> <x> <y> <RRGGBB> <tolerance>
//                                                             the pixel at x, y (fractions of the
//                                                             width and height, from the top left)
//                                                             is that colour within the tolerance

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/SaveState.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Texture2D.h"

namespace {

// Drifting grains are warm yellow, touched ones pale: bright with little blue against red.
bool IsPollenColour(const engine::Color32& c) {
    return c.r > 180 && c.g > 140 && c.r >= c.b && c.a > 0;
}

int CheckPollen(const std::string& png, int minimum) {
    auto texture = engine::Texture2D::LoadFile(png);
    if (!texture) {
        std::fprintf(stderr, "cannot read %s\n", png.c_str());
        return 1;
    }
    int count = 0;
    for (int y = 0; y < texture->height(); ++y)
        for (int x = 0; x < texture->width(); ++x)
            if (IsPollenColour(texture->GetPixel32(x, y))) ++count;
    std::printf("%d pollen-coloured pixels in %dx%d\n", count, texture->width(), texture->height());
    return count >= minimum ? 0 : 1;
}

int CheckPixel(const std::string& png, float fx, float fy, const std::string& hex, int tolerance) {
    auto texture = engine::Texture2D::LoadFile(png);
    if (!texture) {
        std::fprintf(stderr, "cannot read %s\n", png.c_str());
        return 1;
    }
    if (hex.size() != 6) {
        std::fprintf(stderr, "the colour is six hex digits, not %s\n", hex.c_str());
        return 2;
    }
    const unsigned long rgb = std::strtoul(hex.c_str(), nullptr, 16);
    const int want[3] = {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                         static_cast<int>(rgb & 0xFF)};
    const int x = static_cast<int>(fx * static_cast<float>(texture->width()));
    // Rows are kept bottom first.
    const int y = texture->height() - 1 - static_cast<int>(fy * static_cast<float>(texture->height()));
    const engine::Color32 c = texture->GetPixel32(x, y);
    const int got[3] = {c.r, c.g, c.b};
    std::printf("pixel (%d, %d from the bottom) is %02X%02X%02X, expected %s\n", x, y, c.r, c.g, c.b,
                hex.c_str());
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - want[i]) > tolerance) return 1;
    return 0;
}

int CheckRecord(const std::string& dataDir) {
    engine::PreferenceStore store(dataDir + "/" + engine::PreferenceStore::FileName);
    const std::string text = store.GetString(Tamsel::SaveState::Key);
    if (text.empty()) {
        std::fprintf(stderr, "no saved record under %s\n", Tamsel::SaveState::Key);
        return 1;
    }
    bool unreadable = false;
    std::unique_ptr<Tamsel::SaveState> record = Tamsel::SaveState::FromStoredText(text, &unreadable);
    if (unreadable || !record) {
        std::fprintf(stderr, "the saved record does not read back\n");
        return 1;
    }
    if (!record->info.deviceID || record->info.deviceID->empty()) {
        std::fprintf(stderr, "the saved record carries no device stamp\n");
        return 1;
    }
    std::printf("saved record of %zu characters reads back (device %s)\n", text.size(),
                record->info.deviceID->c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "pollen" && argc == 4) return CheckPollen(argv[2], std::atoi(argv[3]));
    if (what == "record" && argc == 3) return CheckRecord(argv[2]);
    if (what == "pixel" && argc == 7)
        return CheckPixel(argv[2], std::strtof(argv[3], nullptr), std::strtof(argv[4], nullptr), argv[5],
                          std::atoi(argv[6]));
    std::fprintf(stderr,
                 "usage: tamsel_play_check pollen <png> <min-pixels> | record <data-dir> | "
                 "pixel <png> <x> <y> <RRGGBB> <tolerance>\n");
    return 2;
}
