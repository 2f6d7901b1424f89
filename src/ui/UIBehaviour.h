#pragma once
// The scene's root canvas behaviour (UIBehaviour::main, the first one; a later one is
// destroyed at once). At creation it activates every panel its class marks as a sub-menu so
// each runs its creation step, and closes them again when it first becomes active. It shows
// or hides the HUD, switches every UI tap of the canvas on and off through its raycaster,
// fits rectangles to the safe area, publishes "_CanvasSize" and "_CanvasCameraParam" each
// frame and offers the exits of a stage (restart, another stage, the stage select).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/ShaderID.h"

namespace engine {
class EventSystem;
class GraphicRaycaster;
class RectTransform;
}  // namespace engine

namespace Tamsel {

class HudComponent;
class GameSelection;

class UIBehaviour : public engine::Behaviour {
public:
    static inline engine::Ref<UIBehaviour> main;

    engine::Ref<engine::GraphicRaycaster> raycaster;
    engine::Ref<engine::RectTransform> rootScaler;
    engine::Ref<HudComponent> hud;
    bool hudVisibleValue = true;
    engine::Ref<engine::RectTransform> rectTransform;
    ShaderID canvasSizeID{"_CanvasSize"};
    ShaderID canvasCameraParamID{"_CanvasCameraParam"};
    std::vector<engine::Ref<engine::SceneObject>> subMenuArray;
    engine::Rect safeRectValue;
    bool safeRectSet = false;

    // The size of the canvas's rectangle.
    engine::Vector2 canvasScale() const;
    // The scene's event system, searched again when the cached one is gone.
    engine::EventSystem* eventSystem();
    bool hudVisible() const { return hudVisibleValue; }
    void SetHudVisible(bool visible);
    void RefreshHUDVisible();
    // True while the event system has a selected object.
    bool hasUIPressed();

    void SetInputEnabled(bool enabled);
    bool inputEnabled() const;
    void ResetUIInput();

    const engine::Rect& safeRect();
    void ApplySafeArea(engine::RectTransform* scalerTransform);
    engine::Vector2 ApplySafeArea(engine::Vector2 vec);

    // One step of a rolling count: 15 % of the gap, truncated, at least one unit.
    static int MoveTowardsIntegral(int from, int to);
    // "_CanvasCameraParam" for a canvas of this size.
    static engine::Vector4 CanvasCameraParam(float w, float h);

    void OnRestartGame();
    void OnStartAnotherGame(const GameSelection& a_stage);
    void OnExitGame();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

protected:
    // The sub-menu fields of this object's class; false when this one lost to an earlier root.
    bool AwakeRoot();

private:
    engine::Ref<engine::EventSystem> eventSystem_;
    bool firstEnableDone_ = false;
    bool inputEnabled_ = true;
};

}  // namespace Tamsel
