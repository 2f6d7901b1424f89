/*
 * Builds abilities and stages with just the fields a test needs, and lets a test point the
 * engine's asset root at a scratch folder for as long as a TempAssets object lives.
 */
#pragma once
// Small builders of tuning content for the tests.

#include <memory>
#include <string>

#include "data/Ability.h"
#include "data/StageProfile.h"

namespace tuning_test {

inline std::shared_ptr<Tamsel::Ability> MakeAbility(
    int32_t id, Tamsel::AbilityRarity rarity = Tamsel::AbilityRarity::Normal, int32_t requirement = 1) {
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

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/data/Assets.h"

namespace tuning_test {

// A scratch assets folder for the test's own data files; the real folder comes back after.
class TempAssets {
public:
    TempAssets() {
        // Read before SetRoot below replaces it; the destructor has no other source for the old
        // root.
        previous_ = engine::Assets::root();
        // The process id keeps test processes running side by side apart, and the counter keeps
        // apart several objects within one process.
        dir_ = std::filesystem::temp_directory_path() /
               ("tamsel-tuning-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(dir_);
        engine::Assets::SetRoot(dir_.string());
    }
    ~TempAssets() {
        // The root moves back before the folder goes, so it doesn't point at a deleted folder.
        engine::Assets::SetRoot(previous_);
        std::error_code ec;
        // The overload with an error code reports a failed removal instead of throwing, which
        // would end the program from inside a destructor.
        std::filesystem::remove_all(dir_, ec);
    }
    // A copy would restore the root and delete the same folder a second time.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::path p = dir_ / path;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the test loads it.
        std::ofstream(p) << text;
    }

private:
    static inline int counter_ = 0;
    std::string previous_;
    std::filesystem::path dir_;
};

}  // namespace tuning_test
