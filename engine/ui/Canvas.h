#pragma once
// The root of a UI: the rectangle its elements are laid out in, how it is scaled to the
// screen and when it draws. A canvas that is not inside another canvas is a root canvas;
// a canvas inside one only marks a part of it.
//
// Every pass (before the UI events and again before drawing) a root canvas lays its
// rectangles out and lists its elements in drawing order (parents before children, then
// sibling order), with their screen matrices and the canvas groups' alpha, interaction and
// raycast switches. Drawing happens after every camera: root canvases by render mode
// (camera-space ones first) and sorting order. Within a canvas an element draws after
// everything it overlaps that came before it; elements that overlap nothing in between are
// drawn together by material and texture, so a HUD of panels and texts takes a few draws. Screen-space
// canvases fill the screen; a camera-space canvas fills its camera's rectangle.
//
// CanvasScaler (on the canvas's object) sets the scale: a constant factor, or the screen
// compared with a reference resolution (width and height matched by a 0..1 weight, in log
// space). The canvas's size in its own units is the screen's size divided by the scale.
// CanvasGroup multiplies alpha into everything under it and can switch off interaction and
// raycasts for its subtree.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class Transform;
class Graphic;
class TextBase;
class Selectable;
class Material;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

class Canvas : public Behaviour {
public:
    ENGINE_COMPONENT_KIND(Canvas, kKindCanvas)
    Canvas() { AddKind(kComponentKind); }
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // The camera of a camera-space canvas; without one it covers the screen.
    Ref<Camera> worldCamera;
    // A root canvas drawn after the screen-filling images (a card shown over a faded screen).
    bool drawAboveScreenImages = false;

    // One element of the last layout pass, in drawing order. Pointers are valid until the
    // next pass.
    struct Element {
        Graphic* graphic = nullptr;
        TextBase* text = nullptr;
        Matrix4x4 toScreen;  // local units -> screen pixels
        Rect rect;           // local, relative to the pivot
        float alpha = 1.0f;
        bool raycasts = true;      // no group above blocks raycasts
        bool interactable = true;  // no group above switches interaction off
        bool clipped = false;      // a mask above clips it to `clip`
        Rect clip;                 // screen pixels
    };
    struct DrawStats {
        int elements = 0;
        int batches = 0;
        int vertices = 0;
    };

    bool isRootCanvas() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The screen pixels the canvas covers.
    Rect pixelRect() const;
    // The canvas's size in its own units.
    Vector2 size() const;
    // Its rectangle in its own local units (pivot in the middle).
    Rect localRect() const;
    // The matrix from an element's local units to screen pixels (any transform under the
    // canvas; the canvas's root canvas decides).
    Matrix4x4 LocalToScreen(const Transform& t) const;
    // A screen pixel position in canvas units from the lower left corner.
    Vector2 ScreenToCanvas(Vector2 screen) const;

    // Lays out and lists the elements (a root canvas only).
    void Rebuild();
    const std::vector<Element>& elements() const { return elements_; }
    // Draws the last pass's elements onto the current screen target.
    void Draw();
    const DrawStats& lastDrawStats() const { return stats_; }

    // Enabled root canvases in drawing order.
    static std::vector<Canvas*> RootCanvases();
    // Rebuilds every root canvas.
    static void RebuildAll();
    // Rebuilds and draws every root canvas, then the screen-filling images, then the canvases
    // drawn above them; hooked after the cameras.
    static void DrawAll();
    // Hooks DrawAll after the cameras (once).
    static void HookDrawing();
    // The material graphics draw with when they name none.
    static std::shared_ptr<Material> defaultMaterial();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Inherited {
        float alpha = 1.0f;
        bool raycasts = true;
        bool interactable = true;
        bool clipped = false;
        Rect clip;
    };
    void Visit(SceneObject& o, const Matrix4x4& toScreen, const Rect& parentRect, Inherited in, bool isRoot);

    std::vector<Element> elements_;
    DrawStats stats_;
    int enableOrder_ = 0;
};

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.0f;

    // The scale for a screen of this size.
    float ScaleFor(Vector2 screen) const;
};

// Clips everything under its object to the object's rectangle on the screen (an axis-aligned
// box around it when turned), for drawing and for hits; the object's own graphic is not
// clipped by it.
class Mask : public Behaviour {
public:
    ENGINE_COMPONENT_KIND(Mask, kKindMask)
    Mask() { AddKind(kComponentKind); }
};

class CanvasGroup : public Behaviour {
public:
    ENGINE_COMPONENT_KIND(CanvasGroup, kKindCanvasGroup)
    CanvasGroup() { AddKind(kComponentKind); }
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // The groups above are not taken into account.
    bool ignoreParentGroups = false;
};

}  // namespace engine
