/*
 * Moves the game camera, fits its view to the screen, and draws the blurred still picture behind a
 * pause. Each Update reacts to a resized screen, sets the culling masks for the blur, then picks a
 * focus and zoom and passes the resulting position and half height to SetCamera. LateUpdate
 * switches the background camera and its quad and publishes the view rectangle to the shaders.
 * While the blur is on, the image hook hands the main camera's picture to RenderImage, which
 * captures it once and reuses it until blurRenderedFrame is cleared.
 */
#include "presentation/CameraBehaviour.h"

#include <algorithm>
#include <cmath>

#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "foundation/GameInputBehaviour.h"
#include "foundation/Utility.h"
#include "game/GameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/Palette.h"

namespace Tamsel {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kZoomSpeed = 2.0f;
// The zoom step shrinks with the remaining gap, so without a least step it would creep towards its
// target and hardly ever arrive.
constexpr float kMinZoomStep = 0.001f;
constexpr float kFullZoomSpeed = 30.0f;
// A warning flag is raised once the focus is within this fraction of the slowdown range from a
// limit.
constexpr float kWarningScale = 0.1f;
constexpr float kBlurScale = 1.5f;

// Eases in and out with zero slope at both ends: 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 stays
// 0.5.
float SmoothStep01(float t) {
    t = engine::Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

// The background target's quad, two units across, for a template whose filter holds no mesh
// (content has no mesh files).
std::shared_ptr<engine::Mesh> MakeUnitQuad() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetName("Background Quad");
    // The corners run from -1 to 1, so PublishView can use the half extents of the view directly
    // as the quad's scale.
    const engine::Vector3 corners[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const engine::Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(corners);
    mesh->SetUVs(0, uvs);
    mesh->SetIndices(indices);
    return mesh;
}

}  // namespace

// A hook whose owner is gone still copies the picture, because the destination would otherwise be
// left unwritten.
void CameraRenderImage::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    if (CameraBehaviour* owner = target.get())
        owner->RenderImage(source, destination);
    else
        engine::Graphics::Blit(source, destination);
}

// ---------------------------------------------------------------------------------------------
// Life

void CameraBehaviour::Awake() {
    main = Utility::EnsureInstance(main, this);
    if (main.get() != this) return;
    cameraComponent = GetComponent<engine::Camera>();
    // The masks are remembered because the pause blur sets both cameras to 0 and has to put the
    // old values back.
    if (engine::Camera* cam = camera()) cullingMask = cam->cullingMask();
    if (engine::Camera* bg = backgroundCamera.get()) bgCullingMask = bg->cullingMask();
    if (GameSettings::main) setViewHeight = GameSettings::main->cameraViewHeight;

    auto* hook = gameObject().AddComponent<CameraRenderImage>();
    hook->target = engine::Ref<CameraBehaviour>(this);
    // Stays off until ApplyBlurState turns it on, so normal play does without the extra pass over
    // the picture.
    hook->SetEnabled(false);
    renderImageComponent = engine::Ref<CameraRenderImage>(hook);

    // The touch input reads its relative and world positions through the main camera.
    GameInputBehaviour::RelativePosition::toRelative = &CameraBehaviour::StaticScreenToRelative;
    GameInputBehaviour::RelativePosition::toWorld = &CameraBehaviour::StaticScreenToWorld;
}

void CameraBehaviour::Start() {
    // Both materials are this camera's own copies, so the fade amount, blur scale and textures set
    // on them leave the shared assets alone.
    if (AssetList* registry = AssetList::main.get()) {
        if (registry->frameLinearBlurMaterial)
            blurMaterial = std::make_shared<engine::Material>(*registry->frameLinearBlurMaterial);
        if (registry->frameFadeShader)
            fadeMaterial = std::make_shared<engine::Material>(*registry->frameFadeShader);
    }
    if (engine::SceneObject* quad = backgroundTarget.get())
        if (auto* filter = quad->GetComponent<engine::MeshFilter>(); filter && !filter->sharedMesh())
            filter->SetSharedMesh(MakeUnitQuad());
    // Makes the background texture and records the screen size, which the resize check in Update
    // and the textures in RenderImage rely on.
    UpdateScreenParam();
}

