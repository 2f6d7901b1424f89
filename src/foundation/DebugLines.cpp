/*
 * Collects lines in two static lists, one for a single frame and one with expiry times, and hands
 * both out together.
 */
#include "foundation/DebugLines.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"

namespace Tamsel {

void DebugLines::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Clearing both lists keeps old lines from reappearing when collection is switched on again.
    if (!enabled) {
        lines_.clear();
        kept_.clear();
    }
}

void DebugLines::DrawLine(engine::Vector3 from, engine::Vector3 to, engine::Color color) {
    if (!enabled_ || lines_.size() >= MaxLines) return;
    lines_.push_back({from, to, color});
}

void DebugLines::DrawLine(engine::Vector3 from, engine::Vector3 to, engine::Color color, float duration) {
    if (duration <= 0.0f) {
        DrawLine(from, to, color);
        return;
    }
    if (!enabled_ || kept_.size() >= MaxLines) return;
    kept_.push_back({{from, to, color}, engine::Time::timeAsDouble() + duration});
}

std::vector<DebugLines::Line> DebugLines::Take() {
    std::vector<Line> taken = std::exchange(lines_, {});
    const double now = engine::Time::timeAsDouble();
    // Expiry is tested here and not while drawing, so expired entries count towards MaxLines until
    // the next call.
    std::erase_if(kept_, [now](const Kept& k) { return k.until <= now; });
    for (const Kept& k : kept_) taken.push_back(k.line);
    return taken;
}

}  // namespace Tamsel
