#pragma once
// The first page: the stage cleared, or how near the nearest spectra was when time ran out.
// The body is chosen while the sequence asks IsSkip, so it is set when the page shows.

#include "engine/core/Object.h"
#include "ui/ResultPage.h"

namespace Tamsel {

class LocalizableBase;

class ResultPageWellDone : public ResultPage {
public:
    engine::Ref<engine::SceneObject> farPage;
    engine::Ref<engine::SceneObject> nearPage;
    engine::Ref<engine::SceneObject> achievedPage;
    engine::Ref<LocalizableBase> distanceLocalizable;
    float farDistance = 100.0f;

    bool IsSkip() override;
    engine::Routine MainRoutine() override;

    // Shows the near body (with the distance rounded half to even) for a distance of 0 up to
    // farDistance, else the far body.
    void ChooseBody(float distance);

    // From the game-over position to the nearest spectra; -1 when either is unknown.
    static float SpectraDistance();
};

}  // namespace Tamsel
