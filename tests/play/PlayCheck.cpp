// Looks at what a headless run left behind:
//   tamsel_play_check pollen <screenshot.png> <min-pixels>   the frame shows pollen grains
//   tamsel_play_check record <data-dir>                       the saved record loads back
//   tamsel_play_check colour <screenshot.png> <RRGGBB> <tolerance> <min-pixels>
//   tamsel_play_check colours <screenshot.png> <min-colours>     the frame is not flat
//                                                             the frame shows that colour
//   tamsel_play_check near <screenshot.png> <RRGGBB> <tolerance> <RRGGBB> <tolerance> <inner> <outer>
//   <min-pixels>
//                     the first colour (the creature's body) is on screen, and the second one
//                     lies between the two radii (pixels) around where the first one is

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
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

int CheckColour(const std::string& png, const std::string& hex, int tolerance, int minimum) {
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
    int count = 0;
    for (int y = 0; y < texture->height(); ++y)
        for (int x = 0; x < texture->width(); ++x) {
            const engine::Color32 c = texture->GetPixel32(x, y);
            if (std::abs(c.r - want[0]) <= tolerance && std::abs(c.g - want[1]) <= tolerance &&
                std::abs(c.b - want[2]) <= tolerance)
                ++count;
        }
    std::printf("%d pixels of %s in %dx%d\n", count, hex.c_str(), texture->width(), texture->height());
    return count >= minimum ? 0 : 1;
}

// The pixel at (x, y), counted from the image's top left as it is viewed, is the colour.
int CheckPixel(const std::string& png, int x, int y, const std::string& hex, int tolerance) {
    auto texture = engine::Texture2D::LoadFile(png);
    if (!texture) {
        std::fprintf(stderr, "cannot read %s\n", png.c_str());
        return 1;
    }
    if (hex.size() != 6 || x < 0 || y < 0 || x >= texture->width() || y >= texture->height()) {
        std::fprintf(stderr, "pixel (%d, %d) of colour %s is not a pixel of a %dx%d image\n", x, y,
                     hex.c_str(), texture->width(), texture->height());
        return 2;
    }
    const unsigned long rgb = std::strtoul(hex.c_str(), nullptr, 16);
    const engine::Color32 c = texture->GetPixel32(x, texture->height() - 1 - y);
    const bool same = std::abs(c.r - static_cast<int>((rgb >> 16) & 0xFF)) <= tolerance &&
                      std::abs(c.g - static_cast<int>((rgb >> 8) & 0xFF)) <= tolerance &&
                      std::abs(c.b - static_cast<int>(rgb & 0xFF)) <= tolerance;
    std::printf("pixel (%d, %d) is %02X%02X%02X, expected %s\n", x, y, c.r, c.g, c.b, hex.c_str());
    return same ? 0 : 1;
}

bool ParseHex(const std::string& hex, int out[3]) {
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    const unsigned long rgb = std::strtoul(hex.c_str(), nullptr, 16);
    out[0] = static_cast<int>((rgb >> 16) & 0xFF);
    out[1] = static_cast<int>((rgb >> 8) & 0xFF);
    out[2] = static_cast<int>(rgb & 0xFF);
    return true;
}

bool Matches(const engine::Color32& c, const int want[3], int tolerance) {
    return std::abs(c.r - want[0]) <= tolerance && std::abs(c.g - want[1]) <= tolerance &&
           std::abs(c.b - want[2]) <= tolerance;
}

