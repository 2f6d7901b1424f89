#include "presentation/CameraBehaviour.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "foundation/GameInputBehaviour.h"
#include "game/detail/SingletonGuard.h"

namespace Tamsel {

void CameraBehaviour::Awake() {
    main = detail::GuardSingleton(main, this);
    if (main.get() != this) return;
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
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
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
}

engine::Vector2 CameraBehaviour::StaticScreenToRelative(engine::Vector2 screen) {
    if (!main) return screen;
    const float side = static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height()));
    return {screen.x / side, screen.y / side};
}

engine::Vector2 CameraBehaviour::StaticScreenToWorld(engine::Vector2 screen) {
    CameraBehaviour* camera = main.get();
    if (!camera) return screen;
    const engine::Vector2 half = camera->viewHalfExtents();
    const engine::Vector2 centre = camera->position();
    const float u = screen.x / static_cast<float>(engine::Screen::width()) * 2.0f - 1.0f;
    const float v = screen.y / static_cast<float>(engine::Screen::height()) * 2.0f - 1.0f;
    return {centre.x + u * half.x, centre.y + v * half.y};
}

ENGINE_REGISTER(CameraBehaviour, engine::Behaviour) {
    type.Field("viewHeight", &CameraBehaviour::viewHeight);
}

}  // namespace Tamsel
