#pragma once
// The spectras gained, driven by the page's "countup" clip: its events report the running
// count, and the clip stops on the stage's last collected spectra. A tap jumps there.

#include "engine/core/Object.h"
#include "ui/ResultPage.h"
#include "ui/ResultTipsText.h"

namespace Tamsel {

class LocalizableBase;
class ResultMenuAnimationEvents;

class ResultPageSpectra : public ResultPage {
public:
    engine::Ref<ResultMenuAnimationEvents> m_eventReciever;
    engine::Ref<LocalizableBase> valueLocalizable;
    ResultTipsText tipsText;
    bool m_completed = false;

    void Prepare() override;
    bool IsSkip() override;
    engine::Routine MainRoutine() override;

    void OnEventSpectra(int count);

    // The spectras of the stage: the stage mode's count, or the result's gain without one.
    int stageSpectras() const;
};

}  // namespace Tamsel
