/*
 * Blends colour arrays in two stages: ColorLerpDelta stores the difference between two arrays, and
 * ColorLerp adds a fraction of it to the source. Both check every array before the first write.
 */
#include "foundation/native/NativeImpl.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "foundation/native/NativeEntryPoints.h"

namespace TamselNative {

namespace {

void CheckColorArrays(int length, std::initializer_list<const std::vector<engine::Color>*> arrays) {
    for (const std::vector<engine::Color>* a : arrays) {
        // A negative length counts as 0, so the cast cannot turn it into a huge size. An empty
        // array raises the error even for length 0.
        if (a->empty() || static_cast<size_t>(std::max(length, 0)) > a->size()) {
            throw engine::IndexOutOfRangeException();
        }
    }
}

}  // namespace

void NativeImpl::Abort() {
    Native::native_abort();
}

void NativeImpl::ColorLerpDelta(std::vector<engine::Color>& buffer, const std::vector<engine::Color>& src,
                                const std::vector<engine::Color>& dst, int length) {
    CheckColorArrays(length, {&buffer, &src, &dst});
    for (int i = 0; i < length; ++i) {
        const engine::Color& s = src[static_cast<size_t>(i)];
        const engine::Color& d = dst[static_cast<size_t>(i)];
        // Differences are not clamped: red going from 0.75 to 0.25 stores -0.5, and ColorLerp at
        // 0.5 then yields 0.5.
        buffer[static_cast<size_t>(i)] = {d.r - s.r, d.g - s.g, d.b - s.b, d.a - s.a};
    }
}

void NativeImpl::ColorLerp(std::vector<engine::Color>& buffer, const std::vector<engine::Color>& src,
                           const std::vector<engine::Color>& delta, float lerp, int length) {
    CheckColorArrays(length, {&buffer, &src, &delta});
    for (int i = 0; i < length; ++i) {
        const engine::Color& s = src[static_cast<size_t>(i)];
        const engine::Color& d = delta[static_cast<size_t>(i)];
        buffer[static_cast<size_t>(i)] = {s.r + d.r * lerp, s.g + d.g * lerp, s.b + d.b * lerp,
                                          s.a + d.a * lerp};
    }
}

void NativeImpl::ColorCopy(std::vector<engine::Color>& dst, const std::vector<engine::Color>& src) {
    if (src.empty()) return;
    // References and iterators into dst end here when it is replaced, so dst.begin() is taken
    // afterwards.
    if (dst.size() < src.size()) dst = std::vector<engine::Color>(src.size());
    std::copy(src.begin(), src.end(), dst.begin());
}

}  // namespace TamselNative
