/*
 * Owns the SDL window and its OpenGL ES context and runs the platform side of each frame. Startup
 * creates both and publishes the window as main_; then BeginFrame applies planned resizes and
 * turns SDL events into Input and Application calls, Render clears the buffer, and EndFrame takes
 * any screenshots and swaps. Sizes and pointer positions are in drawable pixels with y upwards,
 * and UpdateDrawableSize keeps Screen in step with them. Shutdown releases everything and also
 * runs from the destructor.
 */
#include "engine/platform/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
// Keeps the GL driver's libraries loaded until the process ends, so that tools reading the
// process at exit (the leak checker of the sanitizer builds) can still name their frames.
void PinGlDriver() {
    // Names are collected first and the libraries opened only after the walk, so dlopen is not
    // called from inside the loader's iteration. The main program has an empty name and is
    // skipped.
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &loaded);
    for (const std::string& path : loaded) {
        bool driver = path.find("/dri/") != std::string::npos || path.find("mesa") != std::string::npos ||
                      path.find("LLVM") != std::string::npos || path.find("glapi") != std::string::npos ||
                      path.find("gallium") != std::string::npos;
        if (!driver) continue;
        // NOLOAD gives a handle only for a library already loaded, and NODELETE marks it as never
        // to be unloaded; the mark outlasts the dlclose, which merely returns the extra reference.
        if (void* h = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(h);
    }
}
}  // namespace

Window::Window(std::string title, int width, int height, bool headless)
    : title_(std::move(title)), width_(width), height_(height), headless_(headless) {}

Window::~Window() {
    Shutdown();
}

void Window::Startup() {
    // A second call with a window in place does nothing.
    if (window_) return;
    if (headless_) {
        // The last argument 0 keeps a driver already chosen in the environment. Both must be set
        // before SDL starts the subsystem that reads them.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("SDL video could not start: {}", SDL_GetError());
        return;
    }
    // SDL reads these attributes when it creates the window and context, so they have to come
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (headless_)
        flags |= SDL_WINDOW_HIDDEN;
    else
        flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                               height_, flags);
    if (!window_) {
        Log::Error("The window could not be created: {}", SDL_GetError());
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Error("No OpenGL ES 3.0 context: {}", SDL_GetError());
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Must follow the context's creation, as the driver's libraries have been loaded by then.
    PinGlDriver();
    // Needs a current context. A headless run does not wait for the display's refresh; a visible
    // one swaps in step with it.
    SDL_GL_SetSwapInterval(headless_ ? 0 : 1);
    // Set only once the context exists, so a failed start never publishes this window as the main
    // one.
    main_ = this;
    UpdateDrawableSize();
    float ddpi = 0.0f;
    // Without a usable answer Screen keeps the DPI it had.
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) Screen::SetDpi(ddpi);
    Log::Info("Window {}x{} ({}), GL: {}", drawableWidth_, drawableHeight_,
              headless_ ? "headless" : "visible", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

void Window::UpdateDrawableSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    // Falls back to the window's size in points when SDL gives no drawable size.
    if (drawableWidth_ <= 0 || drawableHeight_ <= 0)
        SDL_GetWindowSize(window_, &drawableWidth_, &drawableHeight_);
    Screen::SetSize(drawableWidth_, drawableHeight_);
}

// With an 800x600 window and a 1600x1200 drawable both scales are 2, so the point (100, 50)
// becomes (200, 1100).
Vector2 Window::ToPixels(float x, float y) const {
    // SDL's y grows downwards in window points; ours grows upwards in drawable pixels.
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    float sx = static_cast<float>(drawableWidth_) / static_cast<float>(w > 0 ? w : 1);
    float sy = static_cast<float>(drawableHeight_) / static_cast<float>(h > 0 ? h : 1);
    return {x * sx, static_cast<float>(drawableHeight_) - y * sy};
}

