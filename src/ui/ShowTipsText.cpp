/*
 * Shows a tip's pages once, until its progress key is achieved. Activating the object is the start
 * signal: OnEnable checks whether the tip is due and runs ShowRoutine, which opens a window and
 * waits for it to go away. The routine then records the key and deactivates the object, which is
 * also how a waiting caller learns that the tip is over. While it runs, the tip is counted in
 * tipsCount.
 */
#include "ui/ShowTipsText.h"

#include "data/ProgressState.h"
#include "data/SaveState.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "ui/TipsTextMenu.h"

namespace Tamsel {
namespace {

// Without a save record nothing counts as achieved.
bool Achieved(ProgressKey key) {
    const SaveState* save = SaveState::main();
    return save && save->progress.IsAchieved(key);
}

}  // namespace

bool ShowTipsText::canDisplay() const {
    return !m_pages.empty() && !Achieved(m_completionProgressKey);
}

// Must run before canDisplay is asked in OnEnable, which compares against this key.
void ShowTipsText::Awake() {
    m_completionProgressKey = Progress::StringToKey(m_completionProgress);
}

void ShowTipsText::OnEnable() {
    if (!canDisplay() && !forceDisplay) {
        gameObject().SetActive(false);
        return;
    }
    // The force flag is used up by one display; the next activation is checked normally again.
    forceDisplay = false;
    StartRoutine(ShowRoutine());
}

void ShowTipsText::OnDisable() {
    // The routine ends with the deactivation.
    StopCountingAsOpen();
}

// countAsOpen remembers this tip's own share, so repeated calls add at most one to tipsCount.
void ShowTipsText::CountAsOpen() {
    if (countAsOpen) return;
    ++tipsCount;
    countAsOpen = true;
}

// Called from both OnDisable and ShowRoutine; the flag makes the second call do nothing. The count
// is also kept from going below zero.
void ShowTipsText::StopCountingAsOpen() {
    if (!countAsOpen) return;
    tipsCount = tipsCount > 0 ? tipsCount - 1 : 0;
    countAsOpen = false;
}

engine::Routine ShowTipsText::ShowRoutine() {
    CountAsOpen();
    // Copied before Open, so the window has these settings when it starts its pages.
    auto copyFlags = [this](TipsTextMenu& w) {
        w.backgroundVisible = windowBackground;
        w.managePause = managePause;
        w.manageHud = manageHud;
        w.manageCamera = manageCamera;
    };
    // With no template, the tip uses a window component on its own object, a frame later. This
    // branch ends as soon as that window is opened and neither records the key nor deactivates the
    // object.
    if (!m_windowTemplate) {
        co_await engine::NextFrame{};
        if (TipsTextMenu* w = GetComponent<TipsTextMenu>()) {
            copyFlags(*w);
            w->Open(m_pages);
        } else {
            engine::Log::Warning("The tip on '{}' has no window template and no window of its own",
                                 gameObject().name());
        }
        StopCountingAsOpen();
        co_return;
    }
    TipsTextMenu* window = engine::Instantiate<TipsTextMenu>(m_windowTemplate);
    if (!window) {
        engine::Log::Warning("The tip window template of '{}' has no window on its root",
                             gameObject().name());
    } else {
        copyFlags(*window);
        // Replays are re-fitted around these two lines: the frame numbers say how long the
        // tip held the game.
        engine::Log::Info("Tip '{}' opens at frame {}", gameObject().name(), engine::Time::frameCount());
        window->Open(m_pages);
        // Watches the window's object rather than a state of the menu: the wait ends when that
        // object is destroyed.
        engine::Ref<engine::SceneObject> windowObject(&window->gameObject());
        while (windowObject) co_await engine::NextFrame{};
        engine::Log::Info("Tip '{}' closed at frame {}", gameObject().name(), engine::Time::frameCount());
    }
    // Recorded before the deactivation, because that ends this routine. OnDisable then gives up
    // the count, and the call after it finds nothing left to do.
    if (SaveState* save = SaveState::main()) save->progress.Achieve(m_completionProgressKey);
    gameObject().SetActive(false);
    StopCountingAsOpen();
}

ENGINE_REGISTER(ShowTipsText::Page, void) {
    type.Field("showTitle", &ShowTipsText::Page::showTitle);
    type.Field("showText", &ShowTipsText::Page::showText);
    type.Field("controlAnimationTemplate", &ShowTipsText::Page::controlAnimationTemplate);
    type.Field("paused", &ShowTipsText::Page::paused);
    type.Field("lookAtTarget", &ShowTipsText::Page::lookAtTarget);
    type.Field("cameraLookUpRatio", &ShowTipsText::Page::cameraLookUpRatio);
    type.Field("cameraZoom", &ShowTipsText::Page::cameraZoom);
}

ENGINE_REGISTER(ShowTipsText, engine::Behaviour) {
    type.Field("m_windowTemplate", &ShowTipsText::m_windowTemplate);
    type.Field("windowBackground", &ShowTipsText::windowBackground);
    type.Field("managePause", &ShowTipsText::managePause);
    type.Field("manageHud", &ShowTipsText::manageHud);
    type.Field("manageCamera", &ShowTipsText::manageCamera);
    type.Field("m_completionProgress", &ShowTipsText::m_completionProgress);
    type.Field("m_pages", &ShowTipsText::m_pages);
    type.Field("forceDisplay", &ShowTipsText::forceDisplay);
}

}  // namespace Tamsel
