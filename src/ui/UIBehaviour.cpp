/*
 * Serves as the root of the UI, reached by other code through `main`. AwakeRoot claims that place,
 * gathers the sub menus and switches them on; the first OnEnable switches them off again and fits
 * the layout to the safe area. Update then hands the canvas size to the shaders every frame. The
 * rest switches the HUD and the UI input for other classes and passes restart, stage change and
 * exit on to the current game mode.
 */
#include "ui/UIBehaviour.h"

#include "debug/DebugSettings.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Utility.h"
#include "game/GameMode.h"
#include "game/GameSelection.h"
#include "game/PlayableGameMode.h"
#include "game/TutorialGameMode.h"
#include "ui/HudComponent.h"
#include "ui/SubMenuComponent.h"

namespace Tamsel {

bool UIBehaviour::AwakeRoot() {
    main = Utility::EnsureInstance(main, this);
    // Another instance already holds the place: false tells the caller that none of the setup
    // below was done.
    if (main.get() != this) return false;
    rectTransform = GetComponent<engine::RectTransform>();
    if (!raycaster) raycaster = GetComponent<engine::GraphicRaycaster>();
    // Every marked field of the class (bases included) that holds a plain scene object.
    subMenuArray.clear();
    if (const engine::TypeInfo* ti = engine::Registry::TypeOf(*this)) {
        ti->ForEachField(ti->fromComponent(this), [&](const engine::FieldInfo& f, void* address) {
            // The kind is tested before the cast below, which reads the field's raw address as a
            // scene object ref. Unset refs are left out.
            if (!f.HasAttribute(SubMenuAttribute::name) || f.type->kind != engine::ValueKind::ObjectRef)
                return;
            const auto& ref = *static_cast<engine::Ref<engine::SceneObject>*>(address);
            if (ref) subMenuArray.push_back(ref);
        });
    }
    for (const auto& o : subMenuArray)
        if (o) o->SetActive(true);
    return true;
}

void UIBehaviour::Awake() {
    AwakeRoot();
}

void UIBehaviour::OnEnable() {
    // Runs once, and just for the main instance, so enabling the root again later does not close a
    // menu that is open.
    if (firstEnableDone_ || main.get() != this) return;
    firstEnableDone_ = true;
    for (const auto& o : subMenuArray)
        if (o) o->SetActive(false);
    if (engine::RectTransform* r = rootScaler.get()) ApplySafeArea(r);
}

void UIBehaviour::Update() {
    const engine::Vector2 size = canvasScale();
    engine::Shader::SetGlobalVector(canvasSizeID, {size.x, size.y, 0.0f, 0.0f});
    engine::Shader::SetGlobalVector(canvasCameraParamID, CanvasCameraParam(size.x, size.y));
}

// Gives a scale and an offset for the width (x, y) and for the height (z, w). The longer side
// keeps 1 and 0; the shorter is scaled by the ratio and centred. For 1000 by 2000, x = 0.5 and y =
// -1000 / 2000 * 0.5 = -0.25. A canvas of size zero keeps the defaults, with no division.
engine::Vector4 UIBehaviour::CanvasCameraParam(float w, float h) {
    engine::Vector4 p(1.0f, 0.0f, 1.0f, 0.0f);
    if (w < h) {
        p.x = w / h;
        p.y = (w - h) / h * 0.5f;
    } else if (w > 0.0f) {
        p.z = h / w;
        p.w = (h - w) / w * 0.5f;
    }
    return p;
}

engine::Vector2 UIBehaviour::canvasScale() const {
    if (const engine::RectTransform* r = rectTransform.get()) return r->rect().size();
    if (const auto* c = GetComponent<engine::Canvas>()) return c->size();
    return {};
}

engine::EventSystem* UIBehaviour::eventSystem() {
    // Looked up on first use and again whenever the stored ref is empty.
    if (!eventSystem_) eventSystem_ = engine::EventSystem::current();
    return eventSystem_.get();
}

void UIBehaviour::SetHudVisible(bool visible) {
    hudVisibleValue = visible;
    RefreshHUDVisible();
}

void UIBehaviour::RefreshHUDVisible() {
    // Both flags must allow the HUD. The requested value is stored separately, so it comes back
    // into force on a refresh after the debug setting is turned on again.
    if (HudComponent* h = hud.get()) h->gameObject().SetActive(hudVisibleValue && DebugSettings::hudVisible);
}

bool UIBehaviour::hasUIPressed() {
    engine::EventSystem* es = eventSystem();
    return es && es->currentSelectedGameObject();
}

void UIBehaviour::SetInputEnabled(bool enabled) {
    // Looked up here too, since a call may come before AwakeRoot has run.
    if (!raycaster) raycaster = GetComponent<engine::GraphicRaycaster>();
    if (engine::GraphicRaycaster* r = raycaster.get()) r->SetEnabled(enabled);
    inputEnabled_ = enabled;
}

bool UIBehaviour::inputEnabled() const {
    // The raycaster's own state comes first, as it may be changed directly; the stored flag
    // answers only when there is none.
    if (const engine::GraphicRaycaster* r = raycaster.get()) return r->enabled();
    return inputEnabled_;
}

void UIBehaviour::ResetUIInput() {
    if (engine::EventSystem* es = eventSystem()) es->SetSelectedGameObject(nullptr);
}

const engine::Rect& UIBehaviour::safeRect() {
    if (!safeRectSet) {
        // How the device would report its safe area is not settled: the whole screen.
        safeRectValue = {0.0f, 0.0f, 1.0f, 1.0f};
        safeRectSet = true;
    }
    return safeRectValue;
}

void UIBehaviour::ApplySafeArea(engine::RectTransform* scalerTransform) {
    if (!scalerTransform) return;
    const engine::Vector2 size = canvasScale();
    const engine::Rect& s = safeRect();
    // The safe rect is in fractions of the canvas with y counted from the top, while the offsets
    // count from the bottom left and top right corners. On a height of 2000, y = 0.1 and height =
    // 0.85 give 200 and 1700: the lower offset is 2000 - 1900 = 100, the upper one -200.
    const engine::Rect r{s.x * size.x, s.y * size.y, s.width * size.x, s.height * size.y};
    scalerTransform->SetOffsetMin({r.x, size.y - (r.height + r.y)});
    scalerTransform->SetOffsetMax({-(size.x - (r.width + r.x)), -r.y});
}

engine::Vector2 UIBehaviour::ApplySafeArea(engine::Vector2 vec) {
    const engine::Rect& s = safeRect();
    return {vec.x * s.width + s.x, vec.y * s.height + s.y};
}

// Moves 15 percent of the remaining distance, cut to a whole number, but at least 1, so repeated
// calls reach the target without passing it. From 0 to 50 the step is 7 (7.5 cut); from 47 to 50
// it would be 0 and becomes 1.
int UIBehaviour::MoveTowardsIntegral(int from, int to) {
    if (from == to) return to;
    const int d = to - from;
    int step = static_cast<int>(static_cast<float>(d) * 0.15f);
    if (step == 0) step = d > 0 ? 1 : -1;
    return from + step;
}

void UIBehaviour::OnRestartGame() {
    if (PlayableGameMode* mode = PlayableGameMode::main.get()) mode->RestartStage();
}

void UIBehaviour::OnStartAnotherGame(const GameSelection& a_stage) {
    if (!PlayableGameMode::main) return;
    GameMode* mode = GameMode::main.get();
    if (!mode) return;
    // Set before LoadStage, so the chosen variation is in place when loading begins.
    GameMode::forceActiveVariationIndex = a_stage.activeVariation;
    mode->LoadStage(GameMode::LoadSceneSettings(a_stage));
}

void UIBehaviour::OnExitGame() {
    // A tutorial leaves through its own next stage; every other stage goes back to the stage
    // select.
    if (TutorialGameMode* tutorial = TutorialGameMode::main.get()) {
        tutorial->ForceNextStage();
        // Without this return the stage select would be loaded on top of the tutorial's next
        // stage.
        return;
    }
    if (GameMode* mode = GameMode::main.get()) mode->LoadStageSelect();
}

ENGINE_REGISTER(UIBehaviour, engine::Behaviour) {
    type.Field("raycaster", &UIBehaviour::raycaster);
    type.Field("rootScaler", &UIBehaviour::rootScaler);
    type.Field("hud", &UIBehaviour::hud);
    type.Field("hudVisibleValue", &UIBehaviour::hudVisibleValue);
    type.Method("OnRestartGame", &UIBehaviour::OnRestartGame);
    type.Method("OnExitGame", &UIBehaviour::OnExitGame);
    type.Method("ResetUIInput", &UIBehaviour::ResetUIInput);
}

}  // namespace Tamsel