void CameraBehaviour::OnDestroy() {
    // Only the main instance takes the converters back; a duplicate being destroyed must not cut
    // the touch input off from the live camera.
    if (main.raw() != this) return;
    GameInputBehaviour::RelativePosition::toRelative = nullptr;
    GameInputBehaviour::RelativePosition::toWorld = nullptr;
    ReleaseBlurTextures();
    if (backgroundTexture) backgroundTexture->Release();
}

// ---------------------------------------------------------------------------------------------
// Frame

void CameraBehaviour::Update() {
    // Both cameras clear to the palette's background, transparent so the background picture
    // can be laid under the stage.
    engine::Color clear = Palette::backgroundColor;
    clear.a = 0.0f;
    if (engine::Camera* cam = camera()) cam->SetBackgroundColor(clear);
    if (engine::Camera* bg = backgroundCamera.get()) {
        bg->SetBackgroundColor(clear);
        // The background is drawn on even frames only, and its texture keeps the picture for the
        // odd ones. With the pause blur on it is enabled every frame, so the captured picture does
        // not depend on parity.
        bg->SetEnabled(engine::Time::frameCount() % 2 == 0 || doRenderBlurBackground);
    }
    // The zero step recomputes the view size and the limits without following or zooming.
    // UpdateScreenParam then replaces the textures sized by the old screen and records the new
    // size, which ends the resized state.
    if (screenResized()) {
        UpdateCamera(0.0f);
        UpdateScreenParam();
        blurRenderedFrame = false;
    }
    // After the resize check: a paused picture made again must be drawn from the scene, which
    // the cameras only do while the old picture counts as gone.
    ApplyBlurState();
    // With updateOnPause the camera goes on following while game time is stopped.
    UpdateCamera(updateOnPause ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
}

void CameraBehaviour::LateUpdate() {
    ApplyBackgroundState();
    // A background switched on is drawn in that frame, not on the next even one, so the quad
    // never shows an old picture (this comes after the frame's choice by parity).
    if (engine::Camera* bg = backgroundCamera.get();
        bg && backgroundStale_ && bg->gameObject().activeSelf()) {
        bg->SetEnabled(true);
        backgroundStale_ = false;
    }
    PublishView();
}

void CameraBehaviour::ApplyBackgroundState() {
    // An empty background would still cost a clear of its target and a full-screen blend of
    // the quad every frame, so both run only while something on the background layers draws.
    const bool on = backgroundWanted_ && engine::Renderer::AnyDrawingOn(static_cast<uint32_t>(bgCullingMask));
    engine::Camera* bg = backgroundCamera.get();
    engine::SceneObject* quad = backgroundTarget.get();
    // Without a background camera the quad's own state tells whether the background was on.
    const bool wasOn = bg ? bg->gameObject().activeSelf() : quad && quad->activeSelf();
    if (bg && bg->gameObject().activeSelf() != on) bg->gameObject().SetActive(on);
    if (quad && quad->activeSelf() != on) quad->SetActive(on);
    // Only the change from off to on marks the picture as old. The flag then waits for LateUpdate,
    // so it also works when SetRenderBackground is called at some other point of the frame.
    if (on && !wasOn) backgroundStale_ = true;
}

void CameraBehaviour::UpdateCamera(float dt) {
    PlayerBehaviour* player = PlayerBehaviour::main.get();
    const engine::Vector2 current = position();

    engine::Vector2 focus = current;
    float zoomTarget = 0.0f;
    // The first source that applies wins: a camera event, then the follow target, then the player.
    // With none of them the focus is the current position and the camera stays put, while the zoom
    // goes back to 0.
    if (cameraEventActive) {
        // An event given a duration of 0 or less is not counted down, so it holds until it is
        // cleared or replaced.
        if (cameraEventDuration > 0.0f) {
            cameraEventDuration -= dt;
            if (cameraEventDuration <= 0.0f) {
                cameraEventDuration = 0.0f;
                cameraEventActive = false;  // this step still uses it
            }
        }
        focus = cameraEventLocation;
        zoomTarget = cameraEventZoom;
    } else if (engine::SceneObject* target = followTarget.get()) {
        const engine::Vector3 p = target->transform().position();
        focus = {p.x, p.y};
    } else if (player) {
        focus = player->viewPosition();
        // The zoom follows the player's speed: 15 units per second gives 0.5, and from 30 on it
        // stays at 1.
        zoomTarget = engine::Mathf::Clamp01(player->velocity().magnitude() / kFullZoomSpeed);
    }

    const GameSettings* settings = GameSettings::main.get();
    float zoomHeight = settings ? settings->cameraZoomHeight : 0.0f;
    if (player) {
        // Returning here leaves position, range, zoom and warning flags as the last step set them.
        // An event's timer has already been counted down above, so it runs on during a hover.
        if (player->state() == PlayerState::Hover) return;  // the view holds still while hovering
        if (player->state() == PlayerState::Swinging && settings)
            zoomHeight = settings->cameraZoomHeightWithSwing;
    }

    // Time standing still (pause, the resize frame's zero step) must not creep the zoom.
    float zoomStep = std::fabs(cameraOffset - zoomTarget) * dt * kZoomSpeed;
    if (dt != 0.0f) zoomStep = std::max(zoomStep, kMinZoomStep);
    cameraOffset = engine::Mathf::MoveTowards(cameraOffset, zoomTarget, zoomStep);
    cameraZoomInTransit = zoomTarget != cameraOffset;

    // Heights in the settings are full heights, while the camera works with halves: a base of 20
    // plus a zoom height of 6 at offset 0.5 gives 23, hence a range of 11.5.
    const float fullHeight =
        overrideCameraViewHeight ? overrideCameraViewHeightValue : setViewHeight + zoomHeight * cameraOffset;
    effectiveRange = fullHeight * 0.5f;

    // The limits use the half extents SetCamera applied last frame.
    scrollLimitWarningFlags = 0;
    float slowdown = 1.0f;
    const float halfWidth = viewWidth();
    const float range = scrollLimitSlowdownRange;
    // `inside` is how far the focus lies from the stop, so the factor runs from 0 at the stop to 1
    // at `range` or beyond. The factors multiply, which slows the camera more in a corner. With a
    // range of 10, a focus 0.5 from the stop gives 0.05 and raises the flag.
    auto band = [&](float inside, int flag) {
        const float s = engine::Mathf::Clamp01(inside / range);
        slowdown *= s;
        if (s <= kWarningScale) scrollLimitWarningFlags |= flag;
    };
    if (scrollLimitLeft) {
        // The stop is where the camera's centre has to halt for the edge of the view to meet the
        // limit. The focus is clamped before it is measured, so the distance given to `band` is
        // not negative.
        const float stop = *scrollLimitLeft + halfWidth;
        focus.x = std::max(focus.x, stop);
        band(focus.x - stop, WarningLeft);
    }
    // If the limits lie closer together than the view is wide, the right stop is applied last and
    // wins; vertically the bottom one does.
    if (scrollLimitRight) {
        const float stop = *scrollLimitRight - halfWidth;
        focus.x = std::min(focus.x, stop);
        band(stop - focus.x, WarningRight);
    }
    if (scrollLimitTop) {
        const float stop = *scrollLimitTop - viewHeight;
        focus.y = std::min(focus.y, stop);
        band(stop - focus.y, WarningTop);
    }
    if (scrollLimitBottom) {
        const float stop = *scrollLimitBottom + viewHeight;
        focus.y = std::max(focus.y, stop);
        band(focus.y - stop, WarningBottom);
    }

    // Maps slowdown 0..1 onto the minimum scale..1: with a minimum of 0.2, a slowdown of 0.5 gives
    // 0.6. A minimum above 0 keeps the camera moving even when the focus sits on a limit.
    const float gain = scrollLimitSlowdownMinScale + slowdown * (1.0f - scrollLimitSlowdownMinScale);
    const float distance = engine::Vector2::Distance(current, focus);
    // The step grows with the distance, so the camera eases out near the focus: 10 units away with
    // gain 1, dt = 0.02 and a follow speed of 2 it moves 0.4. MoveTowards stops at the focus, so a
    // long frame cannot overshoot.
    engine::Vector2 next =
        engine::Vector2::MoveTowards(current, focus, gain * distance * dt * cameraFollowSpeed);

    // Keeps the lower edge of the view at or above world y = 0 by holding the centre at least half
    // a view height up.
    if (GameMode* mode = GameMode::main.get(); mode && mode->boundaryMode == GameMode::BoundaryMode::Floor)
        next.y = std::max(next.y, effectiveRange);

    SetCamera(next.x, next.y, effectiveRange);
}

void CameraBehaviour::PublishView() {
    const engine::Vector2 p = position();
    // Before the first step (or when it was frozen by hover) there is no chosen range yet.
    const float range = effectiveRange > 0.0f ? effectiveRange : viewHeight;
    const float rx = range * aspect();
    const float ry = range;
    // Packed as left, bottom, width and height of the visible rectangle.
    engine::Shader::SetGlobalVector(screenWorldCoordsID, {p.x - rx, p.y - ry, 2.0f * rx, 2.0f * ry});
    const float m = std::max(rx, ry);
    if (m > 0.0f) {
        const float inverse = 1.0f / (2.0f * m);
        // The square around the longer side, stored as its lower left corner and the inverse of
        // its size, so a shader gets 0..1 from one subtraction and one multiplication. With half
        // extents 16 and 9 around the origin this is (-16, -16, 1/32, 1/32), and x = 0 maps to
        // 0.5.
        engine::Shader::SetGlobalVector(screenWorldViewCoordsID, {p.x - m, p.y - m, inverse, inverse});
    }
    if (engine::SceneObject* quad = backgroundTarget.get()) {
        // Undoes the camera's depth, which puts a quad parented to an unrotated camera at world z
        // = 0.
        quad->transform().SetLocalPosition({0.0f, 0.0f, -transform().position().z});
        quad->transform().SetLocalScale({rx, ry, 1.0f});
    }
}

void CameraBehaviour::UpdateScreenParam() {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    // From here on screenResized is false again, and RenderImage sizes its textures by these
    // values.
    screenSize = {w, h};
    bufferSize = {w / FrameBufferDownscale, h / FrameBufferDownscale};
    backgroundSize = {w / BackgroundDownScale, h / BackgroundDownScale};
    const engine::Vector4 screenParam(static_cast<float>(w), static_cast<float>(h),
                                      1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h));
    engine::Shader::SetGlobalVector(screenParamID, screenParam);

    // Everything sized by the old screen goes before its successor is made, and nothing may
    // keep holding it (camera target, quad material, global), or a resizable window leaks.
    ReleaseBlurTextures();
    engine::Renderer* quadRenderer =
        backgroundTarget ? backgroundTarget->GetComponent<engine::Renderer>() : nullptr;
    if (backgroundTexture) {
        // The camera lets go of the texture before it is released, so it does not keep a released
        // texture as its target.
        if (engine::Camera* bg = backgroundCamera.get()) bg->SetTargetTexture(nullptr);
        if (quadRenderer && quadRenderer->sharedMaterial())
            quadRenderer->material()->SetTexture("_MainTex", nullptr);
        engine::Shader::SetGlobalTexture(backgroundTexID, nullptr);
        backgroundTexture->Release();
        backgroundTexture.reset();
    }

    backgroundTexture = std::make_shared<engine::RenderTexture>(backgroundSize[0], backgroundSize[1], 16);
    backgroundTexture->SetName("Background");
    if (engine::Camera* bg = backgroundCamera.get()) bg->SetTargetTexture(backgroundTexture);
    if (quadRenderer && quadRenderer->sharedMaterial())
        quadRenderer->material()->SetTexture("_MainTex", backgroundTexture);
    backgroundTexture->DiscardContents();
    engine::Shader::SetGlobalTexture(backgroundTexID, backgroundTexture);
    engine::Shader::SetGlobalVector(screenParamID, screenParam);
}

