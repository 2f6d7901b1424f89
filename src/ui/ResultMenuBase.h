#pragma once
// What every result screen holds: the finished stage's result and whether it follows the
// tutorial. The stage UI root writes both before opening the screen.

#include "data/StageResult.h"
#include "ui/SubMenuComponent.h"

namespace Tamsel {

class ResultMenuBase : public SubMenuComponent {
public:
    StageResult m_stageResult;
    bool m_isTutorial = false;
};

}  // namespace Tamsel
