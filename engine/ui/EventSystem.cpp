/*
 * Turns touches into calls on UI handlers. Process hit-tests a touch when it begins, finds its
 * press and drag targets by walking up the hierarchy and keeps them in a Pointer; later phases go
 * to those stored targets wherever the finger is. Hit tests read the element lists of the
 * canvases' last layout pass, so that pass has to come before Process. Enabled systems share one
 * list, from which the static calls take the first active one.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Holds Refs rather than raw pointers, so an entry whose system is gone tests as null and
// current() can drop it.
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> list;
    return list;
}

// The first object from `o` upwards with an active, enabled behaviour of interface I.
template <class I>
SceneObject* FindHandler(SceneObject* o, I** handler = nullptr) {
    for (; o; o = o->parent()) {
        // An inactive object or a disabled behaviour is passed over and the walk goes on to the
        // parent.
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b || !c->alive() || !b->enabled()) continue;
            if (auto* h = dynamic_cast<I*>(c.get())) {
                if (handler) *handler = h;
                return o;
            }
        }
    }
    return nullptr;
}

template <class I, class F>
void Send(SceneObject* o, F&& f) {
    if (!o || !o->alive() || !o->activeInHierarchy()) return;
    // Targets are collected before the first call because a handler may add or remove components,
    // which would upset a loop over components(). The alive test before each call skips a
    // behaviour that an earlier handler destroyed.
    std::vector<Behaviour*> targets;
    for (const auto& c : o->components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && c->alive() && b->enabled() && dynamic_cast<I*>(c.get())) targets.push_back(b);
    }
    for (Behaviour* b : targets) {
        if (!b->alive()) continue;
        World::Call(b, "a UI event", [&] { f(*dynamic_cast<I*>(b)); });
    }
}

}  // namespace

void GraphicRaycaster::Raycast(Vector2 screen, std::vector<RaycastResult>& out) {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled() || !isActiveAndEnabled()) return;
    const auto& elements = canvas->elements();
    // The list is in drawing order, so walking it backwards gives the top-most hit first.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const Canvas::Element& e = *it;
        if (!e.graphic || !e.raycasts || !e.graphic->raycastTarget || !e.graphic->alive()) continue;
        if (e.clipped && !e.clip.Contains(screen)) continue;
        // toScreen maps local units to pixels, so its inverse brings the touch into the element's
        // units: with scale 2 and offset (100, 50), pixel (140, 70) becomes (20, 10).
        const Vector3 local = e.toScreen.inverse().MultiplyPoint({screen.x, screen.y, 0.0f});
        if (!e.graphic->HitTest({local.x, local.y}, e.rect)) continue;
        out.push_back({e.graphic, &e.graphic->gameObject(), canvas, {local.x, local.y}});
    }
}

EventSystem* EventSystem::current() {
    auto& list = Systems();
    std::erase_if(list, [](const Ref<EventSystem>& r) { return !r; });
    for (const Ref<EventSystem>& r : list)
        if (r->isActiveAndEnabled()) return r.get();
    return nullptr;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) {
    // Cleared once here, since each Raycast only appends.
    out.clear();
    std::vector<Canvas*> canvases = Canvas::RootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (auto* r = (*it)->GetComponent<GraphicRaycaster>()) r->Raycast(screen, out);
}

bool EventSystem::IsPointerOverUI(int fingerId) {
    EventSystem* es = current();
    if (!es) return false;
    // A touch that began on the UI counts as over it until released, even after sliding off.
    if (Pointer* p = es->Find(fingerId); p && p->overUI) return true;
    Vector2 position;
    bool found = false;
    for (const Touch& t : Input::touches())
        if (t.fingerId == fingerId) {
            position = t.position;
            found = true;
        }
    if (!found) {
        // Without a touch, finger 0 stands for the mouse; other ids are over nothing.
        if (fingerId != 0) return false;
        position = Input::mousePosition();
    }
    static std::vector<RaycastResult> hits;
    RaycastAll(position, hits);
    return !hits.empty();
}

void EventSystem::SetSelectedGameObject(SceneObject* o) {
    selected_ = o;
}

EventSystem::Pointer* EventSystem::Find(int fingerId) {
    for (Pointer& p : pointers_)
        if (p.fingerId == fingerId) return &p;
    return nullptr;
}

void EventSystem::Process() {
    static std::vector<RaycastResult> hits;
    for (const Touch& t : Input::touches()) {
        if (t.phase == TouchPhase::Began) {
            // A finger id that begins again while still tracked has its old press released as
            // canceled, so that control gets its up event but no click.
            if (Pointer* old = Find(t.fingerId)) Release(*old, true);
            std::erase_if(pointers_, [&](const Pointer& p) { return p.fingerId == t.fingerId; });
            RaycastAll(t.position, hits);
            Pointer p;
            p.fingerId = t.fingerId;
            p.overUI = !hits.empty();
            p.data.pointerId = t.fingerId;
            p.data.position = p.data.pressPosition = t.position;
            SceneObject* hit = hits.empty() ? nullptr : hits.front().object;
            p.data.pointerCurrentRaycast = hit;
            p.data.canvas = hits.empty() ? nullptr : hits.front().canvas;
            // A down handler anywhere up the chain wins over a nearer object that handles only
            // clicks.
            SceneObject* press = FindHandler<IPointerDownHandler>(hit);
            if (!press) press = FindHandler<IPointerClickHandler>(hit);
            p.press = press;
            p.data.pointerPress = press;
            p.drag = FindHandler<IDragHandler>(hit);
            // A touch that presses nothing passes null here and so clears the selection.
            SetSelectedGameObject(press);
            pointers_.push_back(p);
            Pointer& stored = pointers_.back();
            Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnUIPointerDown(stored.data); });
            continue;
        }
        Pointer* p = Find(t.fingerId);
        if (!p) continue;
        // Taken before position is overwritten: moving from x 100 to 104 gives a delta of 4.
        p->data.delta = t.position - p->data.position;
        p->data.position = t.position;
        if (t.phase == TouchPhase::Moved && p->drag) Drag(*p);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Copied and removed from the list first, so handlers called by Release no longer find
            // this finger as a held press and may change pointers_ freely.
            Pointer done = *p;
            std::erase_if(pointers_, [&](const Pointer& q) { return q.fingerId == t.fingerId; });
            Release(done, t.phase == TouchPhase::Canceled);
        }
    }
}

void EventSystem::Drag(Pointer& p) {
    SceneObject* drag = p.drag.get();
    if (!p.dragging) {
        // A handler above the pressed control takes the touch only once it has moved far
        // enough; the control then lets go without a click.
        if (drag != p.press.get()) {
            // With a threshold of 10, a move of (6, 7), about 9.2 pixels, stays a press, while (6,
            // 8), exactly 10, starts the drag. A drag handler that is itself the pressed object
            // skips this test and drags at the first move.
            const Vector2 moved = p.data.position - p.data.pressPosition;
            if (moved.magnitude() < pixelDragThreshold) return;
            if (SceneObject* press = p.press.get()) {
                PointerEventData up = p.data;
                Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnUIPointerUp(up); });
                if (selected_.get() == press) SetSelectedGameObject(nullptr);
            }
            // With press cleared, Release later sends this control neither a second up event nor a
            // click.
            p.press = nullptr;
            p.data.pointerPress = nullptr;
        }
        p.dragging = true;
        PointerEventData begin = p.data;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnUIBeginDrag(begin); });
    }
    PointerEventData data = p.data;
    Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnUIDrag(data); });
}

// Sends end-drag, then up, then click. The click needs a fresh hit test at the release position,
// whose nearest click handler must be the pressed object; an object that handles only down events
// therefore gets no click.
void EventSystem::Release(Pointer& p, bool canceled) {
    PointerEventData data = p.data;
    SceneObject* press = p.press.get();
    if (p.dragging) Send<IEndDragHandler>(p.drag.get(), [&](IEndDragHandler& h) { h.OnUIEndDrag(data); });
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnUIPointerUp(data); });
    if (canceled || !press) return;
    static std::vector<RaycastResult> hits;
    RaycastAll(data.position, hits);
    SceneObject* over = hits.empty() ? nullptr : FindHandler<IPointerClickHandler>(hits.front().object);
    if (over == press)
        Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnUIPointerClick(data); });
}

void EventSystem::OnEnable() {
    Systems().emplace_back(this);
}

void EventSystem::OnDisable() {
    std::erase_if(Systems(), [this](const Ref<EventSystem>& r) { return !r || r.raw() == this; });
    // Touches still held are forgotten without an up or end-drag event, and their later phases are
    // ignored because Find returns null.
    pointers_.clear();
}

ENGINE_REGISTER(GraphicRaycaster, Behaviour) {}
ENGINE_REGISTER(EventSystem, Behaviour) {
    type.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

}  // namespace engine
