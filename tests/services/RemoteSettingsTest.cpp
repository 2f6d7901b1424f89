// Remote settings from an HTTP server on 127.0.0.1 and from a file URL.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/RemoteSettings.h"
#include "services/RemoteSettingsRefresher.h"

namespace {

using engine::RemoteSettings;

// An HTTP endpoint running on its own thread. The handler and Serve lock the same mutex, so a
// request gets a status and a body that belong together even when a test swaps them between
// fetches.
class SettingsServer {
public:
    SettingsServer() {
        // Each connection closes after one answer, so no idle keep-alive connection lingers when
        // the server is stopped.
        server_.set_keep_alive_max_count(1);
        server_.Get("/settings", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++requests_;
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        // The system picks a free port, so tests running side by side don't collide. Binding
        // happens before the thread starts, which makes port_ final before url() can be called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The wait after this keeps the constructor from returning until the listen loop runs: a
        // stop() before that could find nothing to stop and leave the destructor's join waiting.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SettingsServer() {
        // stop() makes listen_after_bind return. Joining first would wait for ever.
        server_.stop();
        thread_.join();
    }
    void Serve(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/settings"; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    int status_ = 200;
    std::string body_ = "{}";
    int requests_ = 0;
};

class Remote : public ::testing::Test {
protected:
    // Pumps until no fetch is under way, for at most ten real seconds. True means only that the
    // fetch ended, not that it succeeded: the 503 below gives true as well. The client pumped must
    // be the one that carries the fetch, which is http unless the test uses the shared settings.
    bool Fetch(RemoteSettings& s, engine::HttpClient* client = nullptr) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (s.fetching() && std::chrono::steady_clock::now() < until) {
            (client ? *client : http).Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return !s.fetching();
    }
    // Declared before http, so the client is destroyed while the world still stands.
    testing_support::TestWorld world;
    engine::HttpClient http;
};

TEST_F(Remote, ValuesAreFetchedKeptAndReadOfflineNextTime) {
    SettingsServer server;
    // Two strings and two values of other kinds: the number and the object are each left out with
    // a warning, and the strings beside them are still taken.
    server.Serve(200, R"({"versionMin": "1.2.0", "versionMax": "1.4.12", "count": 3, "nested": {"a": "b"}})");
    {
        RemoteSettings settings(http);
        engine::LogCapture log;
        int updates = 0;
        settings.updated.Add([&] { ++updates; });
        settings.Start(server.url());
        ASSERT_TRUE(Fetch(settings));
        EXPECT_EQ(settings.Value("versionMin"), "1.2.0");
        EXPECT_EQ(settings.Value("versionMax"), "1.4.12");
        EXPECT_FALSE(settings.HasKey("count"));
        EXPECT_EQ(settings.Value("count", "none"), "none");
        EXPECT_TRUE(log.Contains("'count' is not a text value", engine::LogLevel::Warning));
        EXPECT_TRUE(log.Contains("'nested' is not a text value", engine::LogLevel::Warning));
        EXPECT_EQ(updates, 1);

        // A malformed answer keeps what is held.
        server.Serve(200, R"({"versionMin": )");
        settings.ForceUpdate();
        ASSERT_TRUE(Fetch(settings));
        EXPECT_EQ(settings.Value("versionMin"), "1.2.0");
        // Well-formed JSON this time, but an array, which has no keys to take.
        server.Serve(200, R"(["1.0.0"])");
        settings.ForceUpdate();
        ASSERT_TRUE(Fetch(settings));
        EXPECT_EQ(settings.Value("versionMin"), "1.2.0");
        // This body would parse, so it is the status alone that keeps 9.9.9 out.
        server.Serve(503, R"({"versionMin": "9.9.9"})");
        settings.ForceUpdate();
        ASSERT_TRUE(Fetch(settings));
        EXPECT_EQ(settings.Value("versionMin"), "1.2.0");
        // Still the 1 from the first fetch: none of the three rejected answers raised updated.
        EXPECT_EQ(updates, 1);
    }
    ASSERT_TRUE(engine::PreferenceStore::Get().Flush());
    // Offline: nothing answers, the kept values serve.
    RemoteSettings offline(http);
    offline.Start("http://127.0.0.1:1/settings");
    // A fetch that fails must still end, or this would run into the ten-second limit.
    ASSERT_TRUE(Fetch(offline));
    EXPECT_EQ(offline.Value("versionMax"), "1.4.12");
}

TEST_F(Remote, AFileUrlServesToo) {
    const std::filesystem::path file = std::filesystem::path(world.dataDir()) / "remote.json";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Start reads the file.
    std::ofstream(file) << R"({"versionMin": "2.0.1"})";
    // Through the shared service, as the game reads it.
    RemoteSettings::ResetShared();
    RemoteSettings::Get().Start("file://" + file.string());
    ASSERT_TRUE(Fetch(RemoteSettings::Get(), &engine::HttpClient::Get()));
    EXPECT_EQ(RemoteSettings::GetString("versionMin"), "2.0.1");
    EXPECT_EQ(RemoteSettings::GetString("versionMax", "none"), "none");
    RemoteSettings::ResetShared();

    RemoteSettings missing(http);
    engine::LogCapture log;
    missing.Start("file://" + (std::filesystem::path(world.dataDir()) / "none.json").string());
    ASSERT_TRUE(Fetch(missing));
    EXPECT_TRUE(log.Contains("could not be fetched", engine::LogLevel::Warning));
}

TEST_F(Remote, EverySceneChangeFetchesAgain) {
    const std::filesystem::path file = std::filesystem::path(world.dataDir()) / "remote.json";
    std::ofstream(file) << R"({"versionMax": "1.0.0"})";
    RemoteSettings::ResetShared();
    RemoteSettings& shared = RemoteSettings::Get();
    shared.Start("file://" + file.string());
    ASSERT_TRUE(Fetch(shared, &engine::HttpClient::Get()));
    ASSERT_EQ(shared.Value("versionMax"), "1.0.0");
    // Hooked up after the first fetch is over. No ForceUpdate follows, so only the scene change
    // can start the second one.
    VeskShared::RemoteSettingsRefresher::OnInitialize();

    std::ofstream(file) << R"({"versionMax": "1.1.0"})";
    ASSERT_TRUE(world.LoadScene("scenes/Boot.scene.json"));
    // Checked before any pumping: the load itself has put the fetch in flight.
    EXPECT_TRUE(shared.fetching());
    ASSERT_TRUE(Fetch(shared, &engine::HttpClient::Get()));
    EXPECT_EQ(shared.Value("versionMax"), "1.1.0");
    RemoteSettings::ResetShared();
}

TEST_F(Remote, NoUrlFetchesNothing) {
    RemoteSettings settings(http);
    settings.Start("");
    // Checked without pumping: Start itself must leave no fetch in flight.
    EXPECT_FALSE(settings.fetching());
    EXPECT_EQ(settings.Value("versionMin", "-"), "-");
}

}  // namespace
