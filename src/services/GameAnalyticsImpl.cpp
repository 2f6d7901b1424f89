/*
 * Formats game events into colon-separated design ids, progression steps and resource amounts, and
 * reports them to the analytics service's game sink. Awake settles which instance is main and
 * hooks the save record's callbacks, which then reach both this sink and EngineAnalytics. Design,
 * Progression and Resource do not test sessionActive, so each event method checks it before
 * calling them. The flag is static and therefore shared by all instances.
 */
#include "services/GameAnalyticsImpl.h"

#include <cctype>

#include "data/Ability.h"
#include "data/GameVersion.h"
#include "data/SaveLinks.h"
#include "engine/core/Scene.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/reflect/Registry.h"
#include "foundation/Utility.h"
#include "services/AnalyticsAttribute.h"
#include "services/EngineAnalytics.h"

namespace Tamsel {

namespace {

using engine::AnalyticsService;

// Sets the sink itself, so whatever the caller put there has no effect.
void Send(AnalyticsService::Event event) {
    event.sink = AnalyticsService::Sink::Game;
    AnalyticsService::Get().Report(event);
}

}  // namespace

void GameAnalyticsImpl::Awake() {
    if (main && main.get() != this) {
        // The first sink stays for the process.
        engine::Object::DestroyImmediate(&gameObject());
        // The object has just been destroyed together with this component, so nothing after that
        // call may touch a member.
        return;
    }
    main = engine::Ref<GameAnalyticsInterface>(this);
    // Only an object without a parent is marked to survive scene loads; a child is left to the
    // lifetime of its parent.
    if (!gameObject().parent()) engine::DontDestroyOnLoad(&gameObject());
    LinkSaveRecord();
}

// The callbacks capture nothing and look up main on each call. If the sink has gone, its part is
// skipped and EngineAnalytics is still told. Calling this again just replaces the callbacks.
void GameAnalyticsImpl::LinkSaveRecord() {
    SaveLinks& links = SaveLinks::main();
    links.onTutorialFlag = [](ProgressKey key) {
        if (GameAnalyticsInterface* sink = main.get()) sink->OnTutorialFlag(key);
        EngineAnalytics::OnTutorialFlag(key);
    };
    links.onSpiceGet = [](const Ability& spice) {
        if (GameAnalyticsInterface* sink = main.get()) sink->OnSpiceGet(spice);
        EngineAnalytics::OnSpiceGet(spice);
    };
    links.onSpiceUse = [](const Ability& spice) {
        if (GameAnalyticsInterface* sink = main.get()) sink->OnSpiceUse(spice);
        EngineAnalytics::OnSpiceUse(spice);
    };
    // Fragment changes go to this sink alone; EngineAnalytics has no event for them.
    links.onFragmentAlter = [](const Ability& ability, int fragments) {
        if (GameAnalyticsInterface* sink = main.get()) sink->OnFragmentAlter(ability, fragments);
    };
}

// ---- formatting ------------------------------------------------------------------------

std::string GameAnalyticsImpl::FormatInt(int i) {
    return Utility::FormatInt(i, 3);
}

std::string GameAnalyticsImpl::FormatString(std::string_view str) {
    // Without an underscore the letter case is kept too: "HoverDash" stays as it is, while
    // "HOVER_DASH" is rebuilt below as "HoverDash".
    if (str.find('_') == std::string_view::npos) return std::string(str);
    std::string out;
    size_t start = 0;
    // The last part sets start to size + 1, which ends the loop. After a trailing underscore start
    // equals the size, which substr accepts, and the part is empty. For "A_b" the parts start at 0
    // and 2, and start then becomes 4.
    while (start <= str.size()) {
        size_t end = str.find('_', start);
        if (end == std::string_view::npos) end = str.size();
        const std::string_view part = str.substr(start, end - start);
        // Leading, trailing or doubled underscores give empty parts, where part[0] must not be
        // read.
        if (!part.empty()) {
            // toupper and tolower are undefined for negative values other than EOF, and a plain
            // char may be negative, hence the cast to unsigned char.
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(part[0])));
            for (char c : part.substr(1))
                out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        start = end + 1;
    }
    return out.empty() ? "X" : out;
}

std::pair<std::string, std::string> GameAnalyticsImpl::StringifyStage(int stageID, int variationID) {
    return {"Stage" + FormatInt(stageID), "Variation" + FormatInt(variationID)};
}

// ---- what the kit is given --------------------------------------------------------------

void GameAnalyticsImpl::Design(const std::string& id) {
    Send({AnalyticsService::Sink::Game, "design", {id}, {}});
}

// The score is a pointer so that "no score" differs from a score of zero: a start passes null and
// sends no value, while a complete or fail with 0 pollen still sends score = 0.
void GameAnalyticsImpl::Progression(const char* status, int stageID, int variationID, const int* score) {
    auto [stage, variation] = StringifyStage(stageID, variationID);
    AnalyticsService::Event e{AnalyticsService::Sink::Game, "progression", {status, stage, variation}, {}};
    if (score) e.values.emplace_back("score", int64_t{*score});
    Send(std::move(e));
}

