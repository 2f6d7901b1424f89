#pragma once
// Lines that development views draw over the game (spline paths and the like). Nothing is
// kept unless a debug view switched collection on; the view takes the lines each frame.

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
    // Lines beyond this many since the last Take are dropped, so a view that stops taking
    // them cannot grow memory without bound.
    static constexpr size_t MaxLines = 65536;

    DebugLines() = delete;

    static void SetEnabled(bool enabled);
    static bool enabled() { return enabled_; }
    static void DrawLine(engine::Vector3 from, engine::Vector3 to, engine::Color color);
    // The lines drawn since the last call, handed over to the caller.
    static std::vector<Line> Take();

private:
    static inline bool enabled_ = false;
    static inline std::vector<Line> lines_;
};

}  // namespace Tamsel
