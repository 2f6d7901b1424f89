#pragma once
// The drawable's size in pixels and its density. The window (or a test) sets them.

namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    // Fraction of the drawable the game renders at (stands in for setting the resolution).
    static float renderScale() { return renderScale_; }
    static void SetRenderScale(float s) { renderScale_ = s > 0.05f ? (s < 1.0f ? s : 1.0f) : 0.05f; }
    static bool sleepAllowed() { return sleepAllowed_; }
    static void SetSleepAllowed(bool allowed) { sleepAllowed_ = allowed; }

    // Engine side.
    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    static void SetDpi(float dpi) { dpi_ = dpi > 0.0f ? dpi : 96.0f; }

private:
    static inline int width_ = 720;
    static inline int height_ = 1280;
    static inline float dpi_ = 96.0f;
    static inline float renderScale_ = 1.0f;
    static inline bool sleepAllowed_ = true;
};

}  // namespace engine
