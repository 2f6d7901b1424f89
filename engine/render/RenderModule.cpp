#include "engine/render/RenderModule.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlesRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"

namespace engine {

RenderModule::RenderModule(std::unique_ptr<RenderDevice> device) : device_(std::move(device)) {
    main_ = this;
    if (device_) RenderDevice::SetCurrent(device_.get());
    // Collider taps find a touch's world point through the main camera.
    Input::SetScreenToWorld([](Vector2 screen) -> std::optional<Vector2> {
        const Camera* camera = Camera::main();
        if (!camera) return std::nullopt;
        // Where the ray under the point meets the 2D world's plane (z = 0).
        const Vector3 a = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 1.0f));
        const Vector3 b = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 2.0f));
        const float dz = b.z - a.z;
        if (std::fabs(dz) < 1e-6f) return Vector2(a.x, a.y);
        const float t = -a.z / dz;
        return Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    });
}

RenderModule::~RenderModule() {
    Input::SetScreenToWorld(nullptr);
    Shutdown();
    if (main_ == this) main_ = nullptr;
}

void RenderModule::SetDevice(std::unique_ptr<RenderDevice> device) {
    // GPU copies made by the old device are replaced on first use by the new one.
    RenderPipeline::Reset();
    RenderTexture::ClearTemporaryPool();
    RenderTexture::SetActive(nullptr);
    device_ = std::move(device);
    RenderDevice::SetCurrent(device_.get());
}

void RenderModule::Startup() {
    if (!device_) {
        Window* window = Window::main();
        if (window && window->hasContext()) {
            device_ = std::make_unique<GlesRenderDevice>();
            window->autoClear = false;
        } else {
            device_ = std::make_unique<NullRenderDevice>();
        }
        Log::Info("Render device: {}", device_->name());
    }
    RenderDevice::SetCurrent(device_.get());
}

void RenderModule::BeginFrame() {
    if (device_) device_->BeginFrame();
}

void RenderModule::Visibility() {
    RenderPipeline::UpdateVisibility();
}

void RenderModule::Render() {
    if (!device_) return;
    RenderDevice::SetCurrent(device_.get());
    RenderPipeline::RenderFrame();
    // Leave the screen bound, so the window's capture and present see the frame.
    device_->SetRenderTarget(nullptr);
}

void RenderModule::EndFrame() {
    if (device_) device_->EndFrame();
    // The last frame's figure tells a run that changed the screen whether textures leaked.
    if (Application* app = Application::current(); app && app->isLastFrame())
        Log::Info("{} device textures alive after the last frame", TextureResource::live());
}

void RenderModule::Shutdown() {
    if (!device_) return;
    RenderPipeline::Reset();
    RenderTexture::ClearTemporaryPool();
    RenderTexture::SetActive(nullptr);
    if (RenderDevice::current() == device_.get()) RenderDevice::SetCurrent(nullptr);
    device_.reset();
}

}  // namespace engine
