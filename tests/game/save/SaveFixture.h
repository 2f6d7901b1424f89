#pragma once
// A scratch data folder with its own preference store, no tuning asset, no links to other
// systems and a fixed device model, for every saved-record test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "data/Ability.h"
#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "data/Preferences.h"
#include "data/ProgressState.h"
#include "data/SaveLinks.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/data/DateTime.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Dialog.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/Localization.h"

class SaveFixture : public ::testing::Test {
protected:
    static constexpr const char* InstallId = "0f1e2d3c-4b5a-4968-8776-a5b4c3d2e1f0";

    void SetUp() override {
        world_ = std::make_unique<testing_support::TestWorld>();
        Tamsel::SaveLinks::main() = Tamsel::SaveLinks{};
        Tamsel::GameSettings::main = nullptr;
        Tamsel::AssetList::main = nullptr;
        Tamsel::Localization::Reset();
        Tamsel::Progress::ClearListeners();
        engine::DeviceInfo::SetModel(std::string("Test Phone 3"));
        engine::Dialog::SetResponder(nullptr);
        store().SetString(engine::DeviceInfo::InstallIdKey, InstallId);
        ASSERT_TRUE(store().Flush());
    }
    void TearDown() override {
        Tamsel::SaveLinks::main() = Tamsel::SaveLinks{};
        Tamsel::GameSettings::main = nullptr;
        Tamsel::AssetList::main = nullptr;
        Tamsel::Localization::Reset();
        Tamsel::Progress::ClearListeners();
        engine::DeviceInfo::SetModel(std::nullopt);
        engine::Dialog::SetResponder(nullptr);
        engine::DateTime::SetClock(nullptr);
        store().Flush();  // before the scratch folder goes
        world_.reset();
    }

    engine::PreferenceStore& store() { return engine::PreferenceStore::Get(); }
    // The values of the dated backups under a backup key, oldest first.
    std::vector<engine::PreferenceStore::Value> Backups(const std::string& backupKey) {
        std::vector<engine::PreferenceStore::Value> out;
        for (const std::string& k : store().KeysWithPrefix(backupKey + ".")) out.push_back(*store().Get(k));
        return out;
    }
    void DropBackups(const std::string& backupKey) {
        for (const std::string& k : store().KeysWithPrefix(backupKey + ".")) store().DeleteKey(k);
    }
    testing_support::TestWorld& world() { return *world_; }

    // A tuning asset with the given abilities (id, requirement).
    Tamsel::GameSettings& Tuning() {
        if (!Tamsel::GameSettings::main)
            Tamsel::GameSettings::main = std::make_shared<Tamsel::GameSettings>();
        return *Tamsel::GameSettings::main;
    }
    std::shared_ptr<Tamsel::Ability> AddAbility(int32_t id, int32_t requirement) {
        auto a = std::make_shared<Tamsel::Ability>();
        a->id = Tamsel::IntHash(id);
        a->requirement = requirement;
        auto& t = Tuning();
        if (!t.abilities) t.abilities.emplace();
        t.abilities->push_back(a);
        return a;
    }
    // An asset registry with nothing in it yet (no dictionary, so localization stays empty).
    Tamsel::AssetList& Registry() {
        if (!Tamsel::AssetList::main) Tamsel::AssetList::main = std::make_shared<Tamsel::AssetList>();
        return *Tamsel::AssetList::main;
    }
    static std::shared_ptr<Tamsel::StageProfile> Stage(int32_t levelID) {
        auto s = std::make_shared<Tamsel::StageProfile>();
        s->levelID = Tamsel::IntHash(levelID);
        return s;
    }

private:
    std::unique_ptr<testing_support::TestWorld> world_;
};
