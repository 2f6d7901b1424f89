#pragma once
// A page of several data panels counted one after another, 0.25 s apart, with one tap at the
// end. The panels drive the page's animator for their level-ups ("LevelUpCurrency").

#include <vector>

#include "engine/core/Object.h"
#include "ui/ResultPage.h"

namespace Tamsel {

class ResultData;

class ResultPageData : public ResultPage {
public:
    std::vector<engine::Ref<ResultData>> m_datas = std::vector<engine::Ref<ResultData>>(4);

    engine::Routine MainRoutine() override;
};

}  // namespace Tamsel
