/*
 * Plays the result sequence as one coroutine. Awake prepares and hides the header and pages, and
 * OnOpen starts the routine with the result held by the base. The routine gives a page its state,
 * asks whether to skip it, and awaits it before moving on, so the order of the list is the order
 * on screen. Exit then picks one of three ways out through the UI root. Taps reach the waiting
 * pages only through the shared state in ResultUtility.
 */
#include "ui/ResultMenu.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "foundation/CLog.h"
#include "game/GameMode.h"
#include "ui/ResultPage.h"
#include "ui/ResultPageRestart.h"
#include "ui/ResultStageInfo.h"
#include "ui/ResultUtility.h"
#include "ui/UIBehaviour.h"

namespace Tamsel {

void ResultMenu::Awake() {
    // Goes by position in the list, before a page is asked whether it skips.
    if (!m_allPages.empty())
        if (ResultPage* last = m_allPages.back().get()) last->m_isLastPage = true;
    if (ResultStageInfo* info = m_stageInfo.get()) {
        info->gameObject().SetActive(false);
        info->Prepare();
    }
    for (const auto& ref : m_allPages) {
        if (ResultPage* page = ref.get()) {
            // Activation later runs Prepare again through the page's Awake, so Prepare must bear
            // being repeated.
            page->gameObject().SetActive(false);
            page->Prepare();
        }
    }
}

void ResultMenu::OnOpen() {
    // A tap left over from an earlier screen must not end the first wait.
    ResultUtility::m_ui_tap = false;
    exited_ = false;
    StartRoutine(ShowResultsRoutine(m_stageResult));
}

void ResultMenu::OnUITap() {
    ResultUtility::setUITap();
}

// The result is taken by value so that it lives in the coroutine's frame across the waits.
engine::Routine ResultMenu::ShowResultsRoutine(StageResult result) {
    co_await engine::WaitForSecondsRealtime{0.5f};
    if (ResultStageInfo* info = m_stageInfo.get()) {
        info->m_stageResult = result;
        info->gameObject().SetActive(true);
        if (engine::Animator* a = info->m_animator.get()) a->SetTrigger("Open");
        info->ShowStage();
    }
    engine::Ref<ResultPage> previous;
    for (const engine::Ref<ResultPage>& ref : m_allPages) {
        ResultPage* page = ref.get();
        if (!page) continue;
        page->m_stageResult = result;
        page->m_isTutorial = m_isTutorial;
        // Must follow the two writes above, because pages decide from them. A skipped page leaves
        // the previous one standing.
        if (page->IsSkip()) continue;
        if (ResultPage* before = previous.get()) {
            co_await before->FadeOut();
            // The reference is resolved again because the page may have been destroyed during the
            // fade.
            if (ResultPage* still = previous.get()) still->gameObject().SetActive(false);
        }
        if (!ref) continue;
        ref->gameObject().SetActive(true);
        co_await ref->MainRoutine();
        previous = ref;
    }
    if (GameMode* mode = GameMode::main.get()) mode->SaveIfNeeded();
    Exit();
}

// A restart wins over another stage when both are set. The flag is raised even if there is no UI
// root to call.
void ResultMenu::Exit() {
    exited_ = true;
    const ResultPageRestart* restart = m_restartPage.get();
    UIBehaviour* ui = UIBehaviour::main.get();
    if (restart && restart->toRestart) {
        CLog::Log("Result screen: restarting the stage");
        if (ui) ui->OnRestartGame();
    } else if (restart && restart->toStartAnother) {
        CLog::Log("Result screen: starting another stage");
        if (ui) ui->OnStartAnotherGame(*restart->toStartAnother);
    } else {
        // The root's exit takes a tutorial through the tutorial's own next stage.
        CLog::Log(m_isTutorial ? "Result screen: leaving the tutorial for the stage select"
                               : "Result screen: leaving for the stage select");
        if (ui) ui->OnExitGame();
    }
}

ENGINE_REGISTER(ResultMenu, ResultMenuBase) {
    type.Field("m_stageInfo", &ResultMenu::m_stageInfo);
    type.Field("m_restartPage", &ResultMenu::m_restartPage);
    type.Field("m_allPages", &ResultMenu::m_allPages);
    type.Method("OnUITap", &ResultMenu::OnUITap);
}

}  // namespace Tamsel
