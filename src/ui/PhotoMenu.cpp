/*
 * Takes one picture when first enabled, shows it, and on request hands it to the picture share as
 * a PNG. The texture in shareTex ties the steps together: display, encoding and the release at
 * destruction all use it. Sharing runs as a routine that locks the buttons, encodes, shares, shows
 * the outcome for a while and then closes the menu, whether or not the share worked.
 */
#include "ui/PhotoMenu.h"

#include "data/GameSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PictureShare.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"
#include "foundation/CLog.h"
#include "game/GameMode.h"
#include "game/LevelGameMode.h"
#include "presentation/OverlayControl.h"
#include "presentation/ScreenCapture.h"
#include "services/GameAnalyticsInterface.h"
#include "ui/HudComponent.h"
#include "ui/LevelUIBehaviour.h"

namespace Tamsel {

void PhotoMenu::OnEnable() {
    OverlayMenu::OnEnable();
    if (captured_) return;
    captured_ = true;
    // Captured before the flash is asked for, so the white is not in the picture.
    shareTex = ScreenCapture::Capture();
    if (OverlayControl* overlay = OverlayControl::main.get()) overlay->Flash(1.0f);
    SetPhoto(shareTex);
}

// Replaces the base Close without calling it, so closing() stays false for this menu.
void PhotoMenu::Close() {
    // No closing animation: the menu ends at once.
    engine::Object::Destroy(&gameObject());
}

void PhotoMenu::SetPhoto(std::shared_ptr<engine::Texture2D> texture) {
    // A missing capture is shown as black, while shareTex itself stays null.
    if (!texture) texture = engine::Texture2D::blackTexture();
    engine::Image* container = photoContainer.get();
    if (!container || !texture) return;
    // The sprite covers the whole texture: a 1920 by 1080 picture gives the rectangle 0, 0, 1920,
    // 1080.
    const engine::Rect whole{0.0f, 0.0f, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height())};
    container->sprite = engine::Sprite::Create(texture, whole, {0.5f, 0.5f});
}

void PhotoMenu::SetButtonsActive(bool set) {
    for (const auto& b : disableButtons)
        if (engine::Button* button = b.get()) button->SetInteractable(set);
}

void PhotoMenu::OnPhotoUpload() {
    // Not reset anywhere in the class, so one menu shares at most once and the analytics call is
    // made at most once too.
    if (sharing_) return;
    sharing_ = true;
    if (GameAnalyticsInterface* analytics = GameAnalyticsInterface::main.get())
        analytics->OnConfirmSharePhoto();
    StartRoutine(ShareRoutine());
}

void PhotoMenu::OnSNSShareCompleted(const std::string&) {
    if (GameMode* mode = GameMode::main.get()) mode->SaveIfNeeded();
}

void PhotoMenu::ShowStatus(const std::string& text) {
    if (engine::TextBase* t = statusText.get()) {
        t->SetText(text);
        t->gameObject().SetActive(true);
    }
}

engine::Routine PhotoMenu::ShareRoutine() {
    // Made non-interactable before the share step, so a second press sends nothing.
    SetButtonsActive(false);
    const GameSettings* settings = GameSettings::main.get();
    // With no captured texture the list is empty, and the result of Share still decides which
    // message appears. Without settings the title and description are empty strings.
    const std::vector<uint8_t> png =
        shareTex
            ? shareTex->EncodeToPNG({{"Title", settings ? settings->shareSubject : std::string()},
                                     {"Description", settings ? settings->shareDescription : std::string()}})
            : std::vector<uint8_t>();
    const engine::PictureShareResult result = engine::PictureShare::Share(png, ShareFileName);
    if (result.ok) {
        CLog::Log(fmt::format("The photo was saved to {}", result.keptFile()));
        ShowStatus("Saved to " + result.keptFile());
    } else {
        CLog::LogWarning(fmt::format("The photo could not be saved: {}", result.error));
        ShowStatus("The photo could not be saved: " + result.error);
    }
    co_await engine::WaitForSecondsRealtime{StatusSeconds};
    // The lines after this reach the HUD through static references and touch none of the menu's
    // own members, as its object has already been given to Destroy.
    Close();
    // In a timed stage the pause menu follows; the host opens it once this menu is gone.
    if (LevelGameMode::main)
        if (LevelUIBehaviour* ui = LevelUIBehaviour::main.get())
            if (HudComponent* hud = ui->hud.get()) hud->OnGamePause();
}

void PhotoMenu::OnDestroy() {
    OverlayMenu::OnDestroy();
    // The picture goes with the menu.
    if (engine::Image* container = photoContainer.get()) container->sprite.reset();
    shareTex.reset();
}

ENGINE_REGISTER(PhotoMenu, OverlayMenu) {
    type.Field("photoContainer", &PhotoMenu::photoContainer);
    type.Field("disableButtons", &PhotoMenu::disableButtons);
    type.Field("statusText", &PhotoMenu::statusText);
    type.Method("OnPhotoUpload", &PhotoMenu::OnPhotoUpload);
    type.Method("OnPhotoCancel", &PhotoMenu::OnPhotoCancel);
    type.Method("OnSNSShareCompleted", &PhotoMenu::OnSNSShareCompleted);
}

}  // namespace Tamsel
