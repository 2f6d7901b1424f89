#include "presentation/InputStream.h"

#include "engine/reflect/Registry.h"
#include "engine/render/Texture2D.h"
#include "presentation/CameraFeedSource.h"

namespace Tamsel {

ENGINE_REGISTER(InputStream, engine::Behaviour) {}

void InputStream::Awake() {
    if (!source) source = std::make_shared<GeneratedCameraFeed>();
    if (!main) main = this;
}

void InputStream::OnDestroy() {
    if (main.get() == this) main.reset();
}

bool InputStream::cameraValid() const {
    return source && source->valid();
}

std::shared_ptr<engine::Texture2D> InputStream::CopyRect(engine::Rect rect, int texWidth,
                                                         int texHeight) const {
    constexpr int kMaxSide = 4096;
    if (texWidth < 1 || texHeight < 1 || texWidth > kMaxSide || texHeight > kMaxSide) return nullptr;
    if (!cameraValid()) return nullptr;
    auto texture = std::make_shared<engine::Texture2D>(texWidth, texHeight);
    for (int y = 0; y < texHeight; ++y) {
        const float v = rect.y + rect.height * (static_cast<float>(y) + 0.5f) / static_cast<float>(texHeight);
        for (int x = 0; x < texWidth; ++x) {
            const float u =
                rect.x + rect.width * (static_cast<float>(x) + 0.5f) / static_cast<float>(texWidth);
            // The source answers black outside the picture, also for a non-finite point.
            texture->SetPixel(x, y, source->Sample({u, v}));
        }
    }
    return texture;
}

}  // namespace Tamsel
