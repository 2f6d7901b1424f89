#pragma once
// A HUD number that rolls towards a tally of the timed stage (pollen, crystals, seeds) or the
// saved gem total, 15 % of the gap per frame and at least one unit, shown through its
// localizable text with the number as "$1". Without a timed stage the stage tallies are 0.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TextBase;
}

namespace Tamsel {

class LocalizableBase;

class HUDSingleNumber : public engine::Behaviour {
public:
    enum class Source {
        LEVEL_COLLECTED_POLLEN = 0,
        LEVEL_COLLECTED_CRYSTAL = 1,
        LEVEL_COLLECTED_SEED = 2,
        INVENTORY_GEM = 3
    };

    // Unset: the localizable text of this object.
    engine::Ref<LocalizableBase> localizable;
    Source source = Source::LEVEL_COLLECTED_POLLEN;
    int currentNumber = -1;

    // What the number rolls towards.
    int target() const;

    void OnEnable() override;
    void Update() override;

private:
    void Show();
    bool started_ = false;
};

// The stage's crystal or seed tally as plain text, rolling while a timed stage exists.
class TallyCounter : public engine::Behaviour {
public:
    engine::Ref<engine::TextBase> text;  // unset: the text of this object
    int currentNumber = -1;

    void OnEnable() override;
    void Update() override;

protected:
    // The tally, or nothing without a timed stage.
    virtual bool Tally(int& value) const = 0;

private:
    void Show();
    bool started_ = false;
};

class CrystalCounter : public TallyCounter {
protected:
    bool Tally(int& value) const override;
};

class SeedCounter : public TallyCounter {
protected:
    bool Tally(int& value) const override;
};

}  // namespace Tamsel