// ---------------------------------------------------------------------------------------------
// Placement and view

void CameraBehaviour::SetCamera(float x, float y, float size) {
    viewHeight = std::fabs(size);
    float depth = 0.0f;
    if (engine::Camera* cam = camera()) {
        if (cam->orthographic()) {
            if (cam->orthographicSize() != viewHeight) cam->SetOrthographicSize(viewHeight);
        } else {
            // Stands back just far enough that the half height seen at z = 0 equals viewHeight:
            // with a height of 10 and a 90 degree field of view the tangent is 1 and the depth
            // -10. An orthographic camera sets its size instead and stays at depth 0.
            depth = -viewHeight / std::tan(cam->fieldOfView() * kDegToRad * 0.5f);
        }
    }
    transform().SetPosition({x, y, depth});
}

// A new event replaces a running one at once. `zoom` is on the scale of cameraOffset: 0 is the
// base height and 1 adds the whole zoom height.
void CameraBehaviour::TriggerCameraEvent(engine::Vector2 location, float duration, float zoom) {
    cameraEventActive = true;
    cameraEventLocation = location;
    cameraEventDuration = duration;
    cameraEventZoom = zoom;
}

// An empty value lifts the limit on that side. Note the order of the arguments: left, bottom,
// right, top.
void CameraBehaviour::SetScrollLimitBounds(std::optional<float> left, std::optional<float> bottom,
                                           std::optional<float> right, std::optional<float> top) {
    scrollLimitLeft = left;
    scrollLimitBottom = bottom;
    scrollLimitRight = right;
    scrollLimitTop = top;
}