void Window::BeginFrame() {
    if (!window_) return;
    for (const Resize& r : resizes_) {
        // A resize applies only in the frame whose number it names; one for a frame already past
        // is never applied.
        if (r.frame != Time::frameCount()) continue;
        SDL_SetWindowSize(window_, r.width, r.height);
        // Called directly so that this frame's events are already converted with the new size.
        UpdateDrawableSize();
        Log::Info("Window resized to {}x{}", drawableWidth_, drawableHeight_);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                if (Application* app = Application::current()) app->Quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report a touch as a mouse event; those are dropped here, because
                // the finger events below deliver the same touch. The mouse is always pointer 0.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Input::PointerDown(
                        0, ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                // Movement counts only while the left button is held, so hovering sends nothing.
                if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                    Input::PointerMove(
                        0, ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Input::PointerUp(
                        0, ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Touch coordinates are fractions of the window, y down.
                Vector2 p(e.tfinger.x * drawableWidth_, (1.0f - e.tfinger.y) * drawableHeight_);
                // SDL's finger id has 64 bits; the mask keeps the low 31, so the int is never
                // negative and stays the same from down to up.
                int id = static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF);
                if (e.type == SDL_FINGERDOWN)
                    Input::PointerDown(id, p);
                else if (e.type == SDL_FINGERMOTION)
                    Input::PointerMove(id, p);
                else
                    Input::PointerUp(id, p);
                break;
            }
            case SDL_KEYDOWN:
                // Desktop stand-ins for moving the device: F7 tilts, F8 shakes.
                if (!e.key.repeat && e.key.keysym.sym == SDLK_F7) Input::CycleTiltStandIn();
                if (!e.key.repeat && e.key.keysym.sym == SDLK_F8) Input::StartShakeStandIn(1.0f);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateDrawableSize();
                // Focus changes of a hidden headless window must not pause the run.
                if (!headless_) {
                    bool lost = e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                e.window.event == SDL_WINDOWEVENT_MINIMIZED;
                    bool back = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                e.window.event == SDL_WINDOWEVENT_RESTORED;
                    // Losing the focus and being minimized often come together; paused_ lets only
                    // the first send a pause, and the first sign of return send the matching
                    // resume.
                    if (lost && !paused_) {
                        paused_ = true;
                        Application::SendApplicationPause(true);
                    } else if (back && paused_) {
                        paused_ = false;
                        Application::SendApplicationPause(false);
                    }
                }
                break;
            default:
                break;
        }
    }
}

void Window::Render() {
    // With autoClear off the previous contents and the viewport are left to whoever draws.
    if (!context_ || !autoClear) return;
    glViewport(0, 0, drawableWidth_, drawableHeight_);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Reads the default framebuffer as RGBA, four bytes a pixel, bottom row first; 800x600 gives
// 1,920,000 bytes. It binds framebuffer 0 and leaves it bound. Call it before the swap, after
// which the back buffer's contents are undefined.
bool Window::ReadPixels(std::vector<uint8_t>& rgba) const {
    if (!context_) return false;
    rgba.resize(static_cast<size_t>(drawableWidth_) * drawableHeight_ * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawableWidth_, drawableHeight_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

bool Window::WriteScreenshot(const std::string& path) {
    std::vector<uint8_t> pixels;
    if (!ReadPixels(pixels)) {
        Log::Error("The frame could not be read back for the screenshot");
        return false;
    }
    // GL rows run bottom up; PNG rows top down.
    std::vector<uint8_t> flipped(pixels.size());
    size_t row = static_cast<size_t>(drawableWidth_) * 4;
    // At height 600, output row 0 takes source row 599 and output row 599 takes source row 0.
    for (int y = 0; y < drawableHeight_; ++y)
        std::copy_n(&pixels[static_cast<size_t>(drawableHeight_ - 1 - y) * row], row, &flipped[y * row]);
    // The window shows colour only; the buffer's alpha is what blending left behind, and kept
    // in the file it would make undrawn parts see-through in a viewer.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (!WritePng(path, drawableWidth_, drawableHeight_, flipped.data())) return false;
    Log::Info("Screenshot written to {}", path);
    return true;
}

// Pictures are taken after the frame is drawn and before the swap, while the back buffer still
// holds it.
void Window::EndFrame() {
    if (!context_) return;
    Application* app = Application::current();
    // The run's own pictures: a run that asked for one and did not get it fails.
    if (app) {
        for (const auto& [frame, path] : app->config().screenshotsAt)
            if (frame == Time::frameCount() && !WriteScreenshot(path)) app->Quit(1);
        if (app->isLastFrame() && !app->config().screenshot.empty() &&
            !WriteScreenshot(app->config().screenshot))
            app->Quit(1);
    }
    // A picture requested while running is tried once: the path is cleared whether or not the
    // write worked, and a failure is only logged, without ending the run.
    if (!screenshotPath_.empty()) {
        WriteScreenshot(screenshotPath_);
        screenshotPath_.clear();
    }
    SDL_GL_SwapWindow(window_);
}

// The context goes before the window it was made for, and the video subsystem last. The pointers
// are then cleared, so the destructor's call after an explicit Shutdown does nothing more.
void Window::Shutdown() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    context_ = nullptr;
    window_ = nullptr;
    // Another window that has since become the main one is left in place.
    if (main_ == this) main_ = nullptr;
}

// Expects tightly packed RGBA rows, top row first: the stride is width * 4 bytes, and rgba must
// hold height such rows.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4)) {
        Log::Error("Could not write {}", path);
        return false;
    }
    return true;
}

}  // namespace engine
