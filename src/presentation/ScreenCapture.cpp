/*
 * Renders the scene once through a temporary copy of the main camera and reads the pixels back
 * into a texture. The copy spares the real camera any change to its target or mask. The steps
 * depend on their order: render, make the target active, read, then restore the previous target
 * and release the temporary one.
 */
#include "presentation/ScreenCapture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "presentation/CameraBehaviour.h"

namespace Tamsel {

std::shared_ptr<engine::Texture2D> ScreenCapture::Capture() {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    auto result = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGB24, false, false);
    result->SetName("Screen Capture");
    CameraBehaviour* behaviour = CameraBehaviour::main.get();
    engine::Camera* source = behaviour ? behaviour->camera() : nullptr;
    if (!source) return result;

    std::shared_ptr<engine::RenderTexture> target = engine::RenderTexture::GetTemporary(w, h, 16);
    engine::SceneObject* holder = engine::SceneObject::Create("Screen Capture Camera");
    const engine::Transform& from = source->transform();
    holder->transform().SetLocalPosition(from.localPosition());
    holder->transform().SetLocalRotation(from.localRotation());
    holder->transform().SetLocalScale(from.localScale());
    auto* camera = holder->AddComponent<engine::Camera>();
    // This comes before the mask and target are set, since copying the source's settings
    // afterwards could overwrite them.
    camera->CopyFrom(*source);
    // While the paused picture is shown the camera draws nothing; the capture wants the scene.
    camera->SetCullingMask(behaviour->cullingMask);
    camera->SetTargetTexture(target);
    camera->Render();
    camera->SetTargetTexture(nullptr);
    // Destroyed at once, so the extra camera cannot draw again in the regular frame.
    engine::Object::DestroyImmediate(holder);

    // ReadPixels reads from the active render target, so the current one is remembered and put
    // back afterwards.
    std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(target);
    result->ReadPixels(engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0);
    result->Apply();
    engine::RenderTexture::SetActive(previous);
    engine::RenderTexture::ReleaseTemporary(target);
    return result;
}

}  // namespace Tamsel
