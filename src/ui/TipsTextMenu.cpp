/*
 * Runs a paged window that borrows the camera, the time scale, the HUD and the UI input, and gives
 * them back when it closes. Open stores the pages and ShowPage sets up one of them and starts its
 * countdown; Update runs that down and then reveals the buttons. Prev, Next and Close do nothing
 * before that point. FireClose starts the closing animation, and OnCloseComplete undoes the
 * borrowed state and destroys the window.
 */
#include "ui/TipsTextMenu.h"

#include "data/GameSettings.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "foundation/LocalizableBase.h"
#include "game/GameMode.h"
#include "game/LevelGameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/CameraBehaviour.h"
#include "ui/HudComponent.h"
#include "ui/UIBehaviour.h"

namespace Tamsel {
namespace {

// Without a game mode the texts are applied with language 0.
int Language() {
    if (GameMode* mode = GameMode::main.get()) return mode->language();
    return 0;
}

// Shows a row (the text's parent) with the key's text, or hides it for no key.
void ShowRow(LocalizableBase* text, LocalizationKey key) {
    if (!text) return;
    // The parent is switched rather than the text, so whatever else sits in the row goes with it.
    // A text without a parent is switched itself.
    engine::SceneObject* row = text->gameObject().parent();
    if (!row) row = &text->gameObject();
    row->SetActive(key != LocalizationKey::None);
    if (key == LocalizationKey::None) return;
    text->SetKey(key);
    text->Apply(Language(), {});
}

void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

}  // namespace

void TipsTextMenu::SetEventSystemEnabled(bool enabled) {
    UIBehaviour* root = UIBehaviour::main.get();
    if (!root) return;
    if (engine::EventSystem* es = root->eventSystem()) es->SetEnabled(enabled);
}

void TipsTextMenu::ApplyPause(bool paused) {
    // The time scale is left alone unless this window manages the pause and a level is being
    // played. Within those limits an unpaused page sets it to 1, so turning from a paused page to
    // an unpaused one lets the game run on.
    if (!managePause || !LevelGameMode::isGamePlaying()) return;
    engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
}

void TipsTextMenu::Open(const std::vector<ShowTipsText::Page>& pages) {
    if (engine::Image* bg = backgroundImage.get()) bg->SetEnabled(backgroundVisible);
    // Set before ShowPage, which may bring the time scale to 0 and then places the camera.
    if (manageCamera)
        if (CameraBehaviour* cam = CameraBehaviour::main.get()) cam->updateOnPause = true;
    if (manageHud)
        if (UIBehaviour* root = UIBehaviour::main.get()) root->SetHudVisible(false);
    pages_ = pages;
    currentPageValue = 0;
    closing_ = false;
    // No UI input until the opening animation has played.
    SetEventSystemEnabled(false);
    ShowPage(0);
    SetIsOpen(true);
    // With no animator there is no opening animation to report its end, and the input switched off
    // above would stay off.
    if (!animator) OnOpenComplete();
}

void TipsTextMenu::ShowPage(int index) {
    // This also covers an empty page list: Open then shows no page, and Prev and Next return
    // early.
    if (index < 0 || index >= pageCount()) return;
    currentPageValue = index;
    const ShowTipsText::Page& page = pages_[static_cast<size_t>(index)];
    ShowRow(tipTitle.get(), page.showTitle);
    ShowRow(tipText.get(), page.showText);

    // The hint belongs to one page, so the old one goes even if the new page has none.
    if (engine::SceneObject* old = controlAnimation_.get()) engine::Object::Destroy(old);
    controlAnimation_.reset();
    if (page.controlAnimationTemplate && controlParent) {
        engine::SceneObject* o = engine::Instantiate(*page.controlAnimationTemplate, controlParent.get());
        if (o) o->transform().SetSiblingIndex(animationTemplateUIOrder);
        controlAnimation_ = o;
    }

    ApplyPause(page.paused);

    if (manageCamera) {
        if (CameraBehaviour* cam = CameraBehaviour::main.get()) {
            engine::Vector2 focus;
            if (PlayerBehaviour* player = PlayerBehaviour::main.get()) focus = player->position();
            const float viewHeight = GameSettings::main ? GameSettings::main->cameraViewHeight : 0.0f;
            // The focus is raised by a share of the visible height, scaled by the zoom: a height
            // of 1000, a ratio of 0.2 and a zoom of 0.5 add 100. Without settings the height is 0
            // and the focus is not raised.
            focus.y += viewHeight * page.cameraLookUpRatio * page.cameraZoom;
            cam->TriggerCameraEvent(focus, -1.0f, page.cameraZoom);
        }
    }

    // With a previous button the pages cycle and every button shows; without one the next
    // button turns into the close button on the last page.
    const bool last = index == pageCount() - 1;
    const bool hasPrev = bool(prevButton);
    SetShown(prevButton.get(), true);
    SetShown(nextButton.get(), !last || hasPrev);
    SetShown(closeButton.get(), last || hasPrev);

    // The countdown starts afresh for each page shown, including one the player returns to.
    countdown_ = windowCountdown;
    SetShown(buttonElement.get(), false);
    SetShown(triggerArea.get(), false);
    // Done last, once the rows and buttons have been switched, since those changes alter the
    // layout.
    if (engine::RectTransform* rt = rootTransform.get())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
}

void TipsTextMenu::Update() {
    if (countdown_ > 0.0f) {
        // Scaled time would stand still on a paused page, and the buttons would not appear.
        countdown_ -= engine::Time::unscaledDeltaTime();
        if (countdown_ <= 0.0f) {
            // Removes the overshoot of the last frame, so the progress below ends at exactly 1.
            countdown_ = 0.0f;
            // Scripted runs tap the button once this line is out.
            engine::Log::Info("Tip window '{}': page {} of {} ready", gameObject().name(),
                              currentPageValue + 1, pageCount());
            SetShown(buttonElement.get(), true);
            SetShown(triggerArea.get(), true);
            if (engine::Animator* glow = progressButtonGlow.get()) glow->SetTrigger(GlowTrigger);
        }
    }
    // With a window of 5 seconds and 2 left, progress is 1 - 2 / 5 = 0.6, and a slider with a
    // maximum of 10 is set to 6. A window of 0 counts as full, which avoids dividing by zero.
    const float progress = windowCountdown > 0.0f ? 1.0f - countdown_ / windowCountdown : 1.0f;
    for (const auto& s : progressSliders)
        if (engine::Slider* slider = s.get()) slider->SetValueWithoutNotify(progress * slider->maxValue);
}

void TipsTextMenu::Prev() {
    if (countdown_ > 0.0f || closing_ || pageCount() == 0) return;
    // The page count is added before the remainder so that the value can't go negative: from page
    // 0 of 3, (0 + 3 - 1) % 3 = 2.
    ShowPage((currentPageValue + pageCount() - 1) % pageCount());
}

void TipsTextMenu::Next() {
    if (countdown_ > 0.0f || closing_ || pageCount() == 0) return;
    int next = currentPageValue + 1;
    // With a previous button the index wraps, so Next leads from the last page to the first and
    // does not close the window. Without one the index reaches pageCount() and falls through to
    // FireClose.
    if (prevButton) next %= pageCount();
    if (next < pageCount()) {
        ShowPage(next);
        return;
    }
    FireClose();
}

void TipsTextMenu::Close() {
    if (countdown_ > 0.0f || closing_) return;
    FireClose();
}

void TipsTextMenu::FireClose() {
    // From here on Prev, Next and Close are ignored, so the closing animation can't be started
    // twice or have its page changed.
    closing_ = true;
    SetEventSystemEnabled(false);
    engine::Animator* a = animator.get();
    // The trigger is used only if the animator can act on it; otherwise no animation would call
    // OnCloseComplete.
    if (a && a->isActiveAndEnabled() && a->HasParameter(CloseTrigger)) {
        a->SetTrigger(CloseTrigger);
        return;
    }
    // Nothing would play the closing animation to its end.
    OnCloseComplete();
}

void TipsTextMenu::OnOpenComplete() {
    SetEventSystemEnabled(true);
}

// Each piece of state is given back under the same manage flag that let Open or ShowPage take it,
// so a flag must not change while the window is open.
void TipsTextMenu::OnCloseComplete() {
    if (manageCamera) {
        if (CameraBehaviour* cam = CameraBehaviour::main.get()) {
            cam->ClearCameraEvent();
            cam->updateOnPause = false;
        }
    }
    // The time comes back only when nothing else holds the game: a window closed over the
    // pause menu leaves the game paused behind it.
    if (managePause && LevelGameMode::isGamePlaying()) {
        const GameMode* mode = GameMode::main.get();
        const HudComponent* hud = HudComponent::main.get();
        const bool held = (mode && mode->gamePaused()) || (hud && hud->isOpenHudMenu());
        if (!held) engine::Time::SetTimeScale(1.0f);
    }
    if (manageHud)
        if (UIBehaviour* root = UIBehaviour::main.get()) root->SetHudVisible(true);
    // The event system belongs to the UI root, not to this window, so leaving it off would affect
    // other menus as well.
    SetEventSystemEnabled(true);
    SetIsOpen(false);
    if (engine::SceneObject* o = controlAnimation_.get()) engine::Object::Destroy(o);
    controlAnimation_.reset();
    engine::Object::Destroy(&gameObject());
}

ENGINE_REGISTER(TipsTextMenu, SubMenuComponent) {
    type.Field("tipTitle", &TipsTextMenu::tipTitle);
    type.Field("tipText", &TipsTextMenu::tipText);
    type.Field("controlParent", &TipsTextMenu::controlParent);
    type.Field("animator", &TipsTextMenu::animator);
    type.Field("prevButton", &TipsTextMenu::prevButton);
    type.Field("nextButton", &TipsTextMenu::nextButton);
    type.Field("closeButton", &TipsTextMenu::closeButton);
    type.Field("shadowImage", &TipsTextMenu::shadowImage);
    type.Field("rootTransform", &TipsTextMenu::rootTransform);
    type.Field("backgroundImage", &TipsTextMenu::backgroundImage);
    type.Field("backgroundVisible", &TipsTextMenu::backgroundVisible);
    type.Field("managePause", &TipsTextMenu::managePause);
    type.Field("manageHud", &TipsTextMenu::manageHud);
    type.Field("manageCamera", &TipsTextMenu::manageCamera);
    type.Field("windowCountdown", &TipsTextMenu::windowCountdown);
    type.Field("progressSliders", &TipsTextMenu::progressSliders);
    type.Field("progressButtonGlow", &TipsTextMenu::progressButtonGlow);
    type.Field("animationTemplateUIOrder", &TipsTextMenu::animationTemplateUIOrder);
    type.Field("buttonElement", &TipsTextMenu::buttonElement);
    type.Field("triggerArea", &TipsTextMenu::triggerArea);
    type.Method("Prev", &TipsTextMenu::Prev);
    type.Method("Next", &TipsTextMenu::Next);
    type.Method("Close", &TipsTextMenu::Close);
    type.Method("OnOpenComplete", &TipsTextMenu::OnOpenComplete);
    type.Method("OnCloseComplete", &TipsTextMenu::OnCloseComplete);
}

}  // namespace Tamsel
