#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"

namespace engine {

const Touch& Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) throw IndexOutOfRangeException("Index out of bounds.");
    return touches_[static_cast<size_t>(index)];
}

void Input::PointerDown(int fingerId, Vector2 position) { queue_.push_back({fingerId, 0, position}); }
void Input::PointerMove(int fingerId, Vector2 position) { queue_.push_back({fingerId, 1, position}); }
void Input::PointerUp(int fingerId, Vector2 position) { queue_.push_back({fingerId, 2, position}); }
void Input::CancelAll() {
    for (const Finger& f : fingers_) queue_.push_back({f.id, 3, f.position});
}

void Input::BeginFrame() {
    const float now = Time::unscaledTime();
    // Fingers that ended last frame leave the list.
    std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
    for (Finger& f : fingers_) {
        f.lastPosition = f.position;
        f.began = false;
        f.phase = TouchPhase::Stationary;
    }
    // A down and an up in one frame must still show the Began frame: the up waits a frame.
    std::vector<Event> later;
    for (const Event& e : queue_) {
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.finger; });
        if (e.kind == 0) {
            if (it != fingers_.end()) {
                if (it->began) {
                    later.push_back(e);
                    continue;
                }
                it->phase = TouchPhase::Began;
                it->position = it->lastPosition = e.position;
                it->began = true;
                it->ended = false;
            } else {
                fingers_.push_back({e.finger, e.position, e.position, now, false, true, TouchPhase::Began});
            }
            continue;
        }
        if (it == fingers_.end() || it->ended) continue;
        if (it->began && e.kind >= 2) {
            later.push_back(e);
            continue;
        }
        it->position = e.position;
        if (e.kind == 1) {
            if (!it->began && it->position != it->lastPosition) it->phase = TouchPhase::Moved;
        } else {
            it->phase = e.kind == 2 ? TouchPhase::Ended : TouchPhase::Canceled;
            it->ended = true;
        }
    }
    queue_ = std::move(later);

    touches_.clear();
    pointerDown_ = pointerUp_ = false;
    for (Finger& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = t.rawPosition = f.position;
        t.deltaPosition = f.position - f.lastPosition;
        t.deltaTime = now - f.lastEventTime;
        t.phase = f.phase;
        touches_.push_back(t);
        if (f.phase != TouchPhase::Stationary) f.lastEventTime = now;
        if (f.id == 0) {
            mousePosition_ = Vector3(f.position.x, f.position.y, 0.0f);
            if (f.phase == TouchPhase::Began) pointerDown_ = true;
            if (f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled) pointerUp_ = true;
        }
    }
    pointerHeld_ = std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.id == 0 && !f.ended; });
}

void Input::Reset() {
    queue_.clear();
    fingers_.clear();
    touches_.clear();
    pointerHeld_ = pointerDown_ = pointerUp_ = false;
    mousePosition_ = {};
    acceleration_ = {};
    pointerOverUI_ = nullptr;
}

}  // namespace engine
