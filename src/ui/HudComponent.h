#pragma once
// The heads-up display of stages and the level select (HudComponent::main, the first one;
// UIBehaviour::main->hud). It owns the HUD's buttons and counters, shows the spice slots of
// the current selection, and hosts the overlay menus, one at a time: a request while one is
// open closes the open one and queues the new one (the latest request wins), and the game
// stays paused for as long as a hosted menu exists. Each hosted menu names, through a
// HudState, which HUD parts to hide while it is open.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/SubMenuComponent.h"

namespace engine {
class Button;
class RectTransform;
class Slider;
class Template;
class TextBase;
}  // namespace engine

namespace Tamsel {

class HudSpiceSlot;
class NavigatedMenuBehaviour;
class SpiceDialogMenu;

// 4 is reserved and never requested.
enum class HudState { Default = 0, Pause = 1, CharacterSelect = 2, Photo = 3, SpiceDialog = 5 };

class HudComponent : public SubMenuComponent {
public:
    using MenuCreation = std::function<NavigatedMenuBehaviour*()>;

    static inline engine::Ref<HudComponent> main;

    std::shared_ptr<engine::Template> spiceDialogTemplate;
    std::vector<engine::Ref<HudSpiceSlot>> spiceSlots{3};
    engine::Ref<SpiceDialogMenu> spiceDialog;
    std::shared_ptr<engine::Template> pauseMenuTemplate;
    engine::Ref<NavigatedMenuBehaviour> pauseMenu;
    std::shared_ptr<engine::Template> photoMenuTemplate;
    engine::Ref<NavigatedMenuBehaviour> photoMenu;
    std::shared_ptr<engine::Template> characterSelectMenuTemplate;
    engine::Ref<NavigatedMenuBehaviour> characterSelectMenu;
    std::shared_ptr<engine::Template> cameraWarningTemplate;
    engine::Ref<NavigatedMenuBehaviour> cameraWarningMenu;
    std::shared_ptr<engine::Template> spendLightChargeMenuTemplate;
    engine::Ref<NavigatedMenuBehaviour> spendLightCharge;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Button> characterSelectButton;
    engine::Ref<engine::Button> photoButton;
    engine::Ref<engine::Button> lightCatcherbutton;
    engine::Ref<engine::RectTransform> gemCount;
    engine::Ref<engine::RectTransform> pollenCount;
    engine::Ref<engine::Slider> timeSlider;
    engine::Ref<engine::TextBase> timeText;
    engine::Ref<engine::SceneObject> stageSelectSlider;
    bool visibleSpiceSlots = false;
    MenuCreation nextMenuCreation;
    engine::Ref<NavigatedMenuBehaviour> currentMenu;

    HudState currentState() const { return currentStateValue; }
    bool isOpenHudMenu() const { return bool(currentMenu); }
    // The pause menu exists.
    bool pauseMenuOpen() const { return bool(pauseMenu); }

    // Button handlers: each closes its menu when it is open, else asks the host for it
    // (ToggleHostedMenu).
    void OnGamePause();
    void OnGamePhoto();
    void OnCharacterSelect();
    void OpenCameraWarningMenu();
    void OnOpenSpendLightCharge();
    // Switches an open spice dialog to the slot instead of closing it.
    void OnSpiceDialog(int a_slot);
    void OnOpenLightCatcher();

    // The one way a hosted menu opens and closes: closes the menu `live` holds when there is
    // one; otherwise asks the host (CreateMenu) for a menu instantiated from `menuTemplate`,
    // records it in `live` and runs `prepare` on it before it is hosted. The menu sets its
    // HudState itself when it shows and ends (SetAroundStatus); `live` forgets it once it is
    // destroyed. `what` names the menu in log lines.
    template <class Menu>
    void ToggleHostedMenu(engine::Ref<Menu>& live, const std::shared_ptr<engine::Template>& menuTemplate,
                          const char* what, std::function<void(Menu&)> prepare = {});

    void CreateMenu(MenuCreation creation);
    // Ends the hosted menu at once; the game stays paused and a queued request is dropped.
    void ForceDestroyCurrentMenu();
    void SetHudState(HudState a_state, bool a_open);
    void ApplySpiceSlots();

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine HostRoutine();
    // Instantiates a menu template; null (and a log line) without a template or a menu on it.
    NavigatedMenuBehaviour* InstantiateMenu(const std::shared_ptr<engine::Template>& t, const char* what);
    void SetPartActive(engine::SceneObject* part, bool active);
    void ShowSpiceSlots(bool show);

    HudState currentStateValue = HudState::Default;
    engine::RoutineHandle hostRoutine_;
};

}  // namespace Tamsel
