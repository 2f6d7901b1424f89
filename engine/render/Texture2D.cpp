/*
 * Keeps an image as 32-bit pixels in main memory, bottom row first, and marks it changed when a
 * device should take it up. The pixel setters, Fill and ReadPixels alter only this copy, so Apply
 * must follow them; Reinitialize and LoadImage set the mark themselves. If Apply asked for it,
 * OnUploaded frees the copy. Reads then give transparent black and SetPixel32 and SetPixelBlock do
 * nothing, until a call such as Fill or SetPixels32 brings the storage back.
 */
#include "engine/render/Texture2D.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/PngText.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"

namespace engine {

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : format_(format), mipChain_(mipChain), linear_(linear) {
    Reinitialize(width, height);
}

void Texture2D::Reinitialize(int width, int height) {
    // Sizes below 1 are raised to 1, so 0 by 16 becomes 1 by 16 and there is at least one pixel.
    // The old contents are discarded.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<size_t>(width_) * height_, Color32(0, 0, 0, 0));
    readable_ = true;
    MarkChanged();
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (pixels_.empty()) return Color32(0, 0, 0, 0);
    // Reads outside the image repeat the edge pixel, whatever the wrap mode; GetPixelBilinear
    // relies on this for its neighbours.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[Index(x, y)];
}

Color Texture2D::GetPixel(int x, int y) const {
    return GetPixel32(x, y);
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    // Writes outside are dropped, not clamped as reads are, or they would pile up on the edge
    // pixels.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
    pixels_[Index(x, y)] = c;
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    SetPixel32(x, y, Color32(c));
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Texel centres lie at half coordinates, hence the 0.5. With width 4, u = 0.5 gives fx = 1.5:
    // an equal blend of texels 1 and 2. At u = 0, fx is -0.5 and floor gives -1 with tx 0.5, where
    // a plain cast would give 0 and a negative weight.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    Color a = GetPixel(x0, y0), b = GetPixel(x0 + 1, y0), c = GetPixel(x0, y0 + 1),
          d = GetPixel(x0 + 1, y0 + 1);
    Color bottom = Color::Lerp(a, b, tx), top = Color::Lerp(c, d, tx);
    return Color::Lerp(bottom, top, ty);
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
    // The count must match exactly; on a mismatch the old pixels stay.
    if (pixels.size() != static_cast<size_t>(width_) * height_) {
        Log::Error("Texture2D '{}': SetPixels32 got {} pixels for a {}x{} texture", name(), pixels.size(),
                   width_, height_);
        return false;
    }
    pixels_.assign(pixels.begin(), pixels.end());
    readable_ = true;
    return true;
}

void Texture2D::SetPixelBlock(int x, int y, int w, int h, const uint8_t* rgba) {
    if (!rgba || pixels_.empty()) return;
    for (int row = 0; row < h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= width_) continue;
            // The source offset counts skipped pixels too, so clipping doesn't shift the image:
            // row 1, column 2 of a block 3 wide is at byte (1 * 3 + 2) * 4 = 20.
            const uint8_t* p = rgba + (static_cast<size_t>(row) * w + col) * 4;
            pixels_[Index(tx, ty)] = Color32(p[0], p[1], p[2], p[3]);
        }
    }
}

void Texture2D::Fill(Color32 c) {
    // Storage may have been freed after an upload; Fill makes it anew.
    if (pixels_.empty()) pixels_.resize(static_cast<size_t>(width_) * height_);
    std::fill(pixels_.begin(), pixels_.end(), c);
    readable_ = true;
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    updateMipmaps_ = updateMipmaps;
    // Only a request: the pixels must survive until the upload has read them, so OnUploaded does
    // the freeing.
    dropAfterUpload_ = makeNoLongerReadable;
    MarkChanged();
}

void Texture2D::OnUploaded() {
    if (dropAfterUpload_) {
        pixels_.clear();
        pixels_.shrink_to_fit();
        readable_ = false;
        dropAfterUpload_ = false;
    }
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes, const std::string& nameForLog) {
    int w = 0, h = 0, channels = 0;
    // The decoder takes its length as an int, so a larger buffer can't be passed on.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        Log::Error("{}: no image data", nameForLog.empty() ? name() : nameForLog);
        return false;
    }
    // The final 4 makes the decoder return four bytes per pixel for any file, while channels still
    // reports the file's own count.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("{}: cannot decode image ({})", nameForLog.empty() ? name() : nameForLog,
                   stbi_failure_reason());
        return false;
    }
    // Size and pixels change only once decoding has succeeded, so a failed load keeps the old
    // image.
    width_ = w;
    height_ = h;
    pixels_.resize(static_cast<size_t>(w) * h);
    // Files store the top row first; ours is the bottom row.
    for (int row = 0; row < h; ++row) {
        const stbi_uc* src = data + static_cast<size_t>(h - 1 - row) * w * 4;
        // Copying whole rows relies on Color32 being exactly four bytes in r, g, b, a order.
        std::memcpy(&pixels_[static_cast<size_t>(row) * w], src, static_cast<size_t>(w) * 4);
    }
    stbi_image_free(data);
    // Records whether the file had three channels; pixels_ holds four bytes per pixel either way.
    format_ = channels == 3 ? TextureFormat::RGB24 : TextureFormat::RGBA32;
    readable_ = true;
    MarkChanged();
    return true;
}

