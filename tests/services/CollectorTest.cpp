// The analytics service against a real HTTP collector on 127.0.0.1, started by each test.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "AnalyticsFixture.h"
#include "ChildProcess.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsQueue.h"
#include "engine/platform/HttpClient.h"

namespace {

using engine::AnalyticsService;
using Clock = std::chrono::steady_clock;

// A collector that records every batch and answers with the statuses it is given (200 once
// they run out). `hold` keeps the next request waiting until Release().
class Collector {
public:
    // Binds on the calling thread, so the port is known before the server thread starts, and
    // returns once the server is running. Port 0 lets the system choose. A failed bind leaves
    // port_ at -1, which also skips the wait for a server that would never run.
    explicit Collector(int port = 0) {
        // One request per connection, so stopping never waits for a kept-alive one.
        server_.set_keep_alive_max_count(1);
        // Runs on a thread of the server, so the shared members are touched under mutex_.
        server_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            Batch b;
            // With exceptions turned off, a malformed body gives a discarded value that is not an
            // object. Such a batch is still recorded, just without ids.
            const nlohmann::json batch = nlohmann::json::parse(req.body, nullptr, false);
            if (batch.is_object() && batch.contains("events"))
                for (const auto& e : batch["events"]) b.ids.push_back(e["id"]);
            b.body = req.body;
            // The status is taken before the batch is stored, so the record shows the answer this
            // request gets.
            if (!statuses_.empty()) {
                b.status = statuses_.front();
                statuses_.pop_front();
            }
            // The batch is recorded and announced before the hold below. WaitForBatches() can thus
            // return while the sender is still waiting for its answer, which the kill test relies
            // on.
            batches_.push_back(b);
            changed_.notify_all();
            if (hold_) {
                // Cleared first, so one HoldNext() holds one request. The wait gives up the mutex
                // meanwhile, which lets the test read batches or call Release(). released_ is not
                // set back, so a hold asked for after Release() would not wait.
                hold_ = false;
                changed_.wait(lock, [this] { return released_; });
            }
            res.status = b.status;
            res.set_content("{}", "application/json");
        });
        port_ = port ? (server_.bind_to_port("127.0.0.1", port) ? port : -1)
                     : server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (port_ > 0 && !server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Release comes first, because a handler still held would keep the server from stopping and
    // the join from returning.
    ~Collector() {
        Release();
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }

    struct Batch {
        std::vector<std::string> ids;
        std::string body;
        int status = 200;
    };
    // Adds to the statuses still waiting. Answer({500}) makes the next request fail and the one
    // after it succeed with 200.
    void Answer(std::initializer_list<int> statuses) {
        std::lock_guard lock(mutex_);
        statuses_.insert(statuses_.end(), statuses);
    }
    void HoldNext() {
        std::lock_guard lock(mutex_);
        hold_ = true;
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // Returns a copy made under the lock, since a handler may add a batch while the caller is
    // reading.
    std::vector<Batch> batches() const {
        std::lock_guard lock(mutex_);
        return batches_;
    }
    // The condition is tested before waiting, so batches that arrived earlier count. Returns false
    // when the time runs out.
    bool WaitForBatches(size_t n, double seconds) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                                 [&] { return batches_.size() >= n; });
    }
    // Ids of the batches that were taken (2xx), in arrival order.
    std::vector<std::string> delivered() const {
        std::vector<std::string> ids;
        for (const Batch& b : batches())
            if (b.status >= 200 && b.status < 300) ids.insert(ids.end(), b.ids.begin(), b.ids.end());
        return ids;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    // Serves two conditions, a new batch and the release of a held request, hence notify_all() at
    // both places.
    std::condition_variable changed_;
    std::vector<Batch> batches_;
    std::deque<int> statuses_;
    bool hold_ = false;
    bool released_ = false;
};

// A port nothing listens on (taken from the kernel, then let go).
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which asks the kernel for a free one. getsockname() then reads the
    // choice back in network byte order, hence the ntohs() at the end.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// Pumps until `done` or the time is up.
bool PumpUntil(engine::HttpClient& http, AnalyticsService& service, const std::function<bool()>& done,
               double seconds = 10.0) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        // Both need pumping: the service sends through this client, and neither moves on by itself
        // while the test loops.
        http.Pump();
        service.Pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last look after the deadline, so a condition met by the final pump still counts.
    return done();
}

// The smallest useful event: one name, no values.
AnalyticsService::Event Design(const std::string& id) {
    return {AnalyticsService::Sink::Game, "design", {id}, {}};
}

