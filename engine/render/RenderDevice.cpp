/*
 * Keeps the frame counters and camera matrices for the back ends, and clears the current device
 * when that one is destroyed.
 */
#include "engine/render/RenderDevice.h"

namespace engine {

RenderDevice::~RenderDevice() {
    if (current_ == this) current_ = nullptr;
}

void RenderDevice::BeginFrame() {
    stats_ = {};
}

void RenderDevice::EndFrame() {
    lastFrame_ = stats_;
}

void RenderDevice::SetViewProjection(const Matrix4x4& view, const Matrix4x4& projection) {
    view_ = view;
    projection_ = projection;
}

}  // namespace engine
