#pragma once
// A test world with the analytics service queueing (a collector URL nobody answers, never
// pumped), a tuning asset with the engine's events on, and the sink made and started.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "data/Ability.h"
#include "data/GameSettings.h"
#include "data/SaveLinks.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/PlatformServices.h"
#include "services/EngineAnalytics.h"
#include "services/GameAnalyticsImpl.h"

namespace services_test {

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        engine::PlatformServices::Reset();
        Tamsel::GameAnalyticsImpl::sessionActive = false;
        Tamsel::GameAnalyticsInterface::main.reset();
        Tamsel::SaveLinks::main() = Tamsel::SaveLinks{};
        Tamsel::EngineAnalytics::spiceGetCache.clear();
        Tamsel::EngineAnalytics::spiceUseCache.clear();
        settings = std::make_shared<Tamsel::GameSettings>();
        settings->engineAnalytics = true;
        Tamsel::GameSettings::main = settings;
        service().SetCollectorUrl("http://127.0.0.1:9/collect");
    }
    ~AnalyticsTest() override {
        Tamsel::GameSettings::main.reset();
        Tamsel::SaveLinks::main() = Tamsel::SaveLinks{};
        Tamsel::GameAnalyticsImpl::sessionActive = false;
        engine::PlatformServices::Reset();
    }

    static engine::AnalyticsService& service() { return engine::AnalyticsService::Get(); }

    Tamsel::GameAnalyticsImpl* MakeSink(const std::string& name = "Game Analytics") {
        return engine::SceneObject::Create(name)->AddComponent<Tamsel::GameAnalyticsImpl>();
    }
    // The sink, started as with consent; the engine's events too.
    Tamsel::GameAnalyticsImpl* StartSink() {
        Tamsel::GameAnalyticsImpl* sink = MakeSink();
        sink->Initialize();
        service().SetEngineCollection(true);
        return sink;
    }
    static std::shared_ptr<Tamsel::Ability> MakeAbility(const std::string& name, int requirement) {
        auto a = std::make_shared<Tamsel::Ability>();
        a->SetName(name);
        a->requirement = requirement;
        return a;
    }

    // The queued events as JSON, oldest first.
    static std::vector<nlohmann::ordered_json> Events() {
        std::vector<nlohmann::ordered_json> out;
        for (const std::string& text : service().Pending(1000))
            out.push_back(nlohmann::ordered_json::parse(text));
        return out;
    }
    // Each event in a short form: "design Tutorial:GameStart", "custom StageStart", ...
    static std::vector<std::string> Summary() {
        std::vector<std::string> out;
        for (const nlohmann::ordered_json& e : Events()) {
            std::string line = e["kind"].get<std::string>();
            for (const auto& n : e["names"]) line += " " + n.get<std::string>();
            out.push_back(line);
        }
        return out;
    }

    testing_support::TestWorld world;
    std::shared_ptr<Tamsel::GameSettings> settings;
};

}  // namespace services_test
