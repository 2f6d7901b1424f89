#include "engine/render/RectanglePacker.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace engine {

namespace {

// The skyline: segments of the top edge of what is placed, left to right, covering the bin.
struct Segment {
    int x, y, width;
};

// The lowest y a rectangle of this width can sit at from segment i on, or -1 past the edge.
int FitAt(const std::vector<Segment>& line, size_t i, int width, int binWidth) {
    if (line[i].x + width > binWidth) return -1;
    int y = 0;
    int left = width;
    for (size_t j = i; left > 0; ++j) {
        if (j >= line.size()) return -1;
        y = std::max(y, line[j].y);
        left -= line[j].width;
    }
    return y;
}

void Place(std::vector<Segment>& line, size_t i, int x, int top, int width) {
    line.insert(line.begin() + static_cast<std::ptrdiff_t>(i), Segment{x, top, width});
    const int right = x + width;
    for (size_t j = i + 1; j < line.size();) {
        Segment& s = line[j];
        if (s.x >= right) break;
        const int cut = right - s.x;
        if (cut >= s.width) {
            line.erase(line.begin() + static_cast<std::ptrdiff_t>(j));
            continue;
        }
        s.x += cut;
        s.width -= cut;
        break;
    }
    // Neighbours at one height become one segment.
    for (size_t j = 0; j + 1 < line.size();) {
        if (line[j].y == line[j + 1].y) {
            line[j].width += line[j + 1].width;
            line.erase(line.begin() + static_cast<std::ptrdiff_t>(j + 1));
        } else {
            ++j;
        }
    }
}

}  // namespace

bool RectanglePacker::PackInto(std::span<const Size> sizes, int padding, int binWidth, int binHeight,
                               std::vector<PackedRect>& out) {
    out.assign(sizes.size(), PackedRect{});
    if (binWidth <= 0 || binHeight <= 0) return sizes.empty();
    padding = std::max(padding, 0);
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });

    // Each rectangle claims its padding on the right and at the top; the bin is padded by as
    // much so that the last column and row need none.
    const int paddedWidth = binWidth + padding, paddedHeight = binHeight + padding;
    std::vector<Segment> line{{0, 0, paddedWidth}};
    for (size_t k : order) {
        const Size s = sizes[k];
        if (s.width <= 0 || s.height <= 0) return false;
        const int w = s.width + padding, h = s.height + padding;
        int bestY = INT32_MAX, bestX = 0;
        size_t bestIndex = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            const int y = FitAt(line, i, w, paddedWidth);
            if (y < 0 || y + h > paddedHeight) continue;
            if (y < bestY || (y == bestY && line[i].x < bestX)) {
                bestY = y;
                bestX = line[i].x;
                bestIndex = i;
            }
        }
        if (bestY == INT32_MAX) return false;
        out[k] = {bestX, bestY, s.width, s.height};
        Place(line, bestIndex, bestX, bestY + h, w);
    }
    return true;
}

std::optional<RectanglePacking> RectanglePacker::Pack(std::span<const Size> sizes, int padding, int maxSize) {
    int64_t area = 0;
    int widest = 1, tallest = 1;
    for (const Size& s : sizes) {
        if (s.width <= 0 || s.height <= 0) return std::nullopt;
        area += static_cast<int64_t>(s.width + padding) * (s.height + padding);
        widest = std::max(widest, s.width);
        tallest = std::max(tallest, s.height);
    }
    if (widest > maxSize || tallest > maxSize) return std::nullopt;
    int w = 1, h = 1;
    while (w < widest) w *= 2;
    while (h < tallest) h *= 2;
    RectanglePacking result;
    for (;;) {
        if (static_cast<int64_t>(w + padding) * (h + padding) >= area &&
            PackInto(sizes, padding, w, h, result.rects)) {
            result.width = w;
            result.height = h;
            return result;
        }
        // Grow the shorter side (width first on a square) so the bin stays near square.
        if (w <= h && w * 2 <= maxSize)
            w *= 2;
        else if (h * 2 <= maxSize)
            h *= 2;
        else if (w * 2 <= maxSize)
            w *= 2;
        else
            return std::nullopt;
    }
}

}  // namespace engine
