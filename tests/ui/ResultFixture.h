#pragma once
// The result screen in a test world: the tuning's level tables set per test, the shipped
// templates, a host for routines, the times at which sounds were asked for, and helpers to
// read texts and animator states.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SpiceMenusFixture.h"
#include "TestWorld.h"
#include "data/GameSettings.h"
#include "data/RewardTiers.h"
#include "data/SaveState.h"
#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "presentation/SoundEffects.h"
#include "ui/ResultUtility.h"

namespace result_test {

inline double Now() {
    return engine::Time::realtimeSinceStartupAsDouble();
}

// Runs `inner` and then marks when it ended.
inline engine::Routine Timed(engine::Routine inner, double* endedAt) {
    co_await inner;
    *endedAt = Now();
}

class Host : public engine::Behaviour {};

class TimedSounds {
public:
    TimedSounds() {
        id_ = Tamsel::SoundEffects::requested.Add([this](Tamsel::SoundEffect e) {
            heard.push_back({e, Now()});
        });
    }
    ~TimedSounds() { Tamsel::SoundEffects::requested.Remove(id_); }
    std::vector<double> TimesOf(Tamsel::SoundEffect e) const {
        std::vector<double> t;
        for (const auto& [s, when] : heard)
            if (s == e) t.push_back(when);
        return t;
    }
    int Count(Tamsel::SoundEffect e) const { return static_cast<int>(TimesOf(e).size()); }
    std::vector<std::pair<Tamsel::SoundEffect, double>> heard;

private:
    int id_ = -1;
};

class ResultFixture : public ::testing::Test {
protected:
    ResultFixture() {
        previous = Tamsel::GameSettings::main;
        settings = std::make_shared<Tamsel::GameSettings>();
        settings->seed.emplace();
        settings->pollen.emplace();
        settings->crystal.emplace();
        settings->seed->experience = {10, 20, 30, 40};
        settings->pollen->experience = {500, 1000, 1500, 2000};
        settings->crystal->experience = {20, 40, 60};
        Tamsel::GameSettings::main = settings;
        Tamsel::SaveState::Clear();
        Tamsel::ResultUtility::m_ui_tap = false;
        host = engine::SceneObject::Create("Host")->AddComponent<Host>();
    }
    ~ResultFixture() override {
        Tamsel::GameSettings::main = previous;
        Tamsel::ResultUtility::m_ui_tap = false;
    }

    template <class T>
    T* Make(const char* path) {
        return spice_menus::Open<T>(path);
    }
    // Steps until the condition holds (true) or `seconds` of clock time ran out (false).
    template <class F>
    bool StepUntil(F done, double seconds = 30.0) {
        const double end = Now() + seconds;
        while (!done()) {
            if (Now() > end) return false;
            world.Step();
        }
        return true;
    }
    static bool InState(const engine::Ref<engine::Animator>& a, const char* state) {
        return a && a->GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    testing_support::TestWorld world;
    std::shared_ptr<Tamsel::GameSettings> settings, previous;
    engine::Ref<Host> host;
};

}  // namespace result_test
