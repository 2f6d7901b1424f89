#pragma once
// Pointer events for UI elements. Every frame, after the physics steps, the event system
// lays the canvases out and follows each touch: a touch that begins over an element presses
// the nearest object up its hierarchy that handles presses, clicks or drags (and selects
// it); moving drags it; ending releases it and clicks it when the touch ends over the same
// handler. Hits come from the enabled raycasters of the root canvases, top-most first. A
// touch that begins on a control inside a drag handler (a button in a scroll view) drags
// that handler once it has moved `pixelDragThreshold` pixels: the control is released
// without a click.
//
// Input::IsPointerOverUI asks the event system: a finger is over the UI while its position
// hits a raycast target, and for the whole of a touch that began on one, so a press on a
// button never also starts a touch in the world.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class Graphic;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;  // screen pixels
    Vector2 delta;
    Vector2 pressPosition;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerCurrentRaycast;
    // The canvas of the element the touch began on.
    Canvas* canvas = nullptr;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnUIPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnUIPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnUIPointerClick(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnUIDrag(PointerEventData& e) = 0;
};
// Told when a drag begins and ends, on the object that handles the drag.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnUIBeginDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnUIEndDrag(PointerEventData& e) = 0;
};

struct RaycastResult {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
    Vector2 localPosition;  // in the graphic's local units
};

// The hit tester of one root canvas; disabling it makes the canvas ignore every touch.
class GraphicRaycaster : public Behaviour {
public:
    // Hits at a screen position, top-most first.
    void Raycast(Vector2 screen, std::vector<RaycastResult>& out);
};

class EventSystem : public Behaviour {
public:
    // How far a touch moves before it drags a handler above the control it pressed.
    float pixelDragThreshold = 10.0f;

    // The first enabled event system, or null.
    static EventSystem* current();

    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(SceneObject* o);

    // Hits of every enabled raycaster at a screen position, top-most canvas first.
    static void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out);
    // Whether a finger is over a raycast target or holds a press that began on one.
    static bool IsPointerOverUI(int fingerId);

    // The frame's pointer handling (the UI module calls it).
    void Process();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        int fingerId = 0;
        bool overUI = false;  // began on a raycast target
        Ref<SceneObject> press;
        Ref<SceneObject> drag;
        bool dragging = false;
        PointerEventData data;
    };
    Pointer* Find(int fingerId);
    void Release(Pointer& p, bool canceled);
    void Drag(Pointer& p);

    Ref<SceneObject> selected_;
    std::vector<Pointer> pointers_;
};

}  // namespace engine