// Tells whether the background is wanted and has a camera, not whether it is being drawn:
// ApplyBackgroundState may keep it off while its layers are empty.
bool CameraBehaviour::renderBackground() const {
    return backgroundWanted_ && backgroundCamera.get();
}

void CameraBehaviour::SetRenderBackground(bool on) {
    backgroundWanted_ = on;
    ApplyBackgroundState();
}

void CameraBehaviour::SetLayerEnabled(int layer, bool enabled) {
    // Masking with 31 keeps the shift in range, so layer 33 means layer 1; the unsigned type lets
    // layer 31 use the top bit.
    const uint32_t bit = 1u << (static_cast<uint32_t>(layer) & 31u);
    uint32_t mask = static_cast<uint32_t>(cullingMask);
    mask = enabled ? (mask | bit) : (mask & ~bit);
    cullingMask = static_cast<int>(mask);
}

engine::Vector2 CameraBehaviour::position() const {
    const engine::Vector3 p = transform().position();
    return {p.x, p.y};
}

void CameraBehaviour::SetPosition(engine::Vector2 p) {
    // The depth belongs to the view height (a perspective camera stands back from z = 0).
    transform().SetPosition({p.x, p.y, transform().position().z});
}

float CameraBehaviour::aspect() const {
    if (const engine::Camera* cam = camera()) return cam->aspect();
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}

