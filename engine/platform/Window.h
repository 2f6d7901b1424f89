#pragma once
// The platform window with its GLES 3 context (SDL2). Headless runs use SDL's offscreen
// driver, so frames are still drawn and can be captured. Pointer and touch events go to
// Input; losing focus or being minimised pauses the application (not when headless).
// Debug keys stand in for the accelerometer: F7 tilts, F8 shakes for a second.

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Math.h"

struct SDL_Window;

namespace engine {

class Window : public EngineModule {
public:
    Window(std::string title, int width, int height, bool headless);
    ~Window() override;

    static Window* main() { return main_; }
    bool hasContext() const { return context_ != nullptr; }
    bool headless() const { return headless_; }
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    SDL_Window* sdlWindow() const { return window_; }

    // Cleared at the start of rendering while nothing else draws the frame.
    bool autoClear = true;
    Color clearColor{0.12f, 0.16f, 0.14f, 1.0f};

    // Writes the frame as PNG just before it is presented.
    void RequestScreenshot(const std::string& path) { screenshotPath_ = path; }
    // Reads the back buffer (rows bottom first, RGBA).
    bool ReadPixels(std::vector<uint8_t>& rgba) const;
    // Resizes the window at the start of frame `frame` (counted from 1), as a player dragging
    // its border would; test runs use it to change the size during play.
    void ResizeAt(int frame, int width, int height) { resizes_.push_back({frame, width, height}); }

    void Startup() override;
    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;
    void Shutdown() override;

private:
    void UpdateDrawableSize();
    // The frame as PNG (rows top first, opaque); false, with a log line, when it fails.
    bool WriteScreenshot(const std::string& path);
    Vector2 ToPixels(float x, float y) const;

    std::string title_;
    int width_, height_;
    bool headless_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    std::string screenshotPath_;
    struct Resize {
        int frame, width, height;
    };
    std::vector<Resize> resizes_;
    bool paused_ = false;
    static inline Window* main_ = nullptr;
};

// PNG writing, for screenshots (rows top first, RGBA).
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba);

}  // namespace engine
