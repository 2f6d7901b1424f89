#pragma once
// One panel of the data page: set up before the page counts, then counted in turn. Its total
// and level-up texts are taken from its children "TotalValue" and "TextLvUp" when the
// template leaves them empty.

#include "data/StageResult.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Tamsel {

class LocalizableBase;
class ResultPageData;

class ResultData : public engine::Behaviour {
public:
    engine::Ref<LocalizableBase> totalValueLocalizable;
    engine::Ref<LocalizableBase> levelUpLocalizable;
    engine::Ref<ResultPageData> parentPage;
    StageResult stageResult;
    StageResult::Item resultItem;

    virtual void Setup() = 0;
    virtual engine::Routine Countup() = 0;

    void Awake() override;
};

}  // namespace Tamsel
