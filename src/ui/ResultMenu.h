#pragma once
// The result screen: the header, then each page that does not skip, in order; a page fades
// out only when the next shown page comes, and the last one stays up. Then it saves if the
// record is still dirty and leaves the stage. Real time throughout (the game is paused).

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/ResultMenuBase.h"

namespace Tamsel {

class ResultPage;
class ResultPageRestart;
class ResultStageInfo;

class ResultMenu : public ResultMenuBase {
public:
    engine::Ref<ResultStageInfo> m_stageInfo;
    engine::Ref<ResultPageRestart> m_restartPage;
    std::vector<engine::Ref<ResultPage>> m_allPages;

    // The screen-wide tap button.
    void OnUITap();

    void Awake() override;
    void OnOpen() override;

    // The screen has asked to leave.
    bool hasExited() const { return exited_; }

private:
    engine::Routine ShowResultsRoutine(StageResult result);
    void Exit();

    bool exited_ = false;
};

}  // namespace Tamsel
