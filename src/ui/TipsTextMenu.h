#pragma once
// The tip window: pages of a title and a text, an optional animated hint under
// controlParent, and previous, next and close buttons that appear only after each page has
// been shown for windowCountdown seconds of unscaled time (the progress sliders fill
// meanwhile, the glow animator gets "Glow" when they appear). While open it can hold the
// game still (a page's `paused`), hide the HUD and turn the camera above the player. UI
// input is off during the opening and closing animations, whose last frames call
// OnOpenComplete and OnCloseComplete; a window without an animator skips them.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/ShowTipsText.h"
#include "ui/SubMenuComponent.h"

namespace engine {
class Animator;
class Image;
class Button;
class LayoutElement;
class RectTransform;
class Slider;
}  // namespace engine

namespace Tamsel {

class LocalizableBase;

class TipsTextMenu : public SubMenuComponent {
public:
    static constexpr const char* CloseTrigger = "Close";
    static constexpr const char* GlowTrigger = "Glow";

    engine::Ref<LocalizableBase> tipTitle;
    engine::Ref<LocalizableBase> tipText;
    engine::Ref<engine::SceneObject> controlParent;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> prevButton;
    engine::Ref<engine::Image> nextButton;
    engine::Ref<engine::Image> closeButton;
    engine::Ref<engine::Image> shadowImage;
    engine::Ref<engine::RectTransform> rootTransform;
    engine::Ref<engine::Image> backgroundImage;
    bool backgroundVisible = false;
    bool managePause = true;
    bool manageHud = true;
    bool manageCamera = true;
    float windowCountdown = 5.0f;
    std::vector<engine::Ref<engine::Slider>> progressSliders;
    engine::Ref<engine::Animator> progressButtonGlow;
    int animationTemplateUIOrder = 0;
    engine::Ref<engine::LayoutElement> buttonElement;
    engine::Ref<engine::Button> triggerArea;

    void Open(const std::vector<ShowTipsText::Page>& pages);
    void Prev();
    void Next();
    void Close();
    void OnOpenComplete();
    void OnCloseComplete();

    int currentPage() const { return currentPageValue; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    float countdown() const { return countdown_; }
    engine::SceneObject* currentControlAnimationObject() const { return controlAnimation_.get(); }

    void Update() override;

private:
    void ShowPage(int index);
    void FireClose();
    void SetEventSystemEnabled(bool enabled);
    void ApplyPause(bool paused);

    std::vector<ShowTipsText::Page> pages_;
    int currentPageValue = 0;
    engine::Ref<engine::SceneObject> controlAnimation_;
    float countdown_ = 0.0f;
    bool closing_ = false;
};

}  // namespace Tamsel
