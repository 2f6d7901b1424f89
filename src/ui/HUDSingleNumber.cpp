/*
 * Rolls displayed numbers towards game tallies: on the first enable a counter sets its starting
 * number, and each Update compares it with the tally, moves it closer and redraws it.
 * HUDSingleNumber picks its tally through source and starts at the tally itself, while
 * TallyCounter starts at 0 and leaves the tally to its subclasses.
 */
#include "ui/HUDSingleNumber.h"

#include <string>

#include "data/Inventory.h"
#include "data/Preferences.h"
#include "data/SaveState.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/TextBase.h"
#include "foundation/LocalizableBase.h"
#include "game/LevelGameMode.h"
#include "ui/UIBehaviour.h"

namespace Tamsel {
namespace {

int PreferencesLanguage() {
    const Preferences* p = Preferences::main();
    return p ? p->language : 0;
}

// Stores the text it finds in the caller's reference, so the component lookup is not repeated once
// it succeeds.
engine::TextBase* TextOf(engine::Behaviour* owner, engine::Ref<engine::TextBase>& text) {
    if (!text) text = owner->GetComponent<engine::TextBase>();
    return text.get();
}

}  // namespace

int HUDSingleNumber::target() const {
    const LevelGameMode* mode = LevelGameMode::main.get();
    switch (source) {
        case Source::LEVEL_COLLECTED_POLLEN:
            return mode ? mode->pollenCollected : 0;
        case Source::LEVEL_COLLECTED_CRYSTAL:
            return mode ? mode->crystalCollected : 0;
        case Source::LEVEL_COLLECTED_SEED:
            return mode ? mode->seedCollected() : 0;
        case Source::INVENTORY_GEM: {
            const SaveState* save = SaveState::main();
            return save ? save->inventory.gem : 0;
        }
    }
    // Reached only when source holds a number outside the enum.
    return 0;
}

void HUDSingleNumber::Show() {
    if (!localizable) localizable = GetComponent<LocalizableBase>();
    if (LocalizableBase* l = localizable.get())
        l->Apply(PreferencesLanguage(), {std::to_string(currentNumber)});
}

void HUDSingleNumber::OnEnable() {
    // A later enable keeps the number reached so far, and Update rolls on from there.
    if (started_) return;
    started_ = true;
    // Starting at the target shows the right number at once instead of rolling up to it.
    currentNumber = target();
    Show();
}

void HUDSingleNumber::Update() {
    const int t = target();
    // Leaves the text alone while the number stands still.
    if (t == currentNumber) return;
    // A gap of 100 closes by 15 in the first frame; a gap of 2 still closes by 1, so the roll
    // cannot stall short of the target.
    currentNumber = UIBehaviour::MoveTowardsIntegral(currentNumber, t);
    Show();
}

void TallyCounter::Show() {
    if (engine::TextBase* t = TextOf(this, text)) t->SetText(std::to_string(currentNumber));
}

void TallyCounter::OnEnable() {
    if (started_) return;
    started_ = true;
    currentNumber = 0;
    Show();
}

void TallyCounter::Update() {
    int value = 0;
    // Without a timed stage the number freezes where it is, whereas HUDSingleNumber rolls back to
    // 0.
    if (!Tally(value) || value == currentNumber) return;
    currentNumber = UIBehaviour::MoveTowardsIntegral(currentNumber, value);
    Show();
}

bool CrystalCounter::Tally(int& value) const {
    const LevelGameMode* mode = LevelGameMode::main.get();
    if (!mode) return false;
    value = mode->crystalCollected;
    return true;
}

bool SeedCounter::Tally(int& value) const {
    const LevelGameMode* mode = LevelGameMode::main.get();
    if (!mode) return false;
    value = mode->seedCollected();
    return true;
}

// The numbers must match the values of the enum in the header.
ENGINE_REGISTER_ENUM(HUDSingleNumber::Source, {{"LEVEL_COLLECTED_POLLEN", 0},
                                               {"LEVEL_COLLECTED_CRYSTAL", 1},
                                               {"LEVEL_COLLECTED_SEED", 2},
                                               {"INVENTORY_GEM", 3}});
ENGINE_REGISTER(HUDSingleNumber, engine::Behaviour) {
    type.Field("localizable", &HUDSingleNumber::localizable);
    type.Field("source", &HUDSingleNumber::source);
}

ENGINE_REGISTER(TallyCounter, engine::Behaviour) {
    type.Field("text", &TallyCounter::text);
}
ENGINE_REGISTER(CrystalCounter, TallyCounter) {}
ENGINE_REGISTER(SeedCounter, TallyCounter) {}

}  // namespace Tamsel
