#pragma once
// A crystal level's spice fragments, shown through the spice-bag presentation (skin 2,
// header 1, no results row).

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/ResultReward.h"

namespace engine {
class Template;
}

namespace Tamsel {

class SpiceBagMenu;

class ResultRewardAbilityLong : public ResultReward {
public:
    std::shared_ptr<engine::Template> spiceBagMenuTemplate;

    void Open() override;
    bool IsRewarded() const override;

private:
    engine::Routine OpenRoutine(engine::Ref<SpiceBagMenu> menu);
};

}  // namespace Tamsel
