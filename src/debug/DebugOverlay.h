#pragma once
// Draws the developer overlay (log panel, value panel, screen texts) with Dear ImGui over
// the frame, through the engine's render device: ImGui's draw lists become vertex streams
// and its font atlas a texture. It draws only while the debug flag is on.

#include <cfloat>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Tamsel {

class DebugOverlay {
public:
    DebugOverlay() = delete;

    // Hooks the drawing after the cameras, once.
    static void Install();
    // One overlay frame for a screen of that size; returns the vertices it handed the device.
    static int Draw(int width, int height);

    // A "<color=...>" text as lines of coloured runs, as the overlay lays it out.
    struct Run {
        std::string text;  // UTF-8
        engine::Color color;
    };
    static std::vector<std::vector<Run>> SplitRuns(const std::string& richText, const engine::Color& base);

    // The four panels, in the order they are drawn.
    enum Panel { kLogShadow, kLogText, kValueShadow, kValueText, kPanels };
    // Where a panel's glyphs went when it was last laid out (screen pixels, y down).
    struct Extent {
        float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
        int vertices = 0;
        int linesLaidOut = 0;  // when its text last changed; the other lines were kept
    };
    static Extent LastPanel(int index);
    // Its vertices as last drawn, valid until the next Draw.
    struct Vertices {
        std::span<const engine::Vector3> positions;
        std::span<const engine::Vector4> uvs;
        std::span<const engine::Color> colors;
    };
    static Vertices LastVertices(int index);

    static void Shutdown();
};

}  // namespace Tamsel
