#pragma once
// Lines that development views draw over the game (spline paths, gizmo circles and the like).
// Nothing is kept unless a debug view switched collection on; the view takes the lines each
// frame. A line given a duration stays for that many seconds of game time.

#include <vector>

#include "engine/core/Math.h"

namespace Tamsel {

class DebugLines {
public:
    struct Line {
        engine::Vector3 from;
        engine::Vector3 to;
        engine::Color color;
    };
    // Lines beyond this many (of one frame, and kept ones) are dropped, so a view that stops
    // taking them cannot grow memory without bound.
    static constexpr size_t MaxLines = 65536;

    DebugLines() = delete;

    static void SetEnabled(bool enabled);
    static bool enabled() { return enabled_; }
    static void DrawLine(engine::Vector3 from, engine::Vector3 to, engine::Color color);
    // Kept until `duration` seconds of game time have passed; 0 or less: this frame only.
    static void DrawLine(engine::Vector3 from, engine::Vector3 to, engine::Color color, float duration);
    // The lines drawn since the last call, and the kept ones still alive.
    static std::vector<Line> Take();

private:
    struct Kept {
        Line line;
        double until;
    };
    static inline bool enabled_ = false;
    static inline std::vector<Line> lines_;
    static inline std::vector<Kept> kept_;
};

}  // namespace Tamsel
