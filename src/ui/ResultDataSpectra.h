#pragma once
// The data page's spectra panel: one icon per spectra of the stage, those held before lit at
// set-up and the new ones lit one by one during the count.

#include <vector>

#include "engine/core/Object.h"
#include "ui/ResultData.h"

namespace Tamsel {

class ResultDataSpectraIcon;

class ResultDataSpectra : public ResultData {
public:
    std::vector<engine::Ref<ResultDataSpectraIcon>> icons =
        std::vector<engine::Ref<ResultDataSpectraIcon>>(5);

    void Awake() override;
    void Setup() override;
    engine::Routine Countup() override;

    // The stage's spectras: the stage mode's count, or the result's gain without one.
    int stageSpectras() const;

private:
    // None outside the array (negative indices too).
    ResultDataSpectraIcon* Icon(int index) const;
};

}  // namespace Tamsel