// Finds the first colour's pixels (at least 20, the creature's body), takes their centre as the
// creature's place on screen, and counts the second colour's pixels between `inner` and `radius`
// pixels from it (an inner radius leaves the creature's own edges out).
int CheckNear(const std::string& png, const std::string& anchorHex, int anchorTolerance,
              const std::string& otherHex, int otherTolerance, int inner, int radius, int minimum) {
    auto texture = engine::Texture2D::LoadFile(png);
    if (!texture) {
        std::fprintf(stderr, "cannot read %s\n", png.c_str());
        return 1;
    }
    int anchor[3];
    int other[3];
    if (!ParseHex(anchorHex, anchor) || !ParseHex(otherHex, other)) {
        std::fprintf(stderr, "colours are six hex digits, not %s and %s\n", anchorHex.c_str(),
                     otherHex.c_str());
        return 2;
    }
    long sumX = 0;
    long sumY = 0;
    int found = 0;
    for (int y = 0; y < texture->height(); ++y)
        for (int x = 0; x < texture->width(); ++x)
            if (Matches(texture->GetPixel32(x, y), anchor, anchorTolerance)) {
                sumX += x;
                sumY += y;
                ++found;
            }
    if (found < 20) {
        std::printf("only %d pixels of %s: the creature is not on screen\n", found, anchorHex.c_str());
        return 1;
    }
    const int cx = static_cast<int>(sumX / found);
    const int cy = static_cast<int>(sumY / found);
    int count = 0;
    for (int y = std::max(0, cy - radius); y <= std::min(texture->height() - 1, cy + radius); ++y)
        for (int x = std::max(0, cx - radius); x <= std::min(texture->width() - 1, cx + radius); ++x)
            if (const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                d >= inner * inner && d <= radius * radius &&
                Matches(texture->GetPixel32(x, y), other, otherTolerance))
                ++count;
    std::printf("%d pixels of %s around %d pixels of %s at (%d, %d) from the top left\n", count,
                otherHex.c_str(), found, anchorHex.c_str(), cx, texture->height() - 1 - cy);
    return count >= minimum ? 0 : 1;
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

// Counts the distinct colours of a screenshot (each channel quantised to 32 levels, so
// smooth edges do not count as many colours); a blank or flat frame has very few.
int CheckColourCount(const std::string& png, int minColours) {
    auto texture = engine::Texture2D::LoadFile(png);
    if (!texture) {
        std::fprintf(stderr, "cannot read %s\n", png.c_str());
        return 1;
    }
    std::set<uint32_t> seen;
    for (int y = 0; y < texture->height(); ++y)
        for (int x = 0; x < texture->width(); ++x) {
            const engine::Color32 c = texture->GetPixel32(x, y);
            seen.insert((uint32_t(c.r >> 3) << 10) | (uint32_t(c.g >> 3) << 5) | uint32_t(c.b >> 3));
        }
    std::printf("%zu colours in %dx%d\n", seen.size(), texture->width(), texture->height());
    return static_cast<int>(seen.size()) >= minColours ? 0 : 1;
}

// Writes the saved record to `outFile` without the per-install parts (device stamp and name),
// so records of two data folders can be compared.
int WriteRecord(const std::string& dataDir, const std::string& outFile) {
    engine::PreferenceStore store(dataDir + "/" + engine::PreferenceStore::FileName);
    std::unique_ptr<Tamsel::SaveState> record =
        Tamsel::SaveState::FromStoredText(store.GetString(Tamsel::SaveState::Key));
    if (!record) {
        std::fprintf(stderr, "no readable saved record under %s\n", dataDir.c_str());
        return 1;
    }
    record->info.deviceID.reset();
    record->info.deviceName.reset();
    std::FILE* f = std::fopen(outFile.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", outFile.c_str());
        return 1;
    }
    const std::string text = Tamsel::SaveState::ToStoredText(*record);
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "pollen" && argc == 4) return CheckPollen(argv[2], std::atoi(argv[3]));
    if (what == "record" && argc == 3) return CheckRecord(argv[2]);
    if (what == "colours" && argc == 4) return CheckColourCount(argv[2], std::atoi(argv[3]));
    if (what == "record-text" && argc == 4) return WriteRecord(argv[2], argv[3]);
    if (what == "pixel" && argc == 7)
        return CheckPixel(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argv[5], std::atoi(argv[6]));
    if (what == "near" && argc == 10)
        return CheckNear(argv[2], argv[3], std::atoi(argv[4]), argv[5], std::atoi(argv[6]),
                         std::atoi(argv[7]), std::atoi(argv[8]), std::atoi(argv[9]));
    if (what == "colour" && argc == 6)
        return CheckColour(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
    std::fprintf(
        stderr,
        "usage: tamsel_play_check pollen <png> <min-pixels> | record <data-dir> | "
        "record-text <data-dir> <out-file> | "
        "colour <png> <RRGGBB> <tolerance> <min-pixels> | pixel <png> <x> <y> <RRGGBB> <tolerance> | "
        "near <png> <RRGGBB> <tolerance> <RRGGBB> <tolerance> <inner> <outer> <min-pixels>\n");
    return 2;
}
