// Texture2D::PackTextures: the atlas of several textures, laid out by the rectangle packer.

#include <map>

#include "engine/core/Log.h"
#include "engine/render/RectanglePacker.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Every check and the layout itself come before Reinitialize, so a failed call returns with this
// texture's pixels and size intact.
std::vector<Rect> Texture2D::PackTextures(std::span<const std::shared_ptr<Texture2D>> textures, int padding,
                                          int maxSize, bool makeNoLongerReadable) {
    // One atlas entry per distinct texture.
    std::map<const Texture2D*, size_t> slotOf;
    std::vector<const Texture2D*> distinct;
    std::vector<size_t> slots;
    slots.reserve(textures.size());
    for (size_t i = 0; i < textures.size(); ++i) {
        const Texture2D* t = textures[i].get();
        if (!t) {
            Log::Error("Packing textures: entry {} has no texture", i);
            return {};
        }
        if (!t->isReadable()) {
            Log::Error("Packing textures: '{}' (entry {}) is not readable", t->name(), i);
            return {};
        }
        // emplace keeps the slot of a texture met before: entries A, B, A give slots 0, 1, 0 and
        // two distinct textures.
        auto [it, added] = slotOf.emplace(t, distinct.size());
        if (added) distinct.push_back(t);
        slots.push_back(it->second);
    }
    // An empty list ends here without a log line and leaves the texture as it was.
    if (textures.empty()) return {};

    std::vector<RectanglePacker::Size> sizes;
    sizes.reserve(distinct.size());
    for (const Texture2D* t : distinct) sizes.push_back({t->width(), t->height()});
    std::optional<RectanglePacking> packing = RectanglePacker::Pack(sizes, padding, maxSize);
    if (!packing) {
        Log::Error("Packing textures: {} textures do not fit an atlas of {} x {}", distinct.size(), maxSize,
                   maxSize);
        return {};
    }

    Reinitialize(packing->width, packing->height);
    for (size_t k = 0; k < distinct.size(); ++k) {
        const PackedRect& r = packing->rects[k];
        // rects[k] answers sizes[k], so the order of `distinct` must not change in between. The
        // block's width is also the row length of the bytes read.
        SetPixelBlock(r.x, r.y, r.width, r.height, distinct[k]->rawData());
    }
    Apply(false, makeNoLongerReadable);

    // Pixels become fractions of the atlas: 64 pixels wide at x = 128 in an atlas of 256 gives x
    // 0.5 and width 0.25.
    const float w = static_cast<float>(packing->width), h = static_cast<float>(packing->height);
    std::vector<Rect> rects;
    rects.reserve(textures.size());
    for (size_t slot : slots) {
        const PackedRect& r = packing->rects[slot];
        rects.emplace_back(r.x / w, r.y / h, r.width / w, r.height / h);
    }
    return rects;
}

}  // namespace engine
