/*
 * Turns a camera's settings and transform into a pixel rectangle, projection and view matrices,
 * point conversions and a visibility test. Nothing is cached: each call computes its answer from
 * the present settings, so a change to the transform, target or rect shows at once. Points travel
 * between world, viewport (0 to 1 across the camera's rectangle) and screen pixels, and the
 * world-screen conversions simply chain the other two. Matrix elements are indexed column first,
 * then row, which the sign flips and the plane extraction rely on.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"

namespace engine {

Camera* Camera::main() {
    for (Camera* c : World::Get().FindObjectsOfType<Camera>())
        if (c->enabled() && c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

Camera* Camera::current() {
    return RenderPipeline::currentCamera();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : World::Get().FindObjectsOfType<Camera>())
        if (c->enabled()) out.push_back(c);
    // The sort has to be stable so that cameras of equal depth keep the order in which the world
    // listed them.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return out;
}

int Camera::targetWidth() const {
    return targetTexture_ ? targetTexture_->width() : Screen::width();
}
int Camera::targetHeight() const {
    return targetTexture_ ? targetTexture_->height() : Screen::height();
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    float x0 = Mathf::Clamp01(rect_.x), y0 = Mathf::Clamp01(rect_.y);
    float x1 = Mathf::Clamp01(rect_.x + rect_.width), y1 = Mathf::Clamp01(rect_.y + rect_.height);
    return {std::round(x0 * w), std::round(y0 * h), std::max(1.0f, std::round((x1 - x0) * w)),
            std::max(1.0f, std::round((y1 - y0) * h))};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.width / r.height;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic_) {
        // The size is half the visible height, so size 5 with aspect 2 spans -10 to 10 across and
        // -5 to 5 up.
        float h = orthographicSize_, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane_, farClipPlane_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect(), nearClipPlane_, farClipPlane_);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // The camera looks along its transform's +z; view space looks down -z.
    Matrix4x4 m = Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
    // Index 2 is the column holding the local z axis, so view -z lands on the transform's +z.
    // Scale is left out on purpose of the TRS, as a scaled object must not distort the view.
    for (int r = 0; r < 4; ++r) m.m[2][r] = -m.m[2][r];
    return m;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Quaternion inv = Quaternion::Inverse(transform().rotation());
    // Undoing "rotate, then move by p" means moving by -p and then rotating back, which as one TRS
    // puts the rotated -p in the translation.
    Matrix4x4 m = Matrix4x4::TRS(inv * -transform().position(), inv, Vector3::one());
    // Here the z row is flipped, not the column, because view z is the output of this matrix.
    for (int c = 0; c < 4; ++c) m.m[c][2] = -m.m[c][2];
    return m;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    Vector4 clip = projectionMatrix() * view;
    float w = clip.w != 0.0f ? clip.w : 1e-20f;
    // Clip -1 to 1 becomes 0 to 1, while z comes from view space, since ViewportToWorldPoint needs
    // a plain distance and not a projected depth.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
    float d = vp.z;
    Vector3 view;
    if (orthographic_) {
        view = {nx * orthographicSize_ * aspect(), ny * orthographicSize_, -d};
    } else {
        // Half the visible height at distance 1. At 60 degrees it is about 0.577, so at distance
        // 10 the top edge lies about 5.77 units above the centre.
        float t = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
        view = {nx * d * t * aspect(), ny * d * t, -d};
    }
    return cameraToWorldMatrix().MultiplyPoint(view);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Rect r = pixelRect();
    return {(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

bool Camera::SeesBounds(const Bounds& b) const {
    // Planes of the view volume from the combined matrix; a box is outside when it lies
    // wholly behind one of them.
    Matrix4x4 m = projectionMatrix() * worldToCameraMatrix();
    auto row = [&](int r) { return Vector4(m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside when each of clip x, y and z lies between -w and w, so every sum or
    // difference of rows is a plane that is non-negative on the inner side. Only signs matter
    // below, so the planes stay unnormalised.
    const Vector4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    Vector3 c = b.center, e = b.extents;
    for (const Vector4& p : planes) {
        float dist = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
        // The box's reach along the plane normal. Distance -2 with reach 3 still touches; -5 with
        // reach 3 gives -2 and is rejected. A box near a corner can pass all six tests and yet be
        // out of view, so true means "maybe visible".
        float radius = std::fabs(p.x) * e.x + std::fabs(p.y) * e.y + std::fabs(p.z) * e.z;
        if (dist + radius < 0.0f) return false;
    }
    return true;
}

void Camera::Render() {
    RenderPipeline::RenderCamera(*this, nullptr);
}

void Camera::CopyFrom(const Camera& o) {
    orthographic_ = o.orthographic_;
    orthographicSize_ = o.orthographicSize_;
    fieldOfView_ = o.fieldOfView_;
    nearClipPlane_ = o.nearClipPlane_;
    farClipPlane_ = o.farClipPlane_;
    clearFlags_ = o.clearFlags_;
    backgroundColor_ = o.backgroundColor_;
    cullingMask_ = o.cullingMask_;
    depth_ = o.depth_;
    rect_ = o.rect_;
    // Shares the texture instead of duplicating it, so both cameras then draw into the same
    // target.
    targetTexture_ = o.targetTexture_;
    allowHDR = o.allowHDR;
    allowMSAA = o.allowMSAA;
    useOcclusionCulling = o.useOcclusionCulling;
}

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("orthographic", &Camera::orthographic_);
    type.Field("orthographicSize", &Camera::orthographicSize_);
    type.Field("fieldOfView", &Camera::fieldOfView_);
    type.Field("nearClipPlane", &Camera::nearClipPlane_);
    type.Field("farClipPlane", &Camera::farClipPlane_);
    type.Field("clearFlags", &Camera::clearFlags_);
    type.Field("backgroundColor", &Camera::backgroundColor_);
    type.Field("cullingMask", &Camera::cullingMask_);
    type.Field("depth", &Camera::depth_);
    type.Field("rect", &Camera::rect_);
    type.Field("targetTexture", &Camera::targetTexture_);
    type.Field("allowHDR", &Camera::allowHDR);
    type.Field("allowMSAA", &Camera::allowMSAA);
    type.Field("useOcclusionCulling", &Camera::useOcclusionCulling);
    type.Method("Render", &Camera::Render);
}

// These numbers have to agree with the values of CameraClearFlags in the header.
ENGINE_REGISTER_ENUM(CameraClearFlags, {{"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4}});
ENGINE_REGISTER(Camera, Behaviour) {
    Camera::Describe(type);
}

}  // namespace engine
