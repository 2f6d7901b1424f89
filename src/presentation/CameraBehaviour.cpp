#include "presentation/CameraBehaviour.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "foundation/GameInputBehaviour.h"
#include "foundation/Utility.h"

namespace Tamsel {

void CameraBehaviour::Awake() {
    main = Utility::EnsureInstance(main, this);
    if (main.get() != this) return;
    cameraComponent = GetComponent<engine::Camera>();
    if (engine::Camera* camera = cameraComponent.get()) camera->SetOrthographicSize(viewHeight);
    // The touch input reads its relative and world positions through the main camera.
    GameInputBehaviour::RelativePosition::toRelative = &CameraBehaviour::StaticScreenToRelative;
    GameInputBehaviour::RelativePosition::toWorld = &CameraBehaviour::StaticScreenToWorld;
}

void CameraBehaviour::OnDestroy() {
    if (main.raw() != this) return;
    GameInputBehaviour::RelativePosition::toRelative = nullptr;
    GameInputBehaviour::RelativePosition::toWorld = nullptr;
}

engine::Vector2 CameraBehaviour::position() const {
    engine::Vector3 p = transform().position();
    return {p.x, p.y};
}

engine::Vector2 CameraBehaviour::viewHalfExtents() const {
    const engine::Camera* camera = cameraComponent.get();
    const float aspect =
        camera ? camera->aspect()
               : static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    return {viewHeight * aspect, viewHeight};
}

Bounds2D CameraBehaviour::GenerateViewBounds() const {
    const engine::Vector2 p = position();
    const engine::Vector2 half = viewHalfExtents();
    return Bounds2D(p - half, p + half);
}

void CameraBehaviour::SetCamera(engine::Vector2 target, float halfHeight) {
    engine::Vector3 p = transform().position();
    transform().SetPosition({target.x, target.y, p.z});
    viewHeight = halfHeight;
    if (engine::Camera* camera = cameraComponent.get()) camera->SetOrthographicSize(halfHeight);
}

engine::Vector2 CameraBehaviour::StaticScreenToRelative(engine::Vector2 screen) {
    if (!main) return screen;
    const float side = static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height()));
    return {screen.x / side, screen.y / side};
}

engine::Vector2 CameraBehaviour::StaticScreenToWorld(engine::Vector2 screen) {
    CameraBehaviour* behaviour = main.get();
    if (!behaviour) return screen;
    if (const engine::Camera* camera = behaviour->cameraComponent.get()) {
        const engine::Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        return {w.x, w.y};
    }
    const engine::Vector2 half = behaviour->viewHalfExtents();
    const engine::Vector2 centre = behaviour->position();
    const float u = screen.x / static_cast<float>(engine::Screen::width()) * 2.0f - 1.0f;
    const float v = screen.y / static_cast<float>(engine::Screen::height()) * 2.0f - 1.0f;
    return {centre.x + u * half.x, centre.y + v * half.y};
}

ENGINE_REGISTER(CameraBehaviour, engine::Behaviour) {
    type.Field("viewHeight", &CameraBehaviour::viewHeight);
}

}  // namespace Tamsel
