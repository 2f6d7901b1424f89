/*
 * Keeps the CPU-side description of a render target and drops its GPU side whenever that
 * description changes, so it is rebuilt with the new values. Depth and format are normalised on
 * the way in, here and in the pool lookup, which lets plain equality decide whether something
 * changed or a pooled texture fits. One process-wide state holds both the pool and the active
 * target. A temporary goes from GetTemporary to ReleaseTemporary, then sits idle until it is
 * handed out again or CollectTemporaries drops it.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace engine {
namespace {

// A request of 7 becomes 0, one of 24 becomes 16.
int NormalizeDepth(int depth) {
    return depth >= 8 ? 16 : 0;
}

struct PoolEntry {
    std::shared_ptr<RenderTexture> texture;
    bool inUse = false;
    int idleCalls = 0;
};

struct PoolState {
    std::vector<PoolEntry> entries;
    std::shared_ptr<RenderTexture> active;
};

PoolState& Pool() {
    static PoolState s;
    return s;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : depth_(NormalizeDepth(depth)),
      format_(format == RenderTextureFormat::Default ? RenderTextureFormat::ARGB32 : format) {
    // Width and height are base class members, so they are set in the body rather than in the
    // initialiser list.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::SetWidth(int w) {
    w = std::max(1, w);
    if (w == width_) return;
    // The GPU side goes first, while the fields still describe it.
    Release();
    width_ = w;
    MarkChanged();
}

void RenderTexture::SetHeight(int h) {
    h = std::max(1, h);
    if (h == height_) return;
    Release();
    height_ = h;
    MarkChanged();
}

void RenderTexture::SetDepth(int depth) {
    // Normalised before the comparison, so asking for 24 on a texture that has 16 keeps its GPU
    // side.
    depth = NormalizeDepth(depth);
    if (depth == depth_) return;
    Release();
    depth_ = depth;
    MarkChanged();
}

void RenderTexture::SetFormat(RenderTextureFormat f) {
    if (f == RenderTextureFormat::Default) f = RenderTextureFormat::ARGB32;
    if (f == format_) return;
    Release();
    format_ = f;
    MarkChanged();
}

bool RenderTexture::Create() {
    RenderDevice* device = RenderDevice::current();
    if (!device) {
        Log::Warning("RenderTexture '{}': no render device to create it on", name());
        return false;
    }
    return device->PrepareRenderTexture(*this);
}

void RenderTexture::Release() {
    ReleaseDeviceResource();
}

bool RenderTexture::IsCreated() const {
    return deviceResource() != nullptr;
}

std::shared_ptr<RenderTexture> RenderTexture::active() {
    return Pool().active;
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> rt) {
    // The pool state shares ownership, so the active target stays alive until another one, or
    // null, is set.
    Pool().active = std::move(rt);
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth,
                                                           RenderTextureFormat format) {
    // Without this step a request for depth 24 would never match a stored 16, and each call would
    // add a new entry.
    width = std::max(1, width);
    height = std::max(1, height);
    depth = NormalizeDepth(depth);
    if (format == RenderTextureFormat::Default) format = RenderTextureFormat::ARGB32;
    for (PoolEntry& e : Pool().entries) {
        const RenderTexture& t = *e.texture;
        if (!e.inUse && t.width() == width && t.height() == height && t.depth() == depth &&
            t.format() == format) {
            e.inUse = true;
            e.idleCalls = 0;
            e.texture->SetFilterMode(FilterMode::Bilinear);
            e.texture->SetWrapMode(TextureWrapMode::Clamp);
            e.texture->ClearDiscardFlag();
            return e.texture;
        }
    }
    auto rt = std::make_shared<RenderTexture>(width, height, depth, format);
    rt->SetName("TempBuffer");
    rt->isTemporary_ = true;
    Pool().entries.push_back({rt, true, 0});
    return rt;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt) {
    if (!rt) return;
    for (PoolEntry& e : Pool().entries) {
        // The entry stays in the pool and the next GetTemporary may hand it out, so the caller
        // must be done with the image.
        if (e.texture == rt) {
            e.inUse = false;
            e.idleCalls = 0;
            return;
        }
    }
    Log::Warning("RenderTexture '{}': released as temporary but it is not from the pool", rt->name());
}

void RenderTexture::CollectTemporaries(int frames) {
    auto& entries = Pool().entries;
    for (PoolEntry& e : entries)
        if (!e.inUse) ++e.idleCalls;
    // With `frames` at 15, an idle texture survives 15 calls and goes on the 16th.
    std::erase_if(entries, [&](const PoolEntry& e) {
        // Never free the texture that is still the active target.
        return !e.inUse && e.idleCalls > frames && e.texture != Pool().active;
    });
}

int RenderTexture::temporaryPoolSize() {
    return static_cast<int>(Pool().entries.size());
}

void RenderTexture::ClearTemporaryPool() {
    Pool().entries.clear();
}

}  // namespace engine
