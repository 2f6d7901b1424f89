#pragma once
// A seed level's spice bag, opened through the spice-bag presentation (skin 1).

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/ResultReward.h"

namespace engine {
class Template;
}

namespace Tamsel {

class SpiceBagMenu;

class ResultRewardSpiceBag : public ResultReward {
public:
    std::shared_ptr<engine::Template> spiceBagMenuTemplate;

    void Open() override;
    bool IsRewarded() const override;

private:
    engine::Routine OpenRoutine(engine::Ref<SpiceBagMenu> menu);
};

}  // namespace Tamsel