// Builds separate service objects on a temporary queue file instead of using the shared service.
// They are locals of the test bodies, so they are gone before the http member they were given.
class Delivery : public ::testing::Test {
protected:
    Delivery() {
        // The process id separates test programs running side by side; the counter separates the
        // tests within one process.
        folder = std::filesystem::temp_directory_path() /
                 ("tamsel-collector-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
        queuePath = (folder / engine::AnalyticsQueue::FileName).string();
    }
    ~Delivery() override {
        // The overload with an error code does not throw on a failed removal, which matters inside
        // a destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::unique_ptr<AnalyticsService> Make(const std::string& url) {
        auto s = std::make_unique<AnalyticsService>(queuePath, "install", http);
        // The URL must be set before Start(), because a service without a collector does not
        // start.
        s->SetCollectorUrl(url);
        s->Start();
        return s;
    }
    // Returns the ids in the order of reporting, for comparison with delivered(). The service must
    // be started: Report() gives an empty optional otherwise, and that is dereferenced here.
    std::vector<std::string> Report(AnalyticsService& s, int count) {
        std::vector<std::string> ids;
        for (int i = 0; i < count; ++i) ids.push_back(*s.Report(Design("E" + std::to_string(i))));
        return ids;
    }

    static inline int counter = 0;
    std::filesystem::path folder;
    std::string queuePath;
    engine::HttpClient http;
};

TEST_F(Delivery, EveryEventOnceInOrderWithItsIdInBatchesOfAHundred) {
    Collector collector;
    auto service = Make(collector.url());
    const std::vector<std::string> ids = Report(*service, 250);
    // A set drops duplicates, so a size of 250 shows that the ids differ.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 250u);
    EXPECT_TRUE(ids[0].starts_with("install-"));
    ASSERT_TRUE(PumpUntil(http, *service, [&] { return service->queued() == 0 && !service->sending(); }));
    EXPECT_EQ(collector.delivered(), ids);
    const auto batches = collector.batches();
    // 250 events make batches of 100, 100 and 50.
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].ids.size(), 100u);
    EXPECT_EQ(batches[2].ids.size(), 50u);
    const nlohmann::json first = nlohmann::json::parse(batches[0].body)["events"][0];
    EXPECT_EQ(first["sink"], "game");
    EXPECT_EQ(first["kind"], "design");
    // A braced single string builds a JSON array with one element, which is the form of "names".
    EXPECT_EQ(first["names"], nlohmann::json{"E0"});
    // An ISO 8601 time has 10 characters of date, the T, 8 of time, 4 for the point and
    // milliseconds, and the Z: 24 in total.
    EXPECT_EQ(first["time"].get<std::string>().size(), 24u) << "UTC with milliseconds";
}

TEST_F(Delivery, AServerErrorIsTriedAgainAndDeliversOnce) {
    Collector collector;
    collector.Answer({500});
    auto service = Make(collector.url());
    const std::vector<std::string> ids = Report(*service, 3);
    ASSERT_TRUE(PumpUntil(http, *service, [&] { return service->queued() == 0; }));
    // The same three events arrive twice, first answered with 500 and then with 200. delivered()
    // counts 2xx answers alone, so each id appears once.
    EXPECT_EQ(collector.batches().size(), 2u);
    EXPECT_EQ(collector.delivered(), ids);
    EXPECT_EQ(service->retryDelay(), 0.0) << "a success ends the back-off";
}

TEST_F(Delivery, ARefusedBatchIsDroppedWithAWarning) {
    Collector collector;
    // Unlike a 500, this answer is final: the batch is not sent again, and one request is all the
    // collector sees.
    collector.Answer({400});
    auto service = Make(collector.url());
    engine::LogCapture log;
    Report(*service, 2);
    ASSERT_TRUE(PumpUntil(http, *service, [&] { return service->queued() == 0 && !service->sending(); }));
    EXPECT_TRUE(log.Contains("refused 2 events with status 400", engine::LogLevel::Warning));
    EXPECT_EQ(collector.batches().size(), 1u);
    EXPECT_TRUE(collector.delivered().empty());
}

