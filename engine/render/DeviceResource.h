#pragma once
// What a render device keeps for a resource it has uploaded (GL names and the like). The
// resource owns it, so GPU memory goes when the mesh or texture goes.

#include <cstdint>
#include <memory>

namespace engine {

class DeviceResource {
public:
    virtual ~DeviceResource() = default;
    // The resource's content version at the last upload.
    uint64_t uploadedVersion = 0;
};

// A device resource that holds a texture's pixels (a 2D texture or a render target). The live
// ones are counted, so a test or a run can see textures leak (a count that keeps growing).
class TextureResource : public DeviceResource {
public:
    TextureResource() { ++live_; }
    ~TextureResource() override { --live_; }
    TextureResource(const TextureResource&) = delete;
    TextureResource& operator=(const TextureResource&) = delete;
    // Device-side textures alive now, whatever device made them.
    static int live() { return live_; }

private:
    static inline int live_ = 0;
};

// Base of CPU-side resources with a device-side copy.
class DeviceResourceSlot {
public:
    // Bumped on every change the device must upload.
    uint64_t version() const { return version_; }
    DeviceResource* deviceResource() const { return device_.get(); }
    void SetDeviceResource(std::unique_ptr<DeviceResource> r) const { device_ = std::move(r); }
    void ReleaseDeviceResource() const { device_.reset(); }

protected:
    void MarkChanged() { ++version_; }

private:
    uint64_t version_ = 1;
    mutable std::unique_ptr<DeviceResource> device_;
};

}  // namespace engine
