/*
 * Fills one free-play row from a garden profile and its saved record, and starts that garden when
 * the row is clicked. InitData stores the profile and writes the picture, texts and mark; OnClick
 * later reads the stored profile, so a click does nothing until InitData has been given one.
 * Starting works through the static GameMode::selection, which is filled first and then handed to
 * the current game mode.
 */
#include "levelselect/InfinitePlayElement.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"
#include "foundation/CLog.h"
#include "foundation/LocalizableBase.h"
#include "game/GameMode.h"
#include "game/PlayableGameMode.h"
#include "ui/MenuText.h"

namespace Tamsel {

std::string InfinitePlayElement::FormatBestTime(float seconds) {
    // Written as a negated comparison so that NaN also gives the dashes, along with zero and
    // negative times.
    if (!(seconds > 0.0f)) return "--:--:--";
    // Whole seconds; a time beyond the 32-bit range is capped like every long time.
    const double whole = std::floor(std::min<double>(seconds, 1e9));
    const long long s = static_cast<long long>(whole);
    // 3725.9 seconds gives "01:02:05". Only the hours are capped, so 400000 seconds gives
    // "99:06:40".
    return fmt::format("{:02}:{:02}:{:02}", std::min(s / 3600, 99LL), (s % 3600) / 60, s % 60);
}

std::string InfinitePlayElement::FormatSeeds(int best, int total) {
    return fmt::format("{:>3} / {:>3}", best, total);
}

void InfinitePlayElement::InitData(std::shared_ptr<StageProfile> profile) {
    m_stageProfile = std::move(profile);
    const StageProfile* p = m_stageProfile.get();
    if (!p) return;
    const int language = MenuText::Language();
    if (engine::Image* icon = gateIcon.get()) {
        icon->sprite = p->uiSprite;
        // Without variations the icon keeps the colour it already has.
        if (p->variations && !p->variations->empty()) icon->color = p->variations->front().color;
    }
    if (LocalizableBase* name = stageNameLocalizable.get()) {
        name->SetKey(p->stageNameKey);
        name->Apply(language, {});
    }
    // Without a save the row shows a default record; it is declared outside the if so that the
    // pointer stays valid to the end.
    InfiniteModeState::Record empty;
    const InfiniteModeState::Record* record = &empty;
    if (SaveState* save = SaveState::main()) record = &save->infiniteModeState.GetRecord(p->levelID);
    const std::string time =
        FormatBestTime(record->hasBestSeedCompleteTime() ? record->bestSeedCompleteTime : 0.0f);
    const std::string seeds = FormatSeeds(record->bestSeedCount, p->totalSeedCount());
    const bool played = record->isPlayed;
    if (LocalizableBase* t = seedCompTimeLocalizable.get()) t->Apply(language, {time});
    if (LocalizableBase* t = bestSeedLocalizable.get()) t->Apply(language, {seeds});
    // Equal values mean the mark is in the wrong state: shown on a played garden or hidden on an
    // unplayed one.
    if (engine::SceneObject* mark = newIcon.get(); mark && mark->activeSelf() == played)
        mark->SetActive(!played);
}

void InfinitePlayElement::OnClick() {
    if (!m_stageProfile) return;
    GameSelection& selection = GameMode::selection;
    selection.stageProfile = m_stageProfile;
    selection.levelStateIndex = -1;
    selection.activeVariation = -1;
    selection.spawnScenePath = m_stageProfile->GetSpawnScenePath(0);
    selection.introSpectraCount = 0;
    selection.ClearAbilities();
    // The settings are built from the selection, so its fields have to be set before this line.
    GameMode::LoadSceneSettings settings(selection);
    // Inside a stage the selection is kept for the restart; elsewhere it is reset.
    settings.resetSelection = !dynamic_cast<PlayableGameMode*>(GameMode::main.get());
    CLog::Log(fmt::format("Free play: {} from {}", m_stageProfile->name(), selection.spawnScenePath));
    if (GameMode* mode = GameMode::main.get()) mode->LoadStage(settings);
}

ENGINE_REGISTER(InfinitePlayElement, engine::Behaviour) {
    type.Field("newIcon", &InfinitePlayElement::newIcon);
    type.Field("gateIcon", &InfinitePlayElement::gateIcon);
    type.Field("stageNameLocalizable", &InfinitePlayElement::stageNameLocalizable);
    type.Field("seedCompTimeLocalizable", &InfinitePlayElement::seedCompTimeLocalizable);
    type.Field("bestSeedLocalizable", &InfinitePlayElement::bestSeedLocalizable);
    type.Method("OnClick", &InfinitePlayElement::OnClick);
}

}  // namespace Tamsel
