#pragma once
// A reward panel that a level page or a data panel opens at a level-up. The page writes the
// state, asks IsRewarded and, when it answers yes, opens the panel and waits while it is
// open. The rewards were granted by the stage; panels only show them. A panel is open while
// its own object is active: Open activates it and the panel deactivates it when done.

#include <vector>

#include "data/CurrencyType.h"
#include "data/ShopItem.h"
#include "data/StageResult.h"
#include "engine/core/Component.h"

namespace Tamsel {

class ResultReward : public engine::Behaviour {
public:
    StageResult stageResult;
    CurrencyType currencyType = CurrencyType::Seed;
    int level = 0;
    int oldLevel = 0;

    // 0 for the first level-up of the count, 1 for the second, ...
    int levelIndex() const { return level - oldLevel - 1; }

    // Ignored while the panel is open.
    virtual void Open() = 0;
    virtual bool isOpened() const;
    virtual bool IsRewarded() const = 0;

    // The rewards of the first entry for `level`; none when no entry matches.
    const std::vector<ShopItem::SpiceBagReward>* FindSpiceBagList(int level) const;
    const std::vector<ShopItem::SpiceBagReward>* FindSpiceFragmentList(int level) const;
};

}  // namespace Tamsel
