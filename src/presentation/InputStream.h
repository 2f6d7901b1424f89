#pragma once
// The device camera feed (InputStream::main, the first live one). It asks for the camera,
// opens the preferred one, copies each new camera frame through the fetch material into a
// square upright texture published as "_StreamTex", and keeps a slowly refreshed ring of
// blurred 180 x 180 maps ("_CameraTex00" the newest, "_CameraTex10" the one before) with the
// cross-fade factor "_CameraLerp". Until a camera delivers, all three show the camera error
// texture. Menus that need the feed while the game is paused hold the pause counter.

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "foundation/ShaderID.h"

namespace engine {
class CameraTexture;
class Material;
class RenderTexture;
class Texture2D;
}  // namespace engine

namespace Tamsel {

class InputStream : public engine::Behaviour {
public:
    enum class RequestProcess { None = 0, Polling = 1, Denied = 2, Granted = 3 };
    enum class CameraPreference { Rear = 0, Front = 1 };

    static constexpr const char* CAMERA_PERMISSION = "android.permission.CAMERA";
    // Largest side of the square copy, and the capture size asked of a chosen camera.
    static constexpr int FrameSize = 360;
    // Shortest blur-map period and the cross-fade time, seconds of real time.
    static constexpr float UpdateInterval = 0.2f;
    static constexpr int BlurMapCount = 1;
    static constexpr int BlurSlotCount = 3;
    static constexpr int BlurMapSize = 180;
    static constexpr int RequestedFrameRate = 20;
    // Frames of a camera that reports 32 or less on a side are not a picture yet.
    static constexpr int MinValidSide = 32;

    static inline engine::Ref<InputStream> main;
    // Written by the permission handlers, which may run on another thread.
    static inline std::atomic<RequestProcess> requestProcess{RequestProcess::None};

    // Raised with the camera index when the camera first delivers a valid frame.
    engine::Event<int> onCameraInitialized;
    CameraPreference preferredCamera = CameraPreference::Rear;
    std::unique_ptr<engine::CameraTexture> cameraTexture;
    int cameraIndex = 0;
    std::shared_ptr<engine::RenderTexture> blitTexture;
    bool cameraTextureValid = false;
    engine::TextureWrapMode wrapMode = engine::TextureWrapMode::Clamp;
    bool playOnAwake = true;
    bool hasStarted = false;
    bool isPlaying = false;
    engine::RoutineHandle updateRoutine, blurRoutine;
    std::array<std::array<std::shared_ptr<engine::RenderTexture>, BlurMapCount>, BlurSlotCount> blurMaps;
    std::array<std::shared_ptr<engine::Texture>, BlurMapCount> previousMaps;
    std::shared_ptr<engine::RenderTexture> blurFrame;
    int targetIndex = 0;
    int sampleIndex = 0;
    std::shared_ptr<engine::Material> blurMaterial;
    float blurMapTimestamp = 0.0f;
    bool blurMapUpdated = false;
    std::shared_ptr<engine::Material> fetchMaterial, copyMaterial;
    ShaderID streamTexID{"_StreamTex"}, streamTexSizeID{"_StreamTexSize"}, cameraLerpID{"_CameraLerp"},
        textureSizeID{"_TextureSize"}, blurScaleID{"_BlurScale"};
    std::vector<ShaderID> cameraTexIDs0 = ShaderID::MakeArray("_CameraTex0", BlurMapCount);
    std::vector<ShaderID> cameraTexIDs1 = ShaderID::MakeArray("_CameraTex1", BlurMapCount);
    int ignoreFrameCount = 0;
    int pauseCounter = 0;
    int currentCameraAngle = -1;
    std::array<std::string, 4> angleKeywords{"_CAMERA_ANGLE_0", "_CAMERA_ANGLE_90", "_CAMERA_ANGLE_180",
                                             "_CAMERA_ANGLE_270"};
    std::array<std::string, 2> flipKeywords{"_CAMERA_FLIP_0", "_CAMERA_FLIP_1"};

    // The chosen camera opens, or there is no camera at all. Reads the last probe's answer.
    static bool hasPermission();
    // Asks again (a probe on the media worker); nothing while a request is open.
    static void RequestPermission();
    // The desktop has no settings page for the camera: this asks again.
    static void OpenSettingsMenu();
    // Why the last request was refused (the device and the system's text); empty otherwise.
    static std::string permissionReason();
    static void IncrementPauseCounter();
    // Never below 0.
    static void DecrementPauseCounter();

    // Starts opening the camera, once per component.
    void Play();
    bool cameraValid() const { return cameraTextureValid; }
    // The camera when it delivers valid frames, else null.
    engine::CameraTexture* cameraTextureHandle() const;
    // Valid, and a new camera frame arrived this frame.
    bool didUpdateThisFrame() const;
    // What the feed shows before the camera works (the camera error texture).
    const std::shared_ptr<engine::Texture>& sourceTexture() const { return sourceTexture_; }
    // Shown at once while the camera is not valid yet.
    void SetSourceTexture(std::shared_ptr<engine::Texture> texture);
    // A new readable texture of texWidth x texHeight holding the part `rect` of the square
    // copy (which spans 0..1 on both axes), owned by the caller; null for a size of 0 or
    // less, or before there is a square copy.
    std::shared_ptr<engine::Texture2D> CopyRect(engine::Rect rect, int texWidth, int texHeight) const;
    void SwapPreferredCamera();
    // Accepted; desktop cameras keep their own exposure.
    void LockExposureMode(bool locked);

    InputStream();
    ~InputStream() override;

    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyTexture(engine::Texture* texture);
    void SetFlipKeyword(int index);
    void SetAngleKeyword(int index);
    void ApplyRotation();
    void CopyCameraFrame();
    engine::Routine OpeningRoutine(CameraPreference preference);
    engine::Routine StreamUpdateRoutine();
    engine::Routine BlurRoutine();

    std::shared_ptr<engine::Texture> sourceTexture_;
    bool live_ = false;
};

}  // namespace Tamsel
