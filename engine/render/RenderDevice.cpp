#include "engine/render/RenderDevice.h"

namespace engine {

RenderDevice::~RenderDevice() {
    if (current_ == this) current_ = nullptr;
}

}  // namespace engine