float CameraBehaviour::viewMax() const {
    const engine::Vector2 r = viewRange();
    return std::max(r.x, r.y);
}

engine::Vector4 CameraBehaviour::screenCornersWorld() const {
    const engine::Vector2 lo = screenBottomLeftWorld();
    const engine::Vector2 hi = screenTopRightWorld();
    return {lo.x, lo.y, hi.x, hi.y};
}

engine::Rect CameraBehaviour::screenRectWorld() const {
    const engine::Vector2 p = position();
    const engine::Vector2 r = viewRange();
    return {p.x - r.x, p.y - r.y, 2.0f * r.x, 2.0f * r.y};
}

// Compares with the size UpdateScreenParam last recorded, so it stays true until that has run.
bool CameraBehaviour::screenResized() const {
    return engine::Screen::width() != screenSize[0] || engine::Screen::height() != screenSize[1];
}

Bounds2D CameraBehaviour::GenerateViewBounds() const {
    const engine::Vector2 p = position();
    const engine::Vector2 half(viewWidth(), viewHeight);
    return Bounds2D(p - half, p + half);
}

// ---------------------------------------------------------------------------------------------
// Conversions

engine::Vector2 CameraBehaviour::ScreenToWorld(engine::Vector2 p) const {
    if (const engine::Camera* cam = camera()) {
        // The z passed in is the distance from the camera to the plane z = 0, so a perspective
        // camera also returns the point on the plane of play.
        const engine::Vector3 w = cam->ScreenToWorldPoint({p.x, p.y, -transform().position().z});
        return {w.x, w.y};
    }
    // No engine camera: the view rectangle around the position stands in.
    const engine::Vector2 half(viewWidth(), viewHeight);
    // Turns pixels into -1..1 across the screen: pixel 1440 of 1920 gives 0.5, half of the half
    // width right of the centre.
    const float u = p.x / static_cast<float>(engine::Screen::width()) * 2.0f - 1.0f;
    const float v = p.y / static_cast<float>(engine::Screen::height()) * 2.0f - 1.0f;
    const engine::Vector2 c = position();
    return {c.x + u * half.x, c.y + v * half.y};
}

