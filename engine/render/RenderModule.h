#pragma once
// The rendering engine module: owns the device, runs the visibility pass and draws every
// camera at the frame's render point. With the window's GL context it draws through GLES
// (and takes over clearing from the window); without one it uses the null device.

#include <memory>

#include "engine/core/EngineModule.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class RenderModule : public EngineModule {
public:
    // With a device given, that one is used whatever the window has.
    explicit RenderModule(std::unique_ptr<RenderDevice> device = nullptr);
    ~RenderModule() override;

    static RenderModule* main() { return main_; }
    RenderDevice* device() const { return device_.get(); }
    // Replaces the device (tests switch a test world to GL this way).
    void SetDevice(std::unique_ptr<RenderDevice> device);

    void Startup() override;
    void BeginFrame() override;
    void Visibility() override;
    void Render() override;
    void EndFrame() override;
    void Shutdown() override;

private:
    std::unique_ptr<RenderDevice> device_;
    static inline RenderModule* main_ = nullptr;
};

}  // namespace engine
