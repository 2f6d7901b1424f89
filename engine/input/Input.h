#pragma once
// Touches, the primary pointer and the accelerometer, as the frame sees them.
// Positions are pixels with the origin at the bottom left. On the desktop the mouse is
// finger 0. Sources (the window, a scripted timeline, tests) feed pointer events between
// frames; BeginFrame turns them into the frame's touch list.
// A touch's tapCount counts quick taps in one spot: a touch that begins within
// multiTapTime of the previous touch's beginning and within multiTapDistance (a fraction
// of the larger screen side) of it continues that series.
// Collider taps: the collider under a touch where it begins (a point query at the touch's
// world position, through hooks the physics and render modules install) hears
// OnPointerDown; when the touch ends its object hears OnPointerUp, told whether the touch
// ended over that same collider.
// The desktop has no accelerometer: it reads the injected value (zero unless set), plus an
// alternating shake while StartShakeStandIn runs; the window's debug keys drive both.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Component;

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
    static void SetAcceleration(const Vector3& a) {
        injectedAcceleration_ = a;
        acceleration_ = a + shakeOffset_;
    }

    // Desktop stand-ins for moving the device.
    // Steps the injected tilt through level, left (-0.5 g on x), right (+0.5 g on x), level.
    static void CycleTiltStandIn();
    // Adds a shake along x (+-shakeStandInLevel g, the sign flipping every
    // shakeStandInPeriod seconds of real time) for `seconds`.
    static void StartShakeStandIn(float seconds = 1.0f);
    static bool shakeStandInRunning() { return shakeRemaining_ > 0.0f; }
    static inline float shakeStandInLevel = 2.5f;
    static inline float shakeStandInPeriod = 0.1f;

    // Whether a finger is over a UI element; the UI layer installs the answer (no until then).
    static bool IsPointerOverUI(int fingerId) { return pointerOverUI_ ? pointerOverUI_(fingerId) : false; }
    // The same for the primary pointer.
    static bool IsPointerOverUI() { return IsPointerOverUI(0); }
    static void SetPointerOverUITest(std::function<bool(int)> test) { pointerOverUI_ = std::move(test); }

    // Collider taps. The world point under a screen point (the main camera's; none without
    // one) and the collider at a world point (none when empty).
    static void SetScreenToWorld(std::function<std::optional<Vector2>(Vector2)> toWorld) {
        screenToWorld_ = std::move(toWorld);
    }
    static void SetColliderAt(std::function<Component*(Vector2)> query) { colliderAt_ = std::move(query); }
    // The collider under a screen point, or none.
    static Component* ColliderAtScreenPoint(Vector2 screen);
    // The collider a finger's touch began on, while the touch lasts.
    static Component* PressedCollider(int fingerId);

    // Feeding, between frames.
    static void PointerDown(int fingerId, Vector2 position);
    static void PointerMove(int fingerId, Vector2 position);
    static void PointerUp(int fingerId, Vector2 position);
    static void CancelAll();

    // Multi-tap limits for Touch::tapCount.
    static inline float multiTapTime = 0.5f;
    static inline float multiTapDistance = 0.05f;

    // Engine side.
    static void BeginFrame();
    // After the frame's UI events, so receivers can ask whether the touch is over the UI.
    static void DispatchColliderTaps();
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
        int tapCount;
    };
    static int NextTapCount(Vector2 position, float now);
    static void UpdateStandIns();
    static inline std::vector<Event> queue_;
    static inline std::vector<Finger> fingers_;
    static inline std::vector<Touch> touches_;
    static inline Vector3 mousePosition_;
    static inline bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
    static inline Vector3 acceleration_;
    static inline Vector3 injectedAcceleration_;
    static inline Vector3 shakeOffset_;
    static inline float shakeRemaining_ = 0.0f;
    static inline float shakeElapsed_ = 0.0f;
    static inline int tiltStep_ = 0;
    static inline bool hasLastTap_ = false;
    static inline float lastTapTime_ = 0.0f;
    static inline Vector2 lastTapPosition_;
    static inline int lastTapCount_ = 0;
    static inline std::function<bool(int)> pointerOverUI_;
    struct PressedTarget {
        int finger;
        Ref<Component> collider;
    };
    static inline std::vector<PressedTarget> pressed_;
    static inline std::function<std::optional<Vector2>(Vector2)> screenToWorld_;
    static inline std::function<Component*(Vector2)> colliderAt_;
};

}  // namespace engine