engine::Vector2 CameraBehaviour::WorldToScreen(engine::Vector2 p) const {
    if (const engine::Camera* cam = camera()) {
        const engine::Vector3 s = cam->WorldToScreenPoint({p.x, p.y, 0.0f});
        return {s.x, s.y};
    }
    const engine::Vector2 half(viewWidth(), viewHeight);
    const engine::Vector2 c = position();
    // Before a view size is known every point maps to the screen centre instead of dividing by
    // zero.
    const float u = half.x != 0.0f ? (p.x - c.x) / half.x : 0.0f;
    const float v = half.y != 0.0f ? (p.y - c.y) / half.y : 0.0f;
    return {(u + 1.0f) * 0.5f * static_cast<float>(engine::Screen::width()),
            (v + 1.0f) * 0.5f * static_cast<float>(engine::Screen::height())};
}

// Both axes are divided by the longer side, so distances keep their proportions: on a 1920 x 1080
// screen the centre is (0.5, 0.28125).
engine::Vector2 CameraBehaviour::ScreenToRelative(engine::Vector2 p) {
    const float m = static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height()));
    return {p.x / m, p.y / m};
}

// Zero is the screen centre, and the longer side spans -1..1: the top right corner of a 1920 x
// 1080 screen is (1, 0.5625).
engine::Vector2 CameraBehaviour::ScreenToQuad(engine::Vector2 p) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float m = std::max(w, h);
    return {(2.0f * p.x - w) / m, (2.0f * p.y - h) / m};
}

// Static, so Awake can install it as a plain function for the touch input. With no main camera the
// screen point comes back unchanged.
engine::Vector2 CameraBehaviour::StaticScreenToWorld(engine::Vector2 screen) {
    const CameraBehaviour* behaviour = main.get();
    return behaviour ? behaviour->ScreenToWorld(screen) : screen;
}

engine::Vector2 CameraBehaviour::StaticScreenToRelative(engine::Vector2 screen) {
    return main ? ScreenToRelative(screen) : screen;
}

