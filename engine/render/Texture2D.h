#pragma once
// A texture with CPU-side RGBA8 pixels. Row 0 is the bottom row (as the screen's y is up);
// PNG files are flipped on load and on encode.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

enum class TextureFormat { RGBA32 = 4, RGB24 = 3, ARGB32 = 5 };

class Texture2D : public Texture {
public:
    // Pixels start transparent black. Sizes below 1 become 1.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false,
              bool linear = false);

    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    bool linear() const { return linear_; }
    // False once Apply(…, true) dropped the CPU copy.
    bool isReadable() const { return readable_; }

    // Out-of-range coordinates clamp (reads) or are ignored (writes).
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    void SetPixel32(int x, int y, Color32 c);
    // Bilinear sample at normalised coordinates, clamped to the edge.
    Color GetPixelBilinear(float u, float v) const;
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    // Needs width * height entries; otherwise logs and changes nothing.
    bool SetPixels32(std::span<const Color32> pixels);
    // Raw RGBA bytes, rows bottom first.
    const uint8_t* rawData() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }
    // Copies a block of RGBA bytes (rows bottom first) into the pixels at (x, y), clipped.
    void SetPixelBlock(int x, int y, int w, int h, const uint8_t* rgba);
    void Fill(Color32 c);

    // Changes the size; the pixels become transparent black.
    void Reinitialize(int width, int height);
    // Marks the pixels for upload; `makeNoLongerReadable` drops the CPU copy after the next upload.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    bool dropAfterUpload() const { return dropAfterUpload_; }
    // Called by the device once uploaded.
    void OnUploaded();

    // Decodes PNG (or any format stb_image reads) and takes its size; false (and a log line)
    // on bad data, leaving the texture as it was.
    bool LoadImage(std::span<const uint8_t> bytes, const std::string& nameForLog = "");
    // Reads a block of the active render texture (the screen when none) into the pixels at
    // (destX, destY), clipped to both; call Apply() to upload. False without a device.
    bool ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);
    // PNG bytes of the pixels; empty when not readable.
    std::vector<uint8_t> EncodeToPNG() const;
    // The same with text chunks ("Title", "Description", ...) after the header.
    std::vector<uint8_t> EncodeToPNG(const std::vector<std::pair<std::string, std::string>>& texts) const;

    // Packs the textures into this one, which takes the atlas's size: one rectangle per entry,
    // in atlas coordinates (0..1), in entry order. Entries that repeat a texture share its
    // pixels and get equal rectangles. Empty (a log line, this texture unchanged) when an
    // entry is null or unreadable or the textures do not fit `maxSize`. The atlas is applied;
    // `makeNoLongerReadable` drops its CPU copy after the upload.
    std::vector<Rect> PackTextures(std::span<const std::shared_ptr<Texture2D>> textures, int padding,
                                   int maxSize, bool makeNoLongerReadable);

    // Loads a PNG from a file system path; null with a log line on failure.
    static std::shared_ptr<Texture2D> LoadFile(const std::string& fullPath);
    // Shared 4 x 4 built-ins.
    static std::shared_ptr<Texture2D> whiteTexture();
    static std::shared_ptr<Texture2D> blackTexture();

private:
    int Index(int x, int y) const { return y * width_ + x; }

    std::vector<Color32> pixels_;
    TextureFormat format_;
    bool mipChain_;
    bool linear_;
    bool readable_ = true;
    bool dropAfterUpload_ = false;
    bool updateMipmaps_ = true;
};

}  // namespace engine
