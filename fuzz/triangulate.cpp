// The native library's triangulation over any point set: every triangle it returns must name
// input points.
#include <cstring>
#include <vector>

#include "native_impl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int32_t constrained = data[0] & 1;
    // Leftover bytes are dropped: 20 bytes of input make 19 / 8 = 2 points.
    const size_t count = (size - 1) / sizeof(NativeVector2);
    std::vector<NativeVector2> points(count);
    // Copied because data + 1 need not be aligned for floats; any bit pattern gets through, NaN
    // and infinity included.
    if (count) std::memcpy(points.data(), data + 1, count * sizeof(NativeVector2));
    NativeBuffer* out = triangulate_points(points.data(), static_cast<int32_t>(count), constrained);
    if (!out) return 0;
    for (int32_t i = 0; i < out->size; ++i) {
        Triangle t;
        // Elements are located by the buffer's own stride, not by sizeof(Triangle).
        std::memcpy(&t, static_cast<const char*>(out->ptr) + static_cast<size_t>(i) * out->stride, sizeof t);
        // With 3 points, only the indices 0, 1 and 2 pass.
        for (int32_t p : {t.p0, t.p1, t.p2})
            if (p < 0 || p >= static_cast<int32_t>(count)) __builtin_trap();
    }
    return 0;
}
