/*
 * The card freezes the game when first enabled, then polls in Update until its three conditions
 * hold together, and End hands the stage over and destroys the card. Real time drives the wait
 * because the card itself has stopped scaled time. The flags activated_ and ended_ make the freeze
 * and the handover happen once each.
 */
#include "ui/LevelIntroMenu.h"

#include "data/StageProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"
#include "foundation/CLog.h"
#include "foundation/LocalizableBase.h"
#include "game/GameMode.h"
#include "presentation/OverlayControl.h"
#include "ui/LevelUIBehaviour.h"

namespace Tamsel {
namespace {

int Language() {
    return GameMode::main ? GameMode::main->language() : 0;
}

}  // namespace

void LevelIntroMenu::Awake() {
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    m_continueLevel = false;
    for (const auto& icon : spectraIconImages)
        if (engine::Image* i = icon.get()) i->gameObject().SetActive(false);
}

void LevelIntroMenu::OnEnable() {
    // Enabling the card again must not restart the minimum wait or stop time a second time.
    if (activated_) return;
    activated_ = true;
    engine::Time::SetTimeScale(0.0f);
    startTime = engine::Time::realtimeSinceStartupAsDouble();
}

void LevelIntroMenu::SetStageProfile(const std::shared_ptr<StageProfile>& profile) {
    // The name text keeps its own key and is applied even without a profile; the other two take
    // their keys from the profile and stay untouched when it is null.
    if (LocalizableBase* t = nameLocalizable.get()) t->Apply(Language(), {});
    if (!profile) return;
    if (LocalizableBase* t = subLocalizable.get()) {
        t->SetKey(profile->stageNameKey);
        t->Apply(Language(), {});
    }
    if (LocalizableBase* t = descLocalizable.get()) {
        t->SetKey(profile->stageDescKey);
        t->Apply(Language(), {});
    }
}

void LevelIntroMenu::SetSpectraCount(int count) {
    for (size_t i = 0; i < spectraIconImages.size(); ++i)
        if (engine::Image* icon = spectraIconImages[i].get())
            icon->gameObject().SetActive(static_cast<int>(i) < count);
}

void LevelIntroMenu::Update() {
    if (ended_) return;
    const bool waited = engine::Time::realtimeSinceStartupAsDouble() - startTime >= MinimumSeconds;
    const bool loaded = !loadStageAsyncValue || loadStageAsyncValue->isDone();
    // An early tap is not lost: m_continueLevel stays set until the wait and the load are done
    // too.
    if (waited && loaded && m_continueLevel) End();
}

void LevelIntroMenu::End() {
    ended_ = true;
    if (LevelUIBehaviour* ui = LevelUIBehaviour::main.get()) ui->SetHudVisible(true);
    if (GameMode* mode = GameMode::main.get()) mode->StartBGM();
    if (OverlayControl* overlay = OverlayControl::main.get()) overlay->FadeIn(0.5f, 1.0f);
    engine::Time::SetTimeScale(1.0f);
    CLog::Log("The intro card ends; the stage starts");
    engine::Object::Destroy(&gameObject());
}

void LevelIntroMenu::OnDestroy() {
    // Clears the shared reference only if it still points here, so a card that has since taken its
    // place stays registered.
    if (instance.get() == this) instance = nullptr;
}

ENGINE_REGISTER(LevelIntroMenu, engine::Behaviour) {
    type.Field("nameLocalizable", &LevelIntroMenu::nameLocalizable);
    type.Field("subLocalizable", &LevelIntroMenu::subLocalizable);
    type.Field("descLocalizable", &LevelIntroMenu::descLocalizable);
    type.Field("spectraIconImages", &LevelIntroMenu::spectraIconImages);
    type.Method("OnContinue", &LevelIntroMenu::OnContinue);
}

}  // namespace Tamsel
