#pragma once
// Touches, the primary pointer and the accelerometer, as the frame sees them.
// Positions are pixels with the origin at the bottom left. On the desktop the mouse is
// finger 0. Sources (the window, a scripted timeline, tests) feed pointer events between
// frames; BeginFrame turns them into the frame's touch list.

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;
    Vector2 deltaPosition;
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static int touchCount() { return static_cast<int>(touches_.size()); }
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches() { return touches_; }

    // The primary pointer: finger 0 (the mouse on the desktop).
    static Vector3 mousePosition() { return mousePosition_; }
    static bool GetMouseButton(int button) { return button == 0 && pointerHeld_; }
    static bool GetMouseButtonDown(int button) { return button == 0 && pointerDown_; }
    static bool GetMouseButtonUp(int button) { return button == 0 && pointerUp_; }

    // Device acceleration in g; the desktop reads zero unless a value is injected.
    static Vector3 acceleration() { return acceleration_; }
    static void SetAcceleration(const Vector3& a) { acceleration_ = a; }

    // Whether a finger is over a UI element; the UI layer installs the answer.
    static bool IsPointerOverUI(int fingerId) { return pointerOverUI_ ? pointerOverUI_(fingerId) : false; }
    static void SetPointerOverUITest(std::function<bool(int)> test) { pointerOverUI_ = std::move(test); }

    // Feeding, between frames.
    static void PointerDown(int fingerId, Vector2 position);
    static void PointerMove(int fingerId, Vector2 position);
    static void PointerUp(int fingerId, Vector2 position);
    static void CancelAll();

    // Engine side.
    static void BeginFrame();
    static void Reset();

private:
    struct Event {
        int finger;
        int kind;  // 0 down, 1 move, 2 up, 3 cancel
        Vector2 position;
    };
    struct Finger {
        int id;
        Vector2 position;
        Vector2 lastPosition;
        float lastEventTime;
        bool ended;
        bool began;  // began in the current frame
        TouchPhase phase;
    };
    static inline std::vector<Event> queue_;
    static inline std::vector<Finger> fingers_;
    static inline std::vector<Touch> touches_;
    static inline Vector3 mousePosition_;
    static inline bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
    static inline Vector3 acceleration_;
    static inline std::function<bool(int)> pointerOverUI_;
};

}  // namespace engine
