#pragma once
// Packs rectangles of whole pixels into one bin, for texture atlases. The bin grows in
// powers of two (width first) up to a limit; placement is a skyline, bottom-left first, with
// the tallest rectangles placed first. Positions are the lower-left corners, y up.

#include <optional>
#include <span>
#include <vector>

namespace engine {

struct PackedRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PackedRect&) const = default;
};

struct RectanglePacking {
    int width = 0, height = 0;      // the bin's size
    std::vector<PackedRect> rects;  // one per input size, in input order
};

class RectanglePacker {
public:
    struct Size {
        int width = 0, height = 0;
    };

    // `padding` empty pixels are kept between rectangles (not at the bin's edges).
    // Nothing when a size is not positive, or when the sizes do not fit a square of `maxSize`.
    static std::optional<RectanglePacking> Pack(std::span<const Size> sizes, int padding, int maxSize);

    // Places the rectangles into a bin of exactly this size; false when they do not all fit.
    static bool PackInto(std::span<const Size> sizes, int padding, int binWidth, int binHeight,
                         std::vector<PackedRect>& out);
};

}  // namespace engine
