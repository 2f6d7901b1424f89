#pragma once
// The one camera controller of every scene, made by the game mode from the camera template.
// Each frame it eases the view towards its focus (a camera event, a fixed follow target, else
// the player), zooms out with the player's speed, slows down and stops at the scroll limits
// the player hands it, keeps the view above the floor, and publishes the view to the shaders.
// It owns the background camera (half resolution, onto a quad behind the play) and the
// blurred freeze-frame shown while the game is paused. Screen coordinates are pixels from
// the bottom left; "relative" divides them by the longer screen side; "quad" is centred with
// the longer side spanning -1..1.

#include <array>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Bounds2D.h"
#include "foundation/ShaderID.h"

namespace engine {
class Camera;
class Material;
class RenderTexture;
class SceneObject;
enum class RenderTextureFormat;
}  // namespace engine

namespace Tamsel {

class CameraBehaviour;

// Hands the camera's rendered frame to CameraBehaviour::RenderImage; enabled only while the
// pause blur is on, so the camera renders straight to its target otherwise.
class CameraRenderImage : public engine::Behaviour {
public:
    ENGINE_RENDER_IMAGE_HOOK
    engine::Ref<CameraBehaviour> target;

    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
};

class CameraBehaviour : public engine::Behaviour {
public:
    static inline engine::Ref<CameraBehaviour> main;

    static constexpr int MenuBlurFrameCount = 3;
    static constexpr int FrameBufferDownscale = 5;
    static constexpr int BackgroundDownScale = 2;

    // Scroll-limit warning sides.
    static constexpr int WarningTop = 1;
    static constexpr int WarningRight = 2;
    static constexpr int WarningBottom = 4;
    static constexpr int WarningLeft = 8;

    float cameraFollowSpeed = 7.0f;
    engine::Ref<engine::Camera> cameraComponent;
    // Current zoom-out, eased towards the step's zoom target (0 none, 1 full).
    float cameraOffset = 0.0f;
    bool overrideCameraViewHeight = false;
    float overrideCameraViewHeightValue = 0.0f;
    bool doRenderBlurBackground = false;
    // Half height of the view as last applied by SetCamera.
    float viewHeight = 0.0f;
    // Half of the view height chosen by the last step that was not frozen.
    float effectiveRange = 0.0f;
    // Base full view height, from the tuning asset.
    float setViewHeight = 0.0f;
    bool cameraZoomInTransit = false;
    engine::Vector2 cameraEventLocation;
    bool cameraEventActive = false;
    // Seconds left; zero or less runs until cleared.
    float cameraEventDuration = 0.0f;
    float cameraEventZoom = 1.0f;
    // Seconds of the pause blur's fade-in.
    float fadeDuration = 1.0f;
    // Steps with unscaled time, so the camera moves while the game is paused.
    bool updateOnPause = false;
    float scrollLimitSlowdownRange = 20.0f;
    float scrollLimitSlowdownMinScale = 0.3f;
    std::optional<float> scrollLimitLeft, scrollLimitBottom, scrollLimitRight, scrollLimitTop;
    int scrollLimitWarningFlags = 0;
    int cullingMask = -1;
    int bgCullingMask = -1;
    engine::Ref<CameraRenderImage> renderImageComponent;
    std::shared_ptr<engine::Material> blurMaterial, fadeMaterial;
    std::shared_ptr<engine::RenderTexture> sourceFrameTexture;
    std::array<std::shared_ptr<engine::RenderTexture>, 2> blurFrameTextures;
    engine::RenderTextureFormat renderTextureFormat{};
    bool blurRenderedFrame = false;
    float blurFade = 0.0f;
    engine::Ref<engine::Camera> backgroundCamera;
    engine::Ref<engine::SceneObject> backgroundTarget;
    std::shared_ptr<engine::RenderTexture> backgroundTexture;
    std::array<int, 2> screenSize{0, 0};
    std::array<int, 2> bufferSize{0, 0};
    std::array<int, 2> backgroundSize{0, 0};
    ShaderID blurScaleID{"_BlurScale"}, screenParamID{"_ScreenParam"},
        screenWorldCoordsID{"_ScreenWorldCoords"}, screenWorldViewCoordsID{"_ScreenWorldViewCoords"},
        backgroundTexID{"_BackgroundTex"}, fadeID{"_Fade"}, secondTexID{"_SecondTex"};
    // A fixed focus followed instead of the player (set by the template only).
    engine::Ref<engine::SceneObject> followTarget;

    // Placement: size is the view's half height (its sign is dropped).
    void SetCamera(float x, float y, float size);
    void SetCamera(engine::Vector2 target, float halfHeight) { SetCamera(target.x, target.y, halfHeight); }
    void TriggerCameraEvent(engine::Vector2 location, float duration, float zoom);
    void ClearCameraEvent() { cameraEventActive = false; }
    void SetScrollLimitBounds(std::optional<float> left, std::optional<float> bottom,
                              std::optional<float> right, std::optional<float> top);
    // Whether the background is wanted; its camera and quad run only while something on the
    // background layers has something to draw.
    bool renderBackground() const;
    void SetRenderBackground(bool on);
    // Takes effect when the stored mask is next given to the camera.
    void SetLayerEnabled(int layer, bool enabled);

    // Pause blur: on starts a new fade into a new blurred picture; off restores the live one.
    bool renderBlurBackground() const { return doRenderBlurBackground; }
    void SetRenderBlurBackground(bool on);
    void RenderImage(engine::RenderTexture* source, engine::RenderTexture* destination);

    // x and y of the camera; writing keeps its depth.
    engine::Vector2 position() const;
    void SetPosition(engine::Vector2 p);

    engine::Camera* camera() const { return cameraComponent.get(); }
    float viewWidth() const { return viewHeight * aspect(); }
    // Half extents of the view chosen by the last step.
    engine::Vector2 viewRange() const { return {effectiveRange * aspect(), effectiveRange}; }
    float viewMax() const;
    engine::Vector2 screenBottomLeftWorld() const { return position() - viewRange(); }
    engine::Vector2 screenTopRightWorld() const { return position() + viewRange(); }
    engine::Vector4 screenCornersWorld() const;
    engine::Rect screenRectWorld() const;
    bool screenResized() const;
    // position -/+ (viewWidth, viewHeight).
    Bounds2D GenerateViewBounds() const;

    engine::Vector2 ScreenToWorld(engine::Vector2 p) const;
    engine::Vector2 WorldToScreen(engine::Vector2 p) const;
    static engine::Vector2 ScreenToRelative(engine::Vector2 p);
    engine::Vector2 WorldToRelative(engine::Vector2 p) const { return ScreenToRelative(WorldToScreen(p)); }
    static engine::Vector2 ScreenToQuad(engine::Vector2 p);
    engine::Vector2 WorldToQuad(engine::Vector2 p) const { return ScreenToQuad(WorldToScreen(p)); }
    // Through the main camera; the input unchanged without one.
    static engine::Vector2 StaticScreenToWorld(engine::Vector2 screen);
    static engine::Vector2 StaticScreenToRelative(engine::Vector2 screen);
    engine::Vector2 realtimeWorldInputPosition() const;

    // One step of following and zoom over dt seconds.
    void UpdateCamera(float dt);
    // Measures the screen and remakes the background target at the new size.
    void UpdateScreenParam();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool backgroundWanted_ = true;
    bool backgroundStale_ = false;  // switched on since its picture was last drawn

    float aspect() const;
    void ApplyBlurState();
    void ApplyBackgroundState();
    void ReleaseBlurTextures();
    void PublishView();
};

}  // namespace Tamsel