TEST_F(Delivery, ACollectorThatIsDownThenUpGetsEverything) {
    // The port is fixed before a collector exists, so the address given to the service becomes
    // valid once one starts there.
    const int port = FreePort();
    auto service = Make("http://127.0.0.1:" + std::to_string(port) + "/collect");
    engine::LogCapture log;
    const std::vector<std::string> ids = Report(*service, 5);
    // A delay above zero is the sign that the first attempt has failed.
    ASSERT_TRUE(PumpUntil(http, *service, [&] { return service->retryDelay() > 0.0; }));
    EXPECT_EQ(service->retryDelay(), AnalyticsService::FirstRetrySeconds);
    // A failed attempt takes nothing out of the queue.
    EXPECT_EQ(service->queued(), 5);
    Collector collector(port);
    ASSERT_EQ(collector.port(), port);
    ASSERT_TRUE(PumpUntil(http, *service, [&] { return service->queued() == 0; }));
    EXPECT_EQ(collector.delivered(), ids);
}

TEST_F(Delivery, TheBackOffWaitsAndDoubles) {
    const int port = FreePort();
    auto service = Make("http://127.0.0.1:" + std::to_string(port) + "/collect");
    Report(*service, 1);
    ASSERT_TRUE(PumpUntil(http, *service, [&] { return service->retryDelay() > 0.0; }));
    EXPECT_EQ(service->retryDelay(), 1.0);
    // Pumped right after the failure, well inside the one-second delay.
    service->Pump();
    EXPECT_FALSE(service->sending()) << "no new request before the delay has passed";
    // The delay grows when the second attempt fails, about a second later, so five seconds leave
    // ample room.
    ASSERT_TRUE(PumpUntil(
        http, *service, [&] { return service->retryDelay() > 1.0; }, 5.0));
    EXPECT_EQ(service->retryDelay(), 2.0);
}

TEST_F(Delivery, WithdrawnConsentDeletesTheQueueUnsent) {
    // With nothing listening, the four events are sure to be unsent when consent is withdrawn.
    const int port = FreePort();
    auto service = Make("http://127.0.0.1:" + std::to_string(port) + "/collect");
    Report(*service, 4);
    ASSERT_TRUE(std::filesystem::exists(queuePath));
    service->Discard();
    EXPECT_FALSE(std::filesystem::exists(queuePath));
    EXPECT_FALSE(service->Report(Design("late")));
    Collector collector(port);
    // A second service on the same queue path, this time with a collector that answers. Events
    // that had survived Discard() would be delivered now.
    auto restarted = Make(collector.url());
    // The condition is never true, so this pumps for the full 0.3 seconds to give an unwanted
    // request time to show up. The false result is expected and ignored.
    PumpUntil(
        http, *restarted, [] { return false; }, 0.3);
    EXPECT_TRUE(collector.batches().empty());
}

TEST_F(Delivery, NoCollectorMeansNothingQueued) {
    auto service = Make("");
    EXPECT_FALSE(service->started());
    EXPECT_FALSE(service->Report(Design("x")));
    EXPECT_FALSE(std::filesystem::exists(queuePath));
}

TEST_F(Delivery, AFolderThatCannotBeWrittenKeepsTheQueueInMemory) {
    // A folder that is a file cannot be written into, not even by root.
    std::ofstream(folder / "blocked") << "not a folder";
    // The path now runs through a regular file, so the queue file cannot be created there.
    queuePath = (folder / "blocked" / engine::AnalyticsQueue::FileName).string();
    Collector collector;
    engine::LogCapture log;
    auto service = Make(collector.url());
    const std::vector<std::string> ids = Report(*service, 3);
    // Three reports but one warning: the failure is not logged again for each event.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "said once";
    ASSERT_TRUE(PumpUntil(http, *service, [&] { return service->queued() == 0; }));
    EXPECT_EQ(collector.delivered(), ids);
}

