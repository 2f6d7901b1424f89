#pragma once
// The spice menus made from their shipped templates in a test world, with helpers to read
// what their texts show and to follow the sounds they ask for.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "data/Ability.h"
#include "data/ShopItem.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/ui/TextBase.h"
#include "foundation/LocalizableBase.h"
#include "presentation/SoundEffects.h"

namespace spice_menus {

inline std::shared_ptr<Tamsel::Ability> MakeSpice(
    int requirement, Tamsel::AbilityRarity rarity = Tamsel::AbilityRarity::Normal) {
    auto a = std::make_shared<Tamsel::Ability>();
    a->requirement = requirement;
    a->rarity = rarity;
    return a;
}

inline Tamsel::ShopItem::SpiceBagReward Reward(int previous, int given, int requirement, int bonus = 0) {
    Tamsel::ShopItem::SpiceBagReward r;
    r.previousFragments = previous;
    r.spiceFragments = given;
    r.spiceBonus = bonus;
    r.spice = MakeSpice(requirement);
    return r;
}

// The text a localized text shows now.
inline std::string Shown(const Tamsel::LocalizableBase* text) {
    if (!text) return "<none>";
    const auto* t = text->gameObject().GetComponent<engine::TextBase>();
    return t ? t->text : "<no text>";
}

class SoundLog {
public:
    SoundLog() {
        id_ = Tamsel::SoundEffects::requested.Add([this](Tamsel::SoundEffect e) { heard.push_back(e); });
    }
    ~SoundLog() { Tamsel::SoundEffects::requested.Remove(id_); }
    int Count(Tamsel::SoundEffect e) const {
        int n = 0;
        for (auto h : heard) n += h == e;
        return n;
    }
    std::vector<Tamsel::SoundEffect> heard;

private:
    int id_ = -1;
};

template <class T>
T* Open(const char* templatePath) {
    auto t = engine::Assets::Load<engine::Template>(templatePath);
    if (!t) return nullptr;
    engine::SceneObject* o = engine::Instantiate(*t);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace spice_menus
