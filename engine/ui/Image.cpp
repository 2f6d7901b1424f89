#include "engine/ui/Image.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

constexpr const char* kImageShaderSource = R"(#shader Hidden/UIImage
#queue Overlay
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest always
#cull off
#pass
#vertex
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
in vec4 v_color;
out vec4 fragColor;
void main() { fragColor = v_color; }
)";

std::vector<Ref<Image>>& Shown() {
    static std::vector<Ref<Image>> images;
    return images;
}

Material& ImageMaterial() {
    static std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>(Shader::Parse(kImageShaderSource, "built-in image shader"));
        mat->SetName("UI Image");
        return mat;
    }();
    return *m;
}

void DrawImages() {
    auto& images = Shown();
    std::erase_if(images, [](const Ref<Image>& r) { return !r; });
    RenderDevice* device = RenderDevice::current();
    if (images.empty() || !device) return;
    RenderTexture* target = RenderPipeline::screenTarget();
    device->SetRenderTarget(target);
    device->SetViewport(0, 0, target ? target->width() : device->screenWidth(),
                        target ? target->height() : device->screenHeight());
    device->SetViewProjection(Matrix4x4::identity(), Matrix4x4::Ortho(0, 1, 0, 1, -1, 1));
    static const Vector3 positions[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    static const Vector4 uvs[4] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}};
    static const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    for (const Ref<Image>& ref : images) {
        const Color c = ref->color;
        const Color colors[4] = {c, c, c, c};
        VertexStream stream{positions, uvs, {}, colors, indices};
        device->DrawStream(stream, {&ImageMaterial(), 0, Matrix4x4::identity(), nullptr});
    }
}

}  // namespace

void Image::OnEnable() {
    static const bool hooked = [] {
        RenderPipeline::afterCameras.Add(&DrawImages);
        return true;
    }();
    (void)hooked;
    Shown().emplace_back(this);
}

void Image::OnDisable() {
    std::erase_if(Shown(), [this](const Ref<Image>& r) { return !r || r.raw() == this; });
}

int Image::drawnCount() {
    return static_cast<int>(
        std::count_if(Shown().begin(), Shown().end(), [](const Ref<Image>& r) { return bool(r); }));
}

ENGINE_REGISTER(Image, Behaviour) {
    type.Field("color", &Image::color);
}

}  // namespace engine