TEST_F(Delivery, TheQueueKeepsAtMostTenThousandDroppingTheOldest) {
    engine::AnalyticsQueue queue("");
    engine::LogCapture log;
    int64_t first = 0;
    // Two more than the limit, so the two oldest must go. The first one left then has the sequence
    // number first + 2, and each drop logs one warning.
    for (int i = 0; i < engine::AnalyticsQueue::MaxEvents + 2; ++i) {
        const int64_t seq = queue.Push([](int64_t) { return std::string("{}"); });
        if (i == 0) first = seq;
    }
    EXPECT_EQ(queue.size(), engine::AnalyticsQueue::MaxEvents);
    EXPECT_EQ(queue.Oldest(1)[0].seq, first + 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

// The child of the kill test: reports events and pumps until it is killed (mode "report"),
// or delivers what its queue holds and ends (mode "deliver"). Run only by that test.
TEST(CollectorChild, DISABLED_Run) {
    // The settings come through the environment, since the command line is taken up by the test
    // filter.
    const char* url = std::getenv("TAMSEL_CHILD_URL");
    const char* queue = std::getenv("TAMSEL_CHILD_QUEUE");
    const char* mode = std::getenv("TAMSEL_CHILD_MODE");
    ASSERT_TRUE(url && queue && mode);
    engine::HttpClient http;
    AnalyticsService service(queue, "killed", http);
    service.SetCollectorUrl(url);
    service.Start();
    // More than one batch of 100, so 50 events have not been sent at all when the child is killed.
    if (std::string(mode) == "report")
        for (int i = 0; i < 150; ++i) service.Report(Design("K" + std::to_string(i)));
    // In "report" mode the condition stays false, so the child keeps pumping until it is killed,
    // or for 60 seconds at most. In "deliver" mode it ends with an empty queue, and a timeout
    // fails the test and so gives a nonzero exit status.
    const bool done = PumpUntil(
        http, service, [&] { return std::string(mode) == "deliver" && service.queued() == 0; },
        std::string(mode) == "report" ? 60.0 : 20.0);
    EXPECT_TRUE(done);
}

// Starts this same test program again through /proc/self/exe, limited to the disabled test above.
// A real second process is needed, because the kill must take the memory with it and leave just
// the queue file.
pid_t RunChild(const std::string& url, const std::string& queue, const char* mode) {
    return test_support::StartChild(
        {"/proc/self/exe", "--gtest_also_run_disabled_tests", "--gtest_filter=CollectorChild.DISABLED_Run"},
        {"TAMSEL_CHILD_URL=" + url, "TAMSEL_CHILD_QUEUE=" + queue, std::string("TAMSEL_CHILD_MODE=") + mode});
}

using test_support::ChildGuard;

TEST_F(Delivery, NothingIsLostWhenTheGameIsKilledWhileABatchIsOnItsWay) {
    Collector collector;
    // Set before the child starts, so its first batch is received but gets no answer.
    collector.HoldNext();
    const pid_t child = RunChild(collector.url(), queuePath, "report");
    ASSERT_GT(child, 0);
    ChildGuard guard{child};
    // From here on the batch has arrived while the child still counts it as unanswered, which is
    // the moment to kill it.
    ASSERT_TRUE(collector.WaitForBatches(1, 30.0)) << "the child never sent";
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child has been waited for and its process id may be given to another process, so the
    // guard must no longer hold it.
    guard.pid = 0;
    EXPECT_TRUE(WIFSIGNALED(status));
    // Lets the held handler finish, so that it does not stay blocked while the second child
    // delivers.
    collector.Release();
    const std::vector<std::string> held = collector.batches()[0].ids;
    EXPECT_EQ(held.size(), 100u);

    const pid_t again = RunChild(collector.url(), queuePath, "deliver");
    ASSERT_GT(again, 0);
    ChildGuard second{again};
    ::waitpid(again, &status, 0);
    second.pid = 0;
    // Exit status 0 means the second child emptied its queue in time.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::vector<std::string> delivered = collector.delivered();
    // The held batch is recorded with status 200 although the killed child never learned of it.
    // Its 100 ids therefore arrive twice, and the set brings the list back to the 150 distinct
    // ones.
    std::set<std::string> unique(delivered.begin(), delivered.end());
    EXPECT_EQ(unique.size(), 150u) << "every id arrives";
    for (const std::string& id : held) EXPECT_TRUE(unique.count(id)) << id << " is sent again with its id";
}

using SinkDelivery = services_test::AnalyticsTest;

// Through the game's sink: before consent no request and no queue file; after it, every event.
TEST_F(SinkDelivery, TheSinkReachesTheCollectorOnlyAfterConsent) {
    Collector collector;
    service().SetCollectorUrl(collector.url());
    Tamsel::GameAnalyticsImpl* sink = MakeSink();
    sink->OnStageStart(1, 1);
    sink->OnConfirmCamera();
    for (int i = 0; i < 20; ++i) engine::PlatformServices::Pump();
    EXPECT_TRUE(collector.batches().empty());
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(world.dataDir()) / engine::AnalyticsQueue::FileName));

    sink->Initialize();
    sink->OnConfirmCamera();
    const auto until = Clock::now() + std::chrono::seconds(10);
    // Waits for an accepted batch, with a limit of ten seconds so that a lost request fails the
    // checks below instead of hanging.
    while (collector.delivered().empty() && Clock::now() < until) {
        engine::PlatformServices::Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto batches = collector.batches();
    // One batch with one id: the stage start and the first camera event, reported before
    // Initialize(), were dropped and not kept for later.
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].ids.size(), 1u);
    EXPECT_NE(batches[0].body.find("ConfirmCamera"), std::string::npos);
}

}  // namespace
