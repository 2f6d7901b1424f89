#include <SDL.h>
#include <gtest/gtest.h>

#include "Requires.h"
#include "TestWorld.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"

using engine::Input;

namespace {

// SDL_PushEvent copies the event, so a local one will do. It returns 0 when a filter drops the
// event and a negative number on failure, so only 1 means that it is in the queue.
void Push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

SDL_Event MouseButton(Uint32 type, int x, int y) {
    // Zeroing the whole union keeps fields that are not set here from carrying stray values.
    SDL_Event e{};
    e.type = type;
    // Id 0 is an ordinary mouse, unlike SDL_TOUCH_MOUSEID, which marks mouse events made from
    // touches.
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    // SDL gives mouse positions in window units, with y growing downwards from the top left.
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    return e;
}

}  // namespace

class WindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        window_.Startup();
        TAMSEL_REQUIRE_MACHINE(window_.sdlWindow(), "no offscreen video driver here");
        // Opening a window can queue events of its own. Pumping first brings the pending ones into
        // the queue, so that the flush removes them and a test sees only what it pushes.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // The window goes first, so that what it takes from the queue is there when Input starts its
    // frame.
    void Frame() {
        window_.BeginFrame();
        Input::BeginFrame();
    }

    // Declared before the window, so it is built first and destroyed last.
    testing_support::TestWorld world_;
    engine::Window window_{"input test", 200, 100, true};
};

TEST_F(WindowInput, MouseIsFingerZeroWithTheOriginAtTheBottomLeft) {
    const float h = static_cast<float>(window_.drawableHeight());
    // The drawable may have more pixels than the window has units. With a drawable of 400 x 200
    // both scales are 2, and a click at (30, 10) becomes (60, 200 - 20) = (60, 180).
    const float sx = static_cast<float>(window_.drawableWidth()) / 200.0f;
    const float sy = h / 100.0f;
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 30, 10));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 30 * sx);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, h - 10 * sy) << "a click near the top is high up";
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().y, h - 10 * sy);

    Push(MouseButton(SDL_MOUSEBUTTONUP, 30, 90));
    Frame();
    // A lifted touch is still listed in the frame of its release, at the position of the release
    // and not of the press.
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, h - 90 * sy);
}

TEST_F(WindowInput, DebugKeysTiltAndShake) {
    Push(Key(SDLK_F7));
    Frame();
    // -0.5 is the first value of the tilt cycle, so one key press advances it exactly one place.
    EXPECT_FLOAT_EQ(Input::acceleration().x, -0.5f);
    EXPECT_FALSE(Input::shakeStandInRunning());
    Push(Key(SDLK_F8));
    Frame();
    EXPECT_TRUE(Input::shakeStandInRunning());
}