bool Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool) {
    RenderDevice* device = RenderDevice::current();
    if (!device) {
        Log::Error("Texture2D '{}': no render device to read pixels from", name());
        return false;
    }
    std::shared_ptr<RenderTexture> active = RenderTexture::active();
    // The active render texture comes first, then the pipeline's screen target; null means the
    // device's own screen, whose size is used below.
    RenderTexture* target = active ? active.get() : RenderPipeline::screenTarget();
    int tw = target ? target->width() : device->screenWidth();
    int th = target ? target->height() : device->screenHeight();
    int x = static_cast<int>(source.x), y = static_cast<int>(source.y);
    int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    // Clip to the source target, moving the destination along.
    if (x < 0) {
        // x is negative here: with x = -3 and w = 10, the destination moves 3 to the right and 7
        // columns remain.
        destX -= x;
        w += x;
        x = 0;
    }
    if (y < 0) {
        destY -= y;
        h += y;
        y = 0;
    }
    w = std::min(w, tw - x);
    h = std::min(h, th - y);
    // No overlap with the target returns false without a log line and leaves the pixels untouched.
    if (w <= 0 || h <= 0) return false;
    // Freed storage comes back as transparent black, so the part outside the block is blank, not
    // the former image.
    if (pixels_.empty()) pixels_.assign(static_cast<size_t>(width_) * height_, Color32(0, 0, 0, 0));
    // The device's ReadPixels takes no target, so the one to read must be bound first.
    device->SetRenderTarget(target);
    std::vector<uint8_t> rgba;
    if (!device->ReadPixels(x, y, w, h, rgba)) return false;
    SetPixelBlock(destX, destY, w, h, rgba.data());
    readable_ = true;
    return true;
}

namespace {
// Write callback for the PNG encoder; context is the output vector passed by EncodeToPNG, and
// appending keeps the data whole if it comes in pieces.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* p = static_cast<uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
}  // namespace

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<uint8_t> out;
    if (!readable_ || pixels_.empty()) {
        Log::Error("Texture2D '{}': cannot encode, the pixels are not readable", name());
        return out;
    }
    // The encoder expects the top row first, so row 0 goes to the last row of a copy and pixels_
    // stays as it is.
    std::vector<uint8_t> flipped(static_cast<size_t>(width_) * height_ * 4);
    for (int row = 0; row < height_; ++row)
        std::memcpy(&flipped[static_cast<size_t>(height_ - 1 - row) * width_ * 4],
                    &pixels_[static_cast<size_t>(row) * width_], static_cast<size_t>(width_) * 4);
    stbi_write_png_to_func(AppendBytes, &out, width_, height_, 4, flipped.data(), width_ * 4);
    return out;
}

std::vector<uint8_t> Texture2D::EncodeToPNG(
    const std::vector<std::pair<std::string, std::string>>& texts) const {
    return AddPngTexts(EncodeToPNG(), texts);
}

std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        Log::Error("{}: cannot open the image file", fullPath);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The 1 by 1 size is a placeholder that LoadImage replaces; a failed decode discards the
    // texture and returns null.
    auto tex = std::make_shared<Texture2D>(1, 1);
    if (!tex->LoadImage(bytes, fullPath)) return nullptr;
    return tex;
}

namespace {
std::shared_ptr<Texture2D> MakeSolid(const char* name, Color32 c) {
    auto t = std::make_shared<Texture2D>(4, 4);
    t->SetName(name);
    t->Fill(c);
    t->Apply();
    return t;
}
}  // namespace

std::shared_ptr<Texture2D> Texture2D::whiteTexture() {
    // Built on the first call and shared by every caller, so drawing into it would change it for
    // all of them.
    static std::shared_ptr<Texture2D> t = MakeSolid("white", Color32(255, 255, 255, 255));
    return t;
}

std::shared_ptr<Texture2D> Texture2D::blackTexture() {
    static std::shared_ptr<Texture2D> t = MakeSolid("black", Color32(0, 0, 0, 255));
    return t;
}

}  // namespace engine