void GameAnalyticsImpl::Resource(bool source, const char* currency, double amount, const char* itemType,
                                 const std::string& itemId) {
    Send({AnalyticsService::Sink::Game,
          "resource",
          {source ? "source" : "sink", currency, itemType, itemId},
          {{"amount", amount}}});
}

// ---- the operations ----------------------------------------------------------------------

void GameAnalyticsImpl::Initialize() {
    AnalyticsService::Get().Start();
    sessionActive = true;
}

void GameAnalyticsImpl::BeginSession() {
    AnalyticsService::Get().Start();
    sessionActive = true;
}

void GameAnalyticsImpl::EndSession() {
    // Only the flag is cleared; the service is not told. The methods below drop their events until
    // BeginSession or Initialize sets it again.
    sessionActive = false;
}

void GameAnalyticsImpl::OnStageStart(int stageID, int variationID) {
    if (sessionActive) Progression("start", stageID, variationID, nullptr);
}

void GameAnalyticsImpl::OnStageComplete(int stageID, int variationID, int pollenCollected) {
    if (sessionActive) Progression("complete", stageID, variationID, &pollenCollected);
}

void GameAnalyticsImpl::OnStageFail(int stageID, int variationID, int pollenCollected) {
    if (sessionActive) Progression("fail", stageID, variationID, &pollenCollected);
}

void GameAnalyticsImpl::OnTutorialStart(int index) {
    if (sessionActive) Design("TutorialLevelStart:Stage" + FormatInt(index));
}

// Sends two events, one for the stage and one for the running total. Only the index is padded:
// index 3 with a total of 12 gives Stage003 and Total12.
void GameAnalyticsImpl::OnTutorialComplete(int index, int totalCompleted) {
    if (!sessionActive) return;
    Design("TutorialStageCleared:Stage" + FormatInt(index));
    Design("TutorialStagesClearedTotal:Total" + std::to_string(totalCompleted));
}

void GameAnalyticsImpl::OnTutorialFlag(ProgressKey key) {
    // Keys without the analytics mark are dropped here, so callers may pass any key.
    if (key == ProgressKey::NONE || !sessionActive || !AnalyticsAttribute::IsAnalyticsKey(key)) return;
    Design("Tutorial:" + FormatString(ProgressKeyName(key)));
}

void GameAnalyticsImpl::OnCharacterGet(int characterID) {
    if (sessionActive) Design("CharacterGet:Character" + FormatInt(characterID));
}

void GameAnalyticsImpl::OnCharacterUse(int characterID) {
    if (sessionActive) Design("CharacterUse:Character" + FormatInt(characterID));
}

void GameAnalyticsImpl::OnLevelUp(int level) {
    if (sessionActive) Design("PlayerLevel:Level" + FormatInt(level));
}

void GameAnalyticsImpl::OnSpiceGet(const Ability& spice) {
    if (sessionActive) Design("SpiceGet:Spice" + FormatString(spice.name()));
}

void GameAnalyticsImpl::OnSpiceUse(const Ability& spice) {
    if (sessionActive) Design("SpiceUse:Spice" + FormatString(spice.name()));
}

void GameAnalyticsImpl::OnConfirmCamera() {
    if (sessionActive) Design("ConfirmCamera");
}

void GameAnalyticsImpl::OnConfirmSharePhoto() {
    if (sessionActive) Design("SharePhoto");
}

void GameAnalyticsImpl::OnColorCatcherFull() {
    if (sessionActive) Design("ColorCatcherFull");
}

void GameAnalyticsImpl::ForcedUpdate(const GameVersion& version, bool accepted) {
    if (!sessionActive) return;
    // Version 1, 4, 2 when accepted gives "ForcedUpdate:maj1min4ver2:Accepted".
    Design("ForcedUpdate:maj" + std::to_string(version.major) + "min" + std::to_string(version.minor) +
           "ver" + std::to_string(version.version) + ":" + (accepted ? "Accepted" : "Declined"));
}

// Crystals and seeds are separate resource events, and an amount of zero is reported as well.
void GameAnalyticsImpl::OnStageReward(int crystal, int seed) {
    if (!sessionActive) return;
    Resource(true, "Crystal", crystal, "StageReward", "StageReward");
    Resource(true, "Seed", seed, "StageReward", "StageReward");
}

void GameAnalyticsImpl::OnFragmentAlter(const Ability& ability, int fragments) {
    // A change of zero is neither a gain nor a use, so it sends nothing.
    if (!sessionActive || fragments == 0) return;
    // The sign picks the direction: 5 is a source with item type FragmentGet, -5 a sink with
    // FragmentUse.
    const bool source = fragments > 0;
    Resource(source, "Fragment", static_cast<double>(fragments), source ? "FragmentGet" : "FragmentUse",
             "Spice" + FormatString(ability.name()));
}

// Registered without fields; the session flag is static and belongs to no instance.
ENGINE_REGISTER(GameAnalyticsImpl, GameAnalyticsInterface) {}

}  // namespace Tamsel
