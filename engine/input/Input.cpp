/*
 * Pointer events wait in a queue until BeginFrame applies them to the list of live fingers, then
 * rebuilds from it the touch list, the primary pointer's flags and the acceleration reading.
 * DispatchColliderTaps runs after that, as it reads the phases BeginFrame has just set and
 * remembers in pressed_ which collider each touch began on. All state is static and shared by
 * every caller, and Reset puts it back to its starting values.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// The reference points into touches_, which BeginFrame clears and refills, so copy the Touch to
// keep it past the frame.
const Touch& Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) throw IndexOutOfRangeException("Index out of bounds.");
    return touches_[static_cast<size_t>(index)];
}

void Input::PointerDown(int fingerId, Vector2 position) {
    queue_.push_back({fingerId, 0, position});
}
void Input::PointerMove(int fingerId, Vector2 position) {
    queue_.push_back({fingerId, 1, position});
}
void Input::PointerUp(int fingerId, Vector2 position) {
    queue_.push_back({fingerId, 2, position});
}
void Input::CancelAll() {
    // Each cancel carries the position from the last BeginFrame, because setting the phase also
    // overwrites the finger's position.
    for (const Finger& f : fingers_) queue_.push_back({f.id, 3, f.position});
}

void Input::BeginFrame() {
    // Unscaled time keeps tap timing and deltaTime independent of the game's time scale.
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
        auto it =
            std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.finger; });
        if (e.kind == 0) {
            // A down for a finger still in the list restarts it as a new touch. If it already
            // began this frame, the second down waits, so that each Began gets a frame of its own.
            if (it != fingers_.end()) {
                if (it->began) {
                    later.push_back(e);
                    continue;
                }
                it->phase = TouchPhase::Began;
                it->position = it->lastPosition = e.position;
                it->began = true;
                it->ended = false;
                it->tapCount = NextTapCount(e.position, now);
            } else {
                int taps = NextTapCount(e.position, now);
                fingers_.push_back(
                    {e.finger, e.position, e.position, now, false, true, TouchPhase::Began, taps});
            }
            continue;
        }
        // Moves, ups and cancels need a live finger. A move with no button or finger down is
        // dropped, so it doesn't change mousePosition either.
        if (it == fingers_.end() || it->ended) continue;
        if (it->began && e.kind >= 2) {
            later.push_back(e);
            continue;
        }
        it->position = e.position;
        if (e.kind == 1) {
            // A move in the frame a touch begins updates the position but keeps the phase at
            // Began. An event that repeats the old position leaves a resting finger Stationary.
            if (!it->began && it->position != it->lastPosition) it->phase = TouchPhase::Moved;
        } else {
            it->phase = e.kind == 2 ? TouchPhase::Ended : TouchPhase::Canceled;
            // The finger stays in the list for this frame so that its end is seen; the next
            // BeginFrame erases it.
            it->ended = true;
        }
    }
    // Postponed events keep their order and come before anything fed after this point.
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
        t.tapCount = f.tapCount;
        touches_.push_back(t);
        // deltaTime is measured from the last frame with a phase other than Stationary. A finger
        // that begins at 1.00 s, rests, and moves at 1.25 s reports 0.25.
        if (f.phase != TouchPhase::Stationary) f.lastEventTime = now;
        if (f.id == 0) {
            mousePosition_ = Vector3(f.position.x, f.position.y, 0.0f);
            if (f.phase == TouchPhase::Began) pointerDown_ = true;
            if (f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled) pointerUp_ = true;
        }
    }
    // An ended finger no longer counts as held, so in the release frame the up flag is set while
    // held is already false.
    pointerHeld_ =
        std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.id == 0 && !f.ended; });
    UpdateStandIns();
}

Component* Input::ColliderAtScreenPoint(Vector2 screen) {
    if (!screenToWorld_ || !colliderAt_) return nullptr;
    std::optional<Vector2> world = screenToWorld_(screen);
    return world ? colliderAt_(*world) : nullptr;
}

Component* Input::PressedCollider(int fingerId) {
    for (const PressedTarget& p : pressed_)
        if (p.finger == fingerId) return p.collider.get();
    return nullptr;
}

namespace {

// Every live, active and enabled behaviour of the collider's object hears the hook.
template <class F>
void TellObject(Component* collider, const char* hook, F&& call) {
    if (!collider) return;
    for (Behaviour* b : collider->gameObject().GetComponents<Behaviour>()) {
        // Tested just before each call, since the hook of an earlier behaviour may have destroyed
        // or disabled this one.
        if (!b->alive() || !b->isActiveAndEnabled()) continue;
        World::Call(b, hook, [&] { call(b); });
    }
}

}  // namespace

void Input::DispatchColliderTaps() {
    // A copy: a hook may destroy things or feed input.
    const std::vector<Touch> frame = touches_;
    for (const Touch& t : frame) {
        if (t.phase == TouchPhase::Began) {
            std::erase_if(pressed_, [&](const PressedTarget& p) { return p.finger == t.fingerId; });
            Component* hit = ColliderAtScreenPoint(t.position);
            if (!hit) continue;
            // Recorded before the hook runs, so PressedCollider already answers inside
            // OnPointerDown. A touch that begins on nothing gets no entry, and its end is ignored.
            pressed_.push_back({t.fingerId, Ref<Component>(hit)});
            TellObject(hit, "OnPointerDown", [](Behaviour* b) { b->OnPointerDown(); });
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            auto it = std::find_if(pressed_.begin(), pressed_.end(),
                                   [&](const PressedTarget& p) { return p.finger == t.fingerId; });
            if (it == pressed_.end()) continue;
            // Copied out because the erase destroys the entry. By the time OnPointerUp runs,
            // PressedCollider no longer reports this press.
            Ref<Component> target = it->collider;
            pressed_.erase(it);
            if (!target) continue;
            // A canceled touch always reports false, wherever it ends.
            const bool over =
                t.phase == TouchPhase::Ended && ColliderAtScreenPoint(t.position) == target.get();
            TellObject(target.get(), "OnPointerUp", [over](Behaviour* b) { b->OnPointerUp(over); });
        }
    }
}

// Call once per touch that begins, since it moves the series on. The series is shared by all
// fingers and compares with the previous touch, not the first. On a 1920x1080 screen, 0.05 allows
// 96 pixels between touches.
int Input::NextTapCount(Vector2 position, float now) {
    const float reach = multiTapDistance * static_cast<float>(std::max(Screen::width(), Screen::height()));
    bool continues = hasLastTap_ && now - lastTapTime_ <= multiTapTime &&
                     Vector2::Distance(position, lastTapPosition_) <= reach;
    lastTapCount_ = continues ? lastTapCount_ + 1 : 1;
    lastTapTime_ = now;
    lastTapPosition_ = position;
    hasLastTap_ = true;
    return lastTapCount_;
}

void Input::CycleTiltStandIn() {
    static const float tilts[] = {0.0f, -0.5f, 0.5f};
    tiltStep_ = (tiltStep_ + 1) % 3;
    SetAcceleration({tilts[tiltStep_], injectedAcceleration_.y, injectedAcceleration_.z});
}

void Input::StartShakeStandIn(float seconds) {
    if (seconds <= 0.0f) return;
    // A call during a running shake replaces the time left but keeps the elapsed time, so the
    // alternation of signs carries on unbroken.
    if (shakeRemaining_ <= 0.0f) shakeElapsed_ = 0.0f;
    shakeRemaining_ = seconds;
}

void Input::UpdateStandIns() {
    // Real time, so a paused game can still be shaken.
    if (shakeRemaining_ > 0.0f) {
        // A period of zero or less would break the division below, so 0.1 takes its place. With
        // 0.1, an elapsed 0.05 s gives step 0 and a positive offset, and 0.12 s gives step 1 and a
        // negative one.
        const float period = shakeStandInPeriod > 0.0f ? shakeStandInPeriod : 0.1f;
        const bool positive = static_cast<int>(shakeElapsed_ / period) % 2 == 0;
        shakeOffset_ = Vector3(positive ? shakeStandInLevel : -shakeStandInLevel, 0.0f, 0.0f);
        shakeElapsed_ += Time::unscaledDeltaTime();
        shakeRemaining_ -= Time::unscaledDeltaTime();
    } else {
        shakeOffset_ = {};
    }
    // Rebuilt from the injected value each frame, so shake offsets never add up.
    acceleration_ = injectedAcceleration_ + shakeOffset_;
}

void Input::Reset() {
    queue_.clear();
    fingers_.clear();
    touches_.clear();
    pointerHeld_ = pointerDown_ = pointerUp_ = false;
    mousePosition_ = {};
    acceleration_ = {};
    injectedAcceleration_ = {};
    shakeOffset_ = {};
    shakeRemaining_ = shakeElapsed_ = 0.0f;
    tiltStep_ = 0;
    hasLastTap_ = false;
    lastTapTime_ = 0.0f;
    lastTapPosition_ = {};
    lastTapCount_ = 0;
    // These limits repeat the header's initial values; change both together.
    multiTapTime = 0.5f;
    multiTapDistance = 0.05f;
    shakeStandInLevel = 2.5f;
    shakeStandInPeriod = 0.1f;
    // The installed hooks go too, so UI tests answer no and collider lookups find nothing until
    // they are set again. Open presses are dropped without an OnPointerUp.
    pointerOverUI_ = nullptr;
    pressed_.clear();
    screenToWorld_ = nullptr;
    colliderAt_ = nullptr;
}

}  // namespace engine
