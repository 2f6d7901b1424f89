#pragma once
// Small builders of tuning content for the tests.

#include <memory>
#include <string>

#include "game/Ability.h"
#include "game/StageProfile.h"

namespace tuning_test {

inline std::shared_ptr<Tamsel::Ability> MakeAbility(int32_t id, Tamsel::AbilityRarity rarity = Tamsel::AbilityRarity::Normal,
                                                    int32_t requirement = 1) {
    auto a = std::make_shared<Tamsel::Ability>();
    a->id = Tamsel::IntHash(id);
    a->rarity = rarity;
    a->requirement = requirement;
    a->SetName("ability" + std::to_string(id));
    return a;
}

inline std::shared_ptr<Tamsel::StageProfile> MakeStage(int32_t id) {
    auto s = std::make_shared<Tamsel::StageProfile>();
    s->levelID = Tamsel::IntHash(id);
    return s;
}

}  // namespace tuning_test