engine::Vector2 CameraBehaviour::realtimeWorldInputPosition() const {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    return ScreenToWorld({pointer.x, pointer.y});
}

// ---------------------------------------------------------------------------------------------
// Pause blur

void CameraBehaviour::SetRenderBlurBackground(bool on) {
    // Switching on only restarts the fade; the next Update turns on the hook and sets the masks.
    // Switching off drops the captured picture and restores both masks at once, so the scene can
    // be drawn again without waiting for that Update.
    doRenderBlurBackground = on;
    if (on) {
        blurFade = 0.0f;
        return;
    }
    blurRenderedFrame = false;
    if (engine::Camera* cam = camera()) cam->SetCullingMask(cullingMask);
    if (engine::Camera* bg = backgroundCamera.get()) bg->SetCullingMask(bgCullingMask);
}

void CameraBehaviour::ApplyBlurState() {
    if (CameraRenderImage* hook = renderImageComponent.get();
        hook && hook->enabled() != doRenderBlurBackground)
        hook->SetEnabled(doRenderBlurBackground);
    // The cameras get an empty mask rather than being disabled, because RenderImage runs from the
    // main camera's rendering and still has to draw the fade and the finished picture each frame.
    if (!doRenderBlurBackground) return;
    // Once the blurred picture exists neither camera needs to draw the scene.
    if (engine::Camera* cam = camera()) cam->SetCullingMask(blurRenderedFrame ? 0 : cullingMask);
    if (engine::Camera* bg = backgroundCamera.get())
        bg->SetCullingMask(blurRenderedFrame ? 0 : bgCullingMask);
}

void CameraBehaviour::ReleaseBlurTextures() {
    // The fade material lets go of the blurred texture first, or it would go on holding one that
    // has been released. Every step checks for null, so calling this before anything was made does
    // nothing.
    if (fadeMaterial) fadeMaterial->SetTexture(secondTexID, nullptr);
    for (auto& texture : blurFrameTextures) {
        if (texture) texture->Release();
        texture.reset();
    }
    if (sourceFrameTexture) sourceFrameTexture->Release();
    sourceFrameTexture.reset();
}

