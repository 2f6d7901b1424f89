/*
 * Holds the size and sampler settings that sampled images have in common, and counts sampler
 * changes in a version number that a device can compare with the one it last applied.
 */
#pragma once
// Common base of sampled images: Texture2D and RenderTexture.

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/DeviceResource.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };

class Texture : public Asset, public DeviceResourceSlot {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    // Size of one texel in texture coordinates, 1/256 across for a width of 256. Subclasses must
    // keep both sizes above zero.
    Vector2 texelSize() const {
        return {1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_)};
    }

    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode m) {
        // Setting the current mode again leaves the version alone, so it causes no needless
        // sampler update.
        if (m != filterMode_) {
            filterMode_ = m;
            MarkSamplerChanged();
        }
    }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode m) {
        if (m != wrapMode_) {
            wrapMode_ = m;
            MarkSamplerChanged();
        }
    }
    // Sampler state changes separately from pixels, so a device can update it alone.
    uint64_t samplerVersion() const { return samplerVersion_; }

protected:
    void MarkSamplerChanged() { ++samplerVersion_; }

    int width_ = 1, height_ = 1;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;

private:
    uint64_t samplerVersion_ = 1;
};

}  // namespace engine
