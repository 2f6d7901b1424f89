/*
 * Stands in for the game's analytics and turns each call into one line of text, so that a test can
 * compare what was reported, with which numbers and in which order. Calls without numbers push
 * their name directly, and calls with numbers go through Add, which joins name and values with
 * spaces.
 */
#pragma once
// An analytics sink that writes down every report by name, in order.

#include <string>
#include <vector>

#include "data/Ability.h"
#include "data/GameVersion.h"
#include "services/GameAnalyticsInterface.h"

namespace spine_test {

class RecordingAnalytics : public Tamsel::GameAnalyticsInterface {
public:
    // Grows with each call and is not emptied here, EndSession included; a test that wants a fresh
    // start clears it itself.
    std::vector<std::string> reports;

    void Initialize() override { reports.push_back("Initialize"); }
    void BeginSession() override { reports.push_back("BeginSession"); }
    void EndSession() override { reports.push_back("EndSession"); }
    void OnStageStart(int stage, int variation) override { Add("StageStart", stage, variation); }
    void OnStageComplete(int stage, int variation, int pollen) override {
        Add("StageComplete", stage, variation, pollen);
    }
    void OnStageFail(int stage, int variation, int pollen) override {
        Add("StageFail", stage, variation, pollen);
    }
    void OnTutorialStart(int index) override { Add("TutorialStart", index); }
    void OnTutorialComplete(int index, int total) override { Add("TutorialComplete", index, total); }
    // The key is written as its number, so expected lines depend on the order of the enum's
    // values.
    void OnTutorialFlag(Tamsel::ProgressKey key) override { Add("TutorialFlag", static_cast<int>(key)); }
    void OnCharacterGet(int id) override { Add("CharacterGet", id); }
    void OnCharacterUse(int id) override { Add("CharacterUse", id); }
    void OnLevelUp(int level) override { Add("LevelUp", level); }
    // Which ability it was is not recorded, here or for SpiceUse and FragmentAlter.
    void OnSpiceGet(const Tamsel::Ability&) override { reports.push_back("SpiceGet"); }
    void OnSpiceUse(const Tamsel::Ability&) override { reports.push_back("SpiceUse"); }
    void OnConfirmCamera() override { reports.push_back("ConfirmCamera"); }
    void OnConfirmSharePhoto() override { reports.push_back("ConfirmSharePhoto"); }
    void OnColorCatcherFull() override { reports.push_back("ColorCatcherFull"); }
    void ForcedUpdate(const Tamsel::GameVersion& version, bool accepted) override {
        reports.push_back("ForcedUpdate " + version.ToString() + (accepted ? " accepted" : " refused"));
    }
    void OnStageReward(int crystal, int seed) override { Add("StageReward", crystal, seed); }
    void OnFragmentAlter(const Tamsel::Ability&, int fragments) override { Add("FragmentAlter", fragments); }

private:
    // Builds a line from any count of numbers: Add("StageComplete", 2, 0, 150) gives
    // "StageComplete 2 0 150". The values must be something std::to_string accepts, which is why
    // the enum key is cast first.
    template <class... Args>
    void Add(const char* name, Args... values) {
        std::string line = name;
        ((line += " " + std::to_string(values)), ...);
        reports.push_back(line);
    }
};

}  // namespace spine_test