void CameraBehaviour::RenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    if (!source) return;
    const engine::RenderTextureFormat format = source->format();
    const auto& first = blurFrameTextures[0];
    // Made again when the size or the format of the camera's picture has changed. bufferSize comes
    // from an integer division and can be 0 for a tiny window, so the comparison takes 1 as the
    // least side.
    if (!first || first->width() != std::max(1, bufferSize[0]) ||
        first->height() != std::max(1, bufferSize[1]) || first->format() != format) {
        ReleaseBlurTextures();
        // The sharp copy keeps the full screen size because the fade starts from it; only the
        // blurred picture is scaled down.
        sourceFrameTexture = std::make_shared<engine::RenderTexture>(screenSize[0], screenSize[1], 0, format);
        sourceFrameTexture->SetName("Pause Frame");
        sourceFrameTexture->Create();
        for (auto& texture : blurFrameTextures) {
            texture = std::make_shared<engine::RenderTexture>(bufferSize[0], bufferSize[1], 0, format);
            texture->SetName("Pause Blur");
            texture->Create();
        }
        renderTextureFormat = format;
        blurRenderedFrame = false;
    }

    // The hook is switched off in the next ApplyBlurState, so it may still be called after the
    // blur was turned off; the picture then passes through unchanged.
    if (!doRenderBlurBackground) {
        engine::Graphics::Blit(source, destination);
        return;
    }

    engine::RenderTexture* blurred = blurFrameTextures[0].get();
    // Captured only once: afterwards the cameras draw nothing, so `source` no longer holds the
    // scene.
    if (!blurRenderedFrame) {
        sourceFrameTexture->DiscardContents();
        blurred->DiscardContents();
        engine::Graphics::Blit(source, sourceFrameTexture.get());
        engine::Graphics::Blit(source, blurred);
        if (blurMaterial) {
            blurMaterial->SetFloat(blurScaleID, kBlurScale);
            // Each round blurs into the scratch texture with pass 0 and back with pass 1, since a
            // texture cannot be read and written in the same pass. The result is therefore in
            // `blurred` after every round, and more rounds blur it further. Without a blur
            // material the scaled-down copy is used as it is.
            for (int i = 0; i < MenuBlurFrameCount; ++i) {
                std::shared_ptr<engine::RenderTexture> scratch =
                    engine::RenderTexture::GetTemporary(bufferSize[0], bufferSize[1], 0, renderTextureFormat);
                scratch->SetFilterMode(engine::FilterMode::Bilinear);
                engine::Graphics::Blit(blurred, scratch.get(), blurMaterial.get(), 0);
                blurred->DiscardContents();
                engine::Graphics::Blit(scratch.get(), blurred, blurMaterial.get(), 1);
                engine::RenderTexture::ReleaseTemporary(scratch);
            }
        }
        blurRenderedFrame = true;
    }

    if (blurFade < 1.0f) {
        // A fade of no length is done at once rather than dividing by zero.
        blurFade = fadeDuration > 0.0f
                       ? std::min(1.0f, blurFade + engine::Time::unscaledDeltaTime() / fadeDuration)
                       : 1.0f;
        if (fadeMaterial) {
            // With a fade of 0.5 s and frames of 0.1 s, blurFade grows by 0.2 a frame; at 0.4 the
            // eased amount is 0.16 * 2.2 = 0.352. Unscaled time keeps the fade going during the
            // pause. Without a fade material the blurred picture shows at once.
            fadeMaterial->SetFloat(fadeID, SmoothStep01(blurFade));
            fadeMaterial->SetTexture(secondTexID, blurFrameTextures[0]);
            engine::Graphics::Blit(sourceFrameTexture.get(), destination, fadeMaterial.get(), -1);
            return;
        }
    }
    engine::Graphics::Blit(blurred, destination);
}

ENGINE_REGISTER(CameraRenderImage, engine::Behaviour) {
    type.Field("target", &CameraRenderImage::target);
}

ENGINE_REGISTER(CameraBehaviour, engine::Behaviour) {
    type.Field("cameraFollowSpeed", &CameraBehaviour::cameraFollowSpeed);
    type.Field("overrideCameraViewHeight", &CameraBehaviour::overrideCameraViewHeight);
    type.Field("overrideCameraViewHeightValue", &CameraBehaviour::overrideCameraViewHeightValue);
    // The first SetCamera overwrites this value; until then it serves as the half height for the
    // limits and for PublishView.
    type.Field("viewHeight", &CameraBehaviour::viewHeight);
    type.Field("fadeDuration", &CameraBehaviour::fadeDuration);
    type.Field("updateOnPause", &CameraBehaviour::updateOnPause);
    type.Field("scrollLimitSlowdownRange", &CameraBehaviour::scrollLimitSlowdownRange);
    type.Field("scrollLimitSlowdownMinScale", &CameraBehaviour::scrollLimitSlowdownMinScale);
    type.Field("scrollLimitLeft", &CameraBehaviour::scrollLimitLeft);
    type.Field("scrollLimitBottom", &CameraBehaviour::scrollLimitBottom);
    type.Field("scrollLimitRight", &CameraBehaviour::scrollLimitRight);
    type.Field("scrollLimitTop", &CameraBehaviour::scrollLimitTop);
    type.Field("backgroundCamera", &CameraBehaviour::backgroundCamera);
    type.Field("backgroundTarget", &CameraBehaviour::backgroundTarget);
    type.Field("followTarget", &CameraBehaviour::followTarget);
    type.Method("ClearCameraEvent", &CameraBehaviour::ClearCameraEvent);
}

}  // namespace Tamsel
