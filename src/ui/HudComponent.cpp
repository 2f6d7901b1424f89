/*
 * Hosts the overlay menus and hides HUD parts around them. A button handler goes through
 * ToggleHostedMenu to CreateMenu, which creates the menu at once or, when one is open, closes that
 * and stores the request in nextMenuCreation. HostRoutine waits for currentMenu to disappear,
 * creates the queued menu if there is one, and holds the game paused until none is left. Apart
 * from that, SetHudState switches the parts on and off.
 */
#include "ui/HudComponent.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextBase.h"
#include "foundation/CLog.h"
#include "foundation/Utility.h"
#include "game/GameMode.h"
#include "game/GameSelection.h"
#include "presentation/InputStream.h"
#include "ui/HudSpiceSlot.h"
#include "ui/NavigatedMenuBehaviour.h"
#include "ui/OverlayMenu.h"
#include "ui/SpiceDialogMenu.h"
#include "world/ActivateByProgress.h"

namespace Tamsel {
namespace {

// Gives null for an empty reference, which SetPartActive ignores.
template <class T>
engine::SceneObject* ObjectOf(const engine::Ref<T>& r) {
    T* c = r.get();
    return c ? &c->gameObject() : nullptr;
}

}  // namespace

void HudComponent::Awake() {
    main = Utility::EnsureInstance(main, this);
}

void HudComponent::OnEnable() {
    // Reads the selection again on each enable, so the slots match what is chosen by then.
    ApplySpiceSlots();
    // A HUD hidden while it hosted a menu lost its routine with the deactivation.
    if (currentMenu && !hostRoutine_.running()) hostRoutine_ = StartRoutine(HostRoutine());
}

NavigatedMenuBehaviour* HudComponent::InstantiateMenu(const std::shared_ptr<engine::Template>& t,
                                                      const char* what) {
    if (!t) {
        engine::Log::Warning("The HUD has no {} template; nothing opens", what);
        return nullptr;
    }
    engine::SceneObject* o = engine::Instantiate(*t);
    NavigatedMenuBehaviour* menu = o ? o->GetComponent<NavigatedMenuBehaviour>() : nullptr;
    if (o && !menu) engine::Log::Warning("The HUD's {} template has no menu on its root", what);
    return menu;
}

// The creation may run many frames later, from the queue. It keeps references to `live` and
// `menuTemplate` and the bare pointer `what`, so callers must pass members of this HUD and string
// literals, not locals.
template <class Menu>
void HudComponent::ToggleHostedMenu(engine::Ref<Menu>& live,
                                    const std::shared_ptr<engine::Template>& menuTemplate, const char* what,
                                    std::function<void(Menu&)> prepare) {
    if (Menu* open = live.get()) {
        open->Close();
        return;
    }
    CreateMenu([this, &live, &menuTemplate, what, prepare = std::move(prepare)]() -> NavigatedMenuBehaviour* {
        NavigatedMenuBehaviour* made = InstantiateMenu(menuTemplate, what);
        Menu* menu = dynamic_cast<Menu*>(made);
        if (made && !menu) {
            engine::Log::Warning("The HUD's {} template holds another kind of menu; nothing opens", what);
            // The object already exists in the scene at this point; destroying it keeps a menu
            // that nobody hosts from staying there.
            engine::Object::DestroyImmediate(&made->gameObject());
            return nullptr;
        }
        live = menu;
        if (menu && prepare) prepare(*menu);
        return menu;
    });
}

void HudComponent::OnGamePause() {
    // The reference is of the base menu type, so any menu on the template's root passes the cast;
    // only the spice dialog asks for a particular class.
    ToggleHostedMenu(pauseMenu, pauseMenuTemplate, "pause menu");
}

void HudComponent::OnGamePhoto() {
    ToggleHostedMenu(photoMenu, photoMenuTemplate, "photo menu");
}

void HudComponent::OnCharacterSelect() {
    ToggleHostedMenu(characterSelectMenu, characterSelectMenuTemplate, "character selection");
}

void HudComponent::OpenCameraWarningMenu() {
    ToggleHostedMenu(cameraWarningMenu, cameraWarningTemplate, "camera warning");
}

void HudComponent::OnOpenSpendLightCharge() {
    ToggleHostedMenu(spendLightCharge, spendLightChargeMenuTemplate, "light charge dialog");
}

void HudComponent::OnSpiceDialog(int a_slot) {
    // An open dialog switches to the slot instead of closing.
    if (SpiceDialogMenu* d = spiceDialog.get()) {
        d->SetSlot(a_slot);
        return;
    }
    // The menu type is spelled out because the compiler cannot deduce it from a lambda passed as a
    // std::function.
    ToggleHostedMenu<SpiceDialogMenu>(spiceDialog, spiceDialogTemplate, "spice dialog",
                                      [a_slot](SpiceDialogMenu& d) { d.SetSlot(a_slot); });
}

void HudComponent::OnOpenLightCatcher() {
    // With a picture to catch from, the level select opens the light catcher itself.
    const InputStream* feed = InputStream::main.get();
    if (!feed || !feed->cameraValid()) OpenCameraWarningMenu();
}

// While the pause menu is open, a request for the photo menu closes it and queues the photo menu;
// a request for the character selection before the pause menu is gone replaces the photo menu in
// the queue.
void HudComponent::CreateMenu(MenuCreation creation) {
    if (!creation) return;
    if (!currentMenu) {
        currentMenu = creation();
        // The old routine can still be running when its menu has just gone and it has not resumed
        // yet. Stopping it leaves a single routine in charge of the pause.
        if (hostRoutine_.running()) StopRoutine(hostRoutine_);
        hostRoutine_ = StartRoutine(HostRoutine());
        return;
    }
    currentMenu->Close();
    nextMenuCreation = std::move(creation);
}

engine::Routine HudComponent::HostRoutine() {
    // The game may be paused already when the routine starts, for example after a restart in
    // OnEnable; then nothing is set again.
    if (GameMode* mode = GameMode::main.get(); mode && !mode->gamePaused()) {
        mode->SetGamePaused(true);
        CLog::Log("A HUD menu opened; the game is paused");
    }
    for (;;) {
        while (currentMenu) co_await engine::NextFrame{};
        // The pause is kept between two menus, because the loop ends only when nothing is queued.
        if (!nextMenuCreation) break;
        MenuCreation next = std::move(nextMenuCreation);
        // A moved-from std::function is not guaranteed to be empty, so it is cleared explicitly.
        // Clearing it before the call also keeps a request made during the creation.
        nextMenuCreation = nullptr;
        // A creation that returns null leaves currentMenu empty, so the loop goes straight on to
        // the next request or to the end.
        currentMenu = next();
    }
    if (GameMode* mode = GameMode::main.get(); mode && mode->gamePaused()) {
        mode->SetGamePaused(false);
        CLog::Log("The HUD's menus are closed; the game resumes");
    }
    // An empty handle tells OnEnable and CreateMenu that no routine is running.
    hostRoutine_ = engine::RoutineHandle();
}

void HudComponent::ForceDestroyCurrentMenu() {
    if (!currentMenu) return;
    // The routine must stop first: it would take the empty currentMenu for a normal close and
    // resume the game.
    if (hostRoutine_.running()) StopRoutine(hostRoutine_);
    hostRoutine_ = engine::RoutineHandle();
    nextMenuCreation = nullptr;
    // The object is fetched before the reference is reset, as it is reached through it.
    engine::SceneObject* o = &currentMenu->gameObject();
    currentMenu.reset();
    engine::Object::DestroyImmediate(o);
}

void HudComponent::SetPartActive(engine::SceneObject* part, bool active) {
    if (!part) return;
    // A part waiting for a progress key stays hidden until the key is achieved.
    if (ActivateByProgress* gate = part->GetComponent<ActivateByProgress>()) {
        gate->UpdateActivation(active);
        return;
    }
    part->SetActive(active);
}

void HudComponent::ShowSpiceSlots(bool show) {
    // Slots stay hidden, even when asked to show, while the selection uses no ability slot.
    for (const auto& slot : spiceSlots)
        if (HudSpiceSlot* s = slot.get()) SetPartActive(&s->gameObject(), show && visibleSpiceSlots);
}

// Opening takes over the state, and closing counts only for the state that is current. If Photo
// opens while Pause is still closing, the late close of Pause is ignored and the parts stay hidden
// until Photo closes.
void HudComponent::SetHudState(HudState a_state, bool a_open) {
    if (a_open) {
        if (a_state == currentStateValue) return;
        currentStateValue = a_state;
    } else {
        if (a_state != currentStateValue) return;
        currentStateValue = HudState::Default;
    }
    if (a_state == HudState::Default) return;
    const bool hidden = a_open;
    // The spice dialog hides the other parts but leaves the slots visible, so another slot can be
    // picked while it is open.
    ShowSpiceSlots(a_state == HudState::SpiceDialog || !hidden);
    for (engine::SceneObject* part :
         {ObjectOf(pauseButton), ObjectOf(characterSelectButton), ObjectOf(photoButton), ObjectOf(gemCount),
          ObjectOf(pollenCount), ObjectOf(timeSlider), ObjectOf(timeText), ObjectOf(lightCatcherbutton),
          stageSelectSlider.get()})
        SetPartActive(part, !hidden);
}

void HudComponent::ApplySpiceSlots() {
    const GameSelection& selection = GameMode::selection;
    // One used slot is enough to show the whole row, including slots without an ability.
    visibleSpiceSlots = selection.countUseAbilitySlot() > 0;
    for (size_t i = 0; i < spiceSlots.size(); ++i) {
        // An unset entry is skipped but still counts, so the position in the list remains the slot
        // number.
        HudSpiceSlot* s = spiceSlots[i].get();
        if (!s) continue;
        s->gameObject().SetActive(visibleSpiceSlots);
        s->SetAbility(selection.GetAbilityBySlot(static_cast<int>(i)));
    }
}

ENGINE_REGISTER_ENUM(
    HudState, {{"Default", 0}, {"Pause", 1}, {"CharacterSelect", 2}, {"Photo", 3}, {"SpiceDialog", 5}});
// Templates, slots and parts are registered as fields; the live menus, the queue and the current
// state are left out, since the methods above fill them at run time.
ENGINE_REGISTER(HudComponent, SubMenuComponent) {
    type.Field("spiceDialogTemplate", &HudComponent::spiceDialogTemplate);
    type.Field("spiceSlots", &HudComponent::spiceSlots);
    type.Field("pauseMenuTemplate", &HudComponent::pauseMenuTemplate);
    type.Field("photoMenuTemplate", &HudComponent::photoMenuTemplate);
    type.Field("characterSelectMenuTemplate", &HudComponent::characterSelectMenuTemplate);
    type.Field("cameraWarningTemplate", &HudComponent::cameraWarningTemplate);
    type.Field("spendLightChargeMenuTemplate", &HudComponent::spendLightChargeMenuTemplate);
    type.Field("pauseButton", &HudComponent::pauseButton);
    type.Field("characterSelectButton", &HudComponent::characterSelectButton);
    type.Field("photoButton", &HudComponent::photoButton);
    type.Field("lightCatcherbutton", &HudComponent::lightCatcherbutton);
    type.Field("gemCount", &HudComponent::gemCount);
    type.Field("pollenCount", &HudComponent::pollenCount);
    type.Field("timeSlider", &HudComponent::timeSlider);
    type.Field("timeText", &HudComponent::timeText);
    type.Field("stageSelectSlider", &HudComponent::stageSelectSlider);
    type.Method("OnGamePause", &HudComponent::OnGamePause);
    type.Method("OnGamePhoto", &HudComponent::OnGamePhoto);
    type.Method("OnCharacterSelect", &HudComponent::OnCharacterSelect);
    type.Method("OpenCameraWarningMenu", &HudComponent::OpenCameraWarningMenu);
    type.Method("OnOpenSpendLightCharge", &HudComponent::OnOpenSpendLightCharge);
    type.Method("OnSpiceDialog", &HudComponent::OnSpiceDialog);
    type.Method("OnOpenLightCatcher", &HudComponent::OnOpenLightCatcher);
    type.Method("ForceDestroyCurrentMenu", &HudComponent::ForceDestroyCurrentMenu);
}

}  // namespace Tamsel
