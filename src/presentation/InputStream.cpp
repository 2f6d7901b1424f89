/*
 * Carries camera pictures from the device to global shader textures through a chain of routines.
 * Play starts OpeningRoutine, which picks a device, waits for its first usable frame and then
 * starts StreamUpdateRoutine. That loop copies new frames into blitTexture, pauses and resumes the
 * device, and keeps one BlurRoutine going at a time. BlurRoutine fills the next slot of the ring
 * and hands it back through sampleIndex, blurMapTimestamp and blurMapUpdated. Awake has to come
 * first, because it makes the materials and the placeholder textures that the later steps use.
 */
#include "presentation/InputStream.h"

#include <algorithm>
#include <limits>

#include "data/AssetList.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/media/CameraPermission.h"
#include "engine/media/CameraTexture.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "foundation/Utility.h"
#include "game/LevelGameMode.h"

namespace Tamsel {

ENGINE_REGISTER_ENUM(InputStream::CameraPreference, {{"Rear", 0}, {"Front", 1}});
ENGINE_REGISTER_ENUM(InputStream::RequestProcess,
                     {{"None", 0}, {"Polling", 1}, {"Denied", 2}, {"Granted", 3}});

ENGINE_REGISTER(InputStream, engine::Behaviour) {
    type.Field("preferredCamera", &InputStream::preferredCamera);
    type.Field("wrapMode", &InputStream::wrapMode);
    type.Field("playOnAwake", &InputStream::playOnAwake);
    type.Method("Play", &InputStream::Play);
    type.Method("SwapPreferredCamera", &InputStream::SwapPreferredCamera);
    type.Method("LockExposureMode", &InputStream::LockExposureMode);
}

namespace {

// Made once and reused for every request; they only store the answer.
void OnPermissionGranted() {
    InputStream::requestProcess = InputStream::RequestProcess::Granted;
}
void OnPermissionDenied() {
    InputStream::requestProcess = InputStream::RequestProcess::Denied;
}

// A missing shader is logged but still yields a material object, so callers use the result without
// a null check.
std::shared_ptr<engine::Material> MaterialFrom(const std::shared_ptr<engine::Shader>& shader,
                                               const char* what) {
    if (!shader) engine::Log::Error("InputStream: the registry has no {} shader", what);
    return std::make_shared<engine::Material>(shader);
}

}  // namespace

InputStream::InputStream() = default;
InputStream::~InputStream() = default;

bool InputStream::hasPermission() {
    return engine::CameraPermission::granted();
}

void InputStream::RequestPermission() {
    if (requestProcess == RequestProcess::Polling) return;
    // Set before the request goes out, so that an answer arriving at once is not overwritten by
    // Polling.
    requestProcess = RequestProcess::Polling;
    engine::CameraPermission::Request(OnPermissionGranted, OnPermissionDenied);
}

void InputStream::OpenSettingsMenu() {
    engine::Log::Info("No camera settings page on the desktop: asking for the camera again");
    RequestPermission();
}

std::string InputStream::permissionReason() {
    return engine::CameraPermission::reason();
}

// The count lives on the main instance, so a call made while there is none is not remembered.
void InputStream::IncrementPauseCounter() {
    if (InputStream* s = main.get()) ++s->pauseCounter;
}

void InputStream::DecrementPauseCounter() {
    if (InputStream* s = main.get()) s->pauseCounter = std::max(0, s->pauseCounter - 1);
}

void InputStream::Awake() {
    main = Utility::EnsureInstance(main, this);
    // Only the instance that became main goes on. Any other keeps live_ false, which turns its
    // Play and OnDestroy into no-ops.
    if (main.get() != this) return;
    live_ = true;
    const AssetList* registry = AssetList::main.get();
    std::shared_ptr<engine::Texture> error = registry ? registry->cameraErrorTexture : nullptr;
    if (!error) {
        engine::Log::Error("InputStream: the registry has no camera error texture; the feed shows black");
        error = engine::Texture2D::blackTexture();
    }
    sourceTexture_ = error;
    engine::Shader::SetGlobalTexture(streamTexID, error);
    engine::Shader::SetGlobalTexture(cameraTexIDs0[0], error);
    engine::Shader::SetGlobalTexture(cameraTexIDs1[0], error);
    // Standing in as the previous map, the placeholder is what the first blurred camera map fades
    // in from.
    previousMaps[0] = error;
    fetchMaterial = MaterialFrom(registry ? registry->frameCameraFetchShader : nullptr, "camera fetch");
    copyMaterial = MaterialFrom(registry ? registry->frameCameraCopyShader : nullptr, "camera copy");
    // The keyword setters and ApplyTexture use fetchMaterial unchecked, so they come after it is
    // made.
    SetFlipKeyword(0);
    SetAngleKeyword(0);
    ApplyTexture(error.get());
    // The swap has to precede Play, which hands the preference to the opening routine by value; a
    // later swap does not change a camera that is already being opened.
    if (const LevelGameMode* stage = LevelGameMode::main.get(); stage && stage->reverseCamera)
        SwapPreferredCamera();
    if (playOnAwake) Play();
}

void InputStream::OnDestroy() {
    if (!live_) return;
    // The update loop uses cameraTexture across frames, so both routines stop before the device is
    // closed.
    StopRoutine(updateRoutine);
    StopRoutine(blurRoutine);
    cameraTexture.reset();  // closes the device
    if (main.get() == this) main.reset();
}

void InputStream::SetSourceTexture(std::shared_ptr<engine::Texture> texture) {
    sourceTexture_ = std::move(texture);
    // Before Awake there is no fetch material, so the texture is only stored. Once the camera is
    // valid, blitTexture belongs to the feed and is left alone.
    if (!cameraTextureValid && sourceTexture_ && fetchMaterial) ApplyTexture(sourceTexture_.get());
}

// Turns on the keyword at index and turns off the others, so exactly one flip variant is active
// for an index in range.
void InputStream::SetFlipKeyword(int index) {
    for (int i = 0; i < static_cast<int>(flipKeywords.size()); ++i) {
        if (i == index)
            fetchMaterial->EnableKeyword(flipKeywords[static_cast<size_t>(i)]);
        else
            fetchMaterial->DisableKeyword(flipKeywords[static_cast<size_t>(i)]);
    }
}

void InputStream::SetAngleKeyword(int index) {
    for (int i = 0; i < static_cast<int>(angleKeywords.size()); ++i) {
        if (i == index)
            fetchMaterial->EnableKeyword(angleKeywords[static_cast<size_t>(i)]);
        else
            fetchMaterial->DisableKeyword(angleKeywords[static_cast<size_t>(i)]);
    }
}

// Makes a new square target and publishes it, so it is needed only when the source changes;
// CopyCameraFrame then redraws the same target and the global binding stays good. The side is the
// smallest of width, height and FrameSize: a 640 x 480 source gives 360, a 320 x 240 one gives
// 240.
void InputStream::ApplyTexture(engine::Texture* texture) {
    if (!texture) return;
    const int side = std::min({texture->width(), texture->height(), FrameSize});
    blitTexture = std::make_shared<engine::RenderTexture>(side, side, 0, engine::RenderTextureFormat::ARGB32);
    blitTexture->SetName("Camera Stream");
    blitTexture->SetWrapMode(wrapMode);
    blitTexture->DiscardContents();
    fetchMaterial->SetVector(textureSizeID,
                             engine::Vector4(static_cast<float>(texture->width()),
                                             static_cast<float>(texture->height()), 0.0f, 0.0f));
    engine::Graphics::Blit(texture, blitTexture.get(), fetchMaterial.get(), 0);
    engine::Shader::SetGlobalTexture(streamTexID, blitTexture);
    const float s = static_cast<float>(side);
    // Size first, then its reciprocal: a side of 360 is sent as (360, 360, 1/360, 1/360).
    engine::Shader::SetGlobalVector(streamTexSizeID, engine::Vector4(s, s, 1.0f / s, 1.0f / s));
}

void InputStream::Play() {
    // hasStarted is not cleared again here, so a second call does nothing, even when the first
    // found no camera.
    if (hasStarted || !live_) return;
    hasStarted = true;
    StartRoutine(OpeningRoutine(preferredCamera));
}

// The pointer stays owned by this component and ends with it, so callers should not keep it.
engine::CameraTexture* InputStream::cameraTextureHandle() const {
    return cameraTextureValid ? cameraTexture.get() : nullptr;
}

bool InputStream::didUpdateThisFrame() const {
    return cameraTextureValid && cameraTexture && cameraTexture->didUpdateThisFrame();
}

void InputStream::SwapPreferredCamera() {
    preferredCamera =
        preferredCamera == CameraPreference::Rear ? CameraPreference::Front : CameraPreference::Rear;
}

void InputStream::LockExposureMode(bool /*locked*/) {}

void InputStream::ApplyRotation() {
    const int angle = cameraTexture ? cameraTexture->videoRotationAngle() : 0;
    // The stored angle starts at -1, so a first reading of 0 still gets past this test and sets
    // its keyword.
    if (angle == currentCameraAngle) return;
    currentCameraAngle = angle;
    // Wraps the quarter turns into 0..3, negative ones too: -90 gives -1, then 3, the 270 keyword;
    // 450 gives 5, then 1, the 90 keyword.
    SetAngleKeyword(((angle / 90) % 4 + 4) % 4);
}

// Needs an open camera and the target made by ApplyTexture. The update loop calls it only after
// didUpdateThisFrame, which implies both.
void InputStream::CopyCameraFrame() {
    engine::Texture2D* picture = cameraTexture->texture().get();
    fetchMaterial->SetVector(textureSizeID,
                             engine::Vector4(static_cast<float>(picture->width()),
                                             static_cast<float>(picture->height()), 0.0f, 0.0f));
    blitTexture->DiscardContents();
    engine::Graphics::Blit(picture, blitTexture.get(), fetchMaterial.get(), 0);
}

engine::Routine InputStream::OpeningRoutine(CameraPreference preference) {
    co_await engine::WaitForEndOfFrame{};
    // The device list is the last probe's; without one yet, ask and wait for it.
    if (!engine::CameraPermission::probed()) {
        // A probe already under way is only waited for. The empty handlers leave requestProcess as
        // it was.
        if (engine::CameraPermission::state() != engine::CameraPermissionState::Polling)
            engine::CameraPermission::Request({}, {});
        co_await engine::WaitUntil{[] { return engine::CameraPermission::probed(); }};
    }
    const std::vector<engine::CameraDeviceInfo> devices = engine::CameraPermission::devices();
    // The facing matters only when there is a choice; a single camera is opened by the fallback
    // below whichever way it faces.
    if (devices.size() >= 2) {
        for (size_t i = 0; i < devices.size(); ++i) {
            const bool front = devices[i].isFrontFacing;
            if (front == (preference == CameraPreference::Front)) {
                cameraTexture = std::make_unique<engine::CameraTexture>(devices[i], FrameSize, FrameSize,
                                                                        RequestedFrameRate);
                cameraIndex = static_cast<int>(i);
                break;
            }
        }
    }
    // Also reached when no device faces the wanted way, for example two rear cameras with Front
    // preferred. The first device is then opened without asking for a size or frame rate.
    if (!cameraTexture && !devices.empty()) {
        cameraTexture = std::make_unique<engine::CameraTexture>(devices[0]);
        cameraIndex = 0;
    }
    if (!cameraTexture) {
        SetFlipKeyword(0);
        SetAngleKeyword(0);
        engine::Log::Info("No camera: the camera feed shows the camera error texture");
        co_return;
    }
    cameraTexture->Play();
    isPlaying = true;
    SetFlipKeyword(0);
    SetAngleKeyword(0);
    // No time limit: a camera that never delivers leaves the feed on the error texture.
    for (;;) {
        co_await engine::WaitForEndOfFrame{};
        // Both sides must exceed MinValidSide and the frame must be new, so a device still
        // reporting a 16 x 16 placeholder keeps the loop waiting.
        if (cameraTexture && cameraTexture->width() > MinValidSide &&
            cameraTexture->height() > MinValidSide && cameraTexture->didUpdateThisFrame())
            break;
    }
    // The angle keyword has to be set before ApplyTexture, or the first camera picture would be
    // drawn with the angle set above.
    ApplyRotation();
    onCameraInitialized.Invoke(cameraIndex);
    cameraTextureValid = true;
    // The target made for the placeholder may have another side, so a new one is made to fit the
    // camera's picture.
    ApplyTexture(cameraTexture->texture().get());
    updateRoutine = StartRoutine(StreamUpdateRoutine());
}

engine::Routine InputStream::StreamUpdateRoutine() {
    const AssetList* registry = AssetList::main.get();
    blurFrame = std::make_shared<engine::RenderTexture>(BlurMapSize, BlurMapSize, 0);
    blurFrame->SetWrapMode(wrapMode);
    blurMaterial = MaterialFrom(registry ? registry->frameLinearBlurShader : nullptr, "linear blur");
    blurMaterial->SetFloat(blurScaleID, 1.5f);
    for (auto& slot : blurMaps)
        for (auto& map : slot) {
            map = std::make_shared<engine::RenderTexture>(BlurMapSize, BlurMapSize, 0);
            map->SetWrapMode(wrapMode);
        }
    for (;;) {
        // A time scale of zero counts as paused, unless someone holds the pause counter.
        const bool shouldPlay =
            engine::Time::timeScale() > std::numeric_limits<float>::denorm_min() || pauseCounter > 0;
        if (didUpdateThisFrame()) {
            // After a resume the next three new frames are dropped and the fourth is copied;
            // meanwhile the feed keeps its last picture.
            if (ignoreFrameCount <= 0)
                CopyCameraFrame();
            else
                --ignoreFrameCount;
            // Paused only on a frame that brought a new picture.
            if (!shouldPlay && isPlaying) {
                cameraTexture->Pause();
                isPlaying = false;
            }
        }
        if (shouldPlay && !isPlaying) {
            cameraTexture->Play();
            isPlaying = true;
            ignoreFrameCount = 3;
        }
        // A paused camera starts no further blur, but one already running finishes and is still
        // published below.
        if (!blurRoutine.running() && isPlaying) blurRoutine = StartRoutine(BlurRoutine());
        if (blurMapUpdated) {
            blurMapUpdated = false;
            const std::shared_ptr<engine::RenderTexture>& m = blurMaps[static_cast<size_t>(sampleIndex)][0];
            // The old newest map becomes the previous one. It has to be bound from previousMaps
            // before that entry is overwritten, or both textures would show the same map and the
            // fade would vanish.
            engine::Shader::SetGlobalTexture(cameraTexIDs0[0], m);
            engine::Shader::SetGlobalTexture(cameraTexIDs1[0], previousMaps[0]);
            previousMaps[0] = m;
        }
        const float since = engine::Time::realtimeSinceStartup() - blurMapTimestamp;
        // A map 0.05 s old gives 0.25; from 0.2 s on the factor stays at 1. Real time keeps the
        // fade moving while the game is paused.
        engine::Shader::SetGlobalFloat(cameraLerpID, std::clamp(since / UpdateInterval, 0.0f, 1.0f));
        co_await engine::WaitForEndOfFrame{};
    }
}

// Blurs in two passes, each followed by a wait, so that the work is spread over frames.
engine::Routine InputStream::BlurRoutine() {
    const float start = engine::Time::realtimeSinceStartup();
    // Three slots let one be written while the other two are on show: with slot 2 the newest and
    // slot 1 the previous, slot 0 is the target.
    targetIndex = (targetIndex + 1) % BlurSlotCount;
    auto& maps = blurMaps[static_cast<size_t>(targetIndex)];
    for (size_t i = 0; i < maps.size(); ++i) {
        // The first map is drawn from the square copy, and each further one would be drawn from
        // the map before it.
        engine::Texture* source =
            i == 0 ? static_cast<engine::Texture*>(blitTexture.get()) : maps[i - 1].get();
        maps[i]->DiscardContents();
        blurFrame->DiscardContents();
        engine::Graphics::Blit(source, blurFrame.get(), blurMaterial.get(), 0);
        co_await engine::WaitForEndOfFrame{};
        engine::Graphics::Blit(blurFrame.get(), maps[i].get(), blurMaterial.get(), 1);
        co_await engine::WaitForEndOfFrame{};
    }
    const float elapsed = engine::Time::realtimeSinceStartup() - start;
    // A blur that took 0.05 s waits another 0.15 s, so the running cross-fade can reach 1 before
    // the next map replaces its end point.
    if (elapsed < UpdateInterval) co_await engine::WaitForSecondsRealtime{UpdateInterval - elapsed};
    // Taken after the wait, so that the new fade starts near 0.
    blurMapTimestamp = engine::Time::realtimeSinceStartup();
    blurMapUpdated = true;
    sampleIndex = targetIndex;
    blurRoutine = {};
}

std::shared_ptr<engine::Texture2D> InputStream::CopyRect(engine::Rect rect, int texWidth,
                                                         int texHeight) const {
    if (texWidth <= 0 || texHeight <= 0 || !blitTexture) return nullptr;
    // Past the device's limit no target can be made.
    const int limit =
        engine::RenderDevice::current() ? engine::RenderDevice::current()->maxTextureSize() : 4096;
    if (texWidth > limit || texHeight > limit) return nullptr;
    std::shared_ptr<engine::RenderTexture> target =
        engine::RenderTexture::GetTemporary(texWidth, texHeight, 0);
    // The size vector carries the part to cut out: (0.25, 0.25, 0.5, 0.5) takes the middle half of
    // the square on each axis.
    copyMaterial->SetVector(textureSizeID, engine::Vector4(rect.x, rect.y, rect.width, rect.height));
    engine::Graphics::Blit(blitTexture.get(), target.get(), copyMaterial.get(), 0);
    std::shared_ptr<engine::Texture2D> picture = Utility::RenderToTexture(target);
    // Given back only after the pixels have been read, since a released temporary may be reused by
    // someone else.
    engine::RenderTexture::ReleaseTemporary(target);
    return picture;
}

}  // namespace Tamsel
