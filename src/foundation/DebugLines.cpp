#include "foundation/DebugLines.h"

#include <utility>

namespace Tamsel {

void DebugLines::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) lines_.clear();
}

void DebugLines::DrawLine(engine::Vector3 from, engine::Vector3 to, engine::Color color) {
    if (!enabled_ || lines_.size() >= MaxLines) return;
    lines_.push_back({from, to, color});
}

std::vector<DebugLines::Line> DebugLines::Take() {
    return std::exchange(lines_, {});
}

}  // namespace Tamsel
