#pragma once
// A stage's stock of ability fragments: enemies, pods and events draw the abilities of the
// fragments they drop from here.

#include <cstdint>
#include <memory>
#include <vector>

#include "data/Ability.h"
#include "engine/core/Component.h"

namespace Tamsel {

class ExhibitionSettings;

class SpiceFragmentInventory : public engine::Behaviour {
public:
    struct Stock {
        std::shared_ptr<Ability> ability;
        bool isInfinite = false;
        int32_t count = 1;
        int32_t weight = 100;

        bool canPick() const { return ability && (isInfinite || count > 0); }
    };

    std::vector<Stock> stockList;

    // Drops what the active exhibition preset hides.
    void Awake() override;

    // Draws `count` times by weight; each draw of a stock that can be picked yields its
    // ability and uses up one of a finite stock. Draws that hit nothing yield nothing.
    std::vector<std::shared_ptr<Ability>> Pick(int count);
    int32_t totalWeight() const;

    // Drops the stocks of abilities the preset hides.
    void RemoveUnavailableStocks(const ExhibitionSettings* preset);
};

}  // namespace Tamsel
