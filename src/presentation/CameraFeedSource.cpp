#include "presentation/CameraFeedSource.h"

#include <cmath>

namespace Tamsel {

engine::Color GeneratedCameraFeed::Sample(engine::Vector2 uv) const {
    if (!(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f)) return engine::Color::black();
    constexpr float tau = 6.2831853f;
    // Brightness: a lattice of blobs, bright at their centres and dim between them.
    const float blob = 0.5f + 0.5f * std::cos(tau * 3.0f * uv.x) * std::cos(tau * 3.0f * uv.y);
    const float m = 0.25f + 0.75f * blob;
    // Hue turns across the picture.
    const float h = uv.x * 0.7f + uv.y * 0.3f;
    const float r = 0.5f + 0.5f * std::cos(tau * h);
    const float g = 0.5f + 0.5f * std::cos(tau * (h - 1.0f / 3.0f));
    const float b = 0.5f + 0.5f * std::cos(tau * (h - 2.0f / 3.0f));
    return engine::Color(r * m + 0.05f, g * m + 0.05f, b * m + 0.05f, 1.0f);
}

}  // namespace Tamsel
