#pragma once
// A camera renders the renderers of its culling mask into its target (the screen when it
// has none). Orthographic cameras see 2 x orthographicSize units vertically; near may be
// negative, so a camera at z = 0 sees objects on both sides of its plane. Screen
// coordinates are pixels with the origin at the bottom left.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Registry.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
public:
    ENGINE_COMPONENT_KIND(Camera, kKindCamera)
    Camera() { AddKind(kComponentKind); }
    // The first enabled camera tagged "MainCamera", in creation order; null when none.
    static Camera* main();
    // The camera rendering right now (null outside camera rendering).
    static Camera* current();
    // Enabled cameras of active objects, by depth then creation order.
    static std::vector<Camera*> allCameras();

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool o) { orthographic_ = o; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    // Vertical, degrees.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float f) { fieldOfView_ = Mathf::Clamp(f, 0.01f, 179.0f); }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float n) { nearClipPlane_ = n; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float f) { farClipPlane_ = f; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }
    // Bit per layer; -1 sees all 32.
    int32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(int32_t m) { cullingMask_ = m; }
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // Viewport in fractions of the target.
    const Rect& rect() const { return rect_; }
    void SetRect(const Rect& r) { rect_ = r; }
    const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> t) { targetTexture_ = std::move(t); }
    // Kept for code that copies cameras; the renderer has no HDR, MSAA or occlusion culling.
    bool allowHDR = false;
    bool allowMSAA = false;
    bool useOcclusionCulling = false;

    // Pixel size and viewport in the target (the screen or targetTexture).
    int targetWidth() const;
    int targetHeight() const;
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;

    Matrix4x4 projectionMatrix() const;
    // World to view space (x right, y up, looking down -z).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;

    // z of a screen or viewport point is the distance in front of the camera, in world units.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

    // True when world-space bounds touch the view volume.
    bool SeesBounds(const Bounds& b) const;
    bool SeesLayer(int layer) const { return (static_cast<uint32_t>(cullingMask_) >> (layer & 31)) & 1u; }

    // Renders now into the camera's target (also when disabled), with its hooks.
    void Render();
    // Takes every setting of another camera (not its object or transform).
    void CopyFrom(const Camera& other);

    static void Describe(TypeBuilder<Camera>& type);

private:
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 0.0f};
    int32_t cullingMask_ = -1;
    float depth_ = 0.0f;
    Rect rect_{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> targetTexture_;
};

}  // namespace engine
