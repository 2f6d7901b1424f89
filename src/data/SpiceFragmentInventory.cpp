/*
 * Keeps a weighted list of stocks and draws abilities from it. Awake filters the list through the
 * active preset, and Pick then works on what is left. Pick erases finite stocks as they run out,
 * so earlier draws change the odds of later ones.
 */
#include "data/SpiceFragmentInventory.h"

#include <algorithm>
#include <limits>

#include "data/ExhibitionSettings.h"
#include "data/GameSettings.h"
#include "engine/core/Random.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

void SpiceFragmentInventory::Awake() {
    if (!GameSettings::main) return;
    const auto preset = GameSettings::main->exhibitionSettings();
    RemoveUnavailableStocks(preset.get());
}

int32_t SpiceFragmentInventory::totalWeight() const {
    int64_t sum = 0;
    for (const Stock& s : stockList) sum += s.weight;
    // The sum is built in 64 bits, so large weights can't overflow it before the clamp.
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::vector<std::shared_ptr<Ability>> SpiceFragmentInventory::Pick(int count) {
    std::vector<std::shared_ptr<Ability>> result;
    for (int i = 0; i < count; ++i) {
        // The total is taken anew for each draw, since an erased stock takes its weight with it.
        const int w = engine::Random::Range(0, totalWeight());
        int64_t start = 0;
        auto hit = stockList.end();
        for (auto it = stockList.begin(); it != stockList.end(); ++it) {
            // Each stock covers the span from start up to, but without, start + weight. Weights
            // 100 and 50 give 0-99 to the first and 100-149 to the second, so w = 120 hits the
            // second; a weight of 0 is never hit.
            if (w >= start && w < start + it->weight) {
                hit = it;
                break;
            }
            start += it->weight;
        }
        // A hit on a stock that can't be picked still uses up the draw, so the result can be
        // shorter than count.
        if (hit == stockList.end() || !hit->canPick()) continue;
        result.push_back(hit->ability);
        if (!hit->isInfinite && --hit->count <= 0) stockList.erase(hit);
    }
    return result;
}

void SpiceFragmentInventory::RemoveUnavailableStocks(const ExhibitionSettings* preset) {
    if (!preset) return;
    // Stocks without an ability stay in the list and keep their weight.
    std::erase_if(stockList, [preset](const Stock& s) {
        return s.ability && !preset->IsAvailableAbility(s.ability.get());
    });
}

}  // namespace Tamsel

using Tamsel::SpiceFragmentInventory;

ENGINE_REGISTER(SpiceFragmentInventory::Stock, void) {
    type.Field("ability", &SpiceFragmentInventory::Stock::ability);
    type.Field("isInfinite", &SpiceFragmentInventory::Stock::isInfinite);
    type.Field("count", &SpiceFragmentInventory::Stock::count);
    type.Field("weight", &SpiceFragmentInventory::Stock::weight);
}

ENGINE_REGISTER(SpiceFragmentInventory, engine::Behaviour) {
    type.Field("stockList", &SpiceFragmentInventory::stockList);
}
