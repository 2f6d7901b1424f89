#include "engine/media/MediaWorker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

namespace {

struct WorkerState {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<MediaWorker::Job> jobs;
    std::thread thread;
    bool stopping = false;
    bool busy = false;
};

// Never destroyed: a process can end without Shutdown (a tool's harness calling exit, a lost
// display), and tearing down a running thread, or the condition it waits on, would abort the
// process or block its exit.
WorkerState& State() {
    static auto* s = new WorkerState();
    return *s;
}

void Loop() {
    WorkerState& s = State();
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return s.stopping || !s.jobs.empty(); });
        if (s.jobs.empty()) break;  // stopping, nothing left
        MediaWorker::Job job = std::move(s.jobs.front());
        s.jobs.pop_front();
        s.busy = true;
        lock.unlock();
        job();
        lock.lock();
        s.busy = false;
        if (s.jobs.empty()) s.idle.notify_all();
    }
    s.idle.notify_all();
}

}  // namespace

void MediaWorker::Post(Job job) {
    WorkerState& s = State();
    std::lock_guard lock(s.mutex);
    s.jobs.push_back(std::move(job));
    if (!s.thread.joinable()) {
        s.stopping = false;
        s.thread = std::thread(Loop);
    }
    s.wake.notify_one();
}

void MediaWorker::Drain() {
    WorkerState& s = State();
    std::unique_lock lock(s.mutex);
    if (!s.thread.joinable()) return;
    s.idle.wait(lock, [&] { return s.jobs.empty() && !s.busy; });
}

void MediaWorker::Shutdown() {
    WorkerState& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (!s.thread.joinable()) return;
        s.stopping = true;
        s.wake.notify_one();
    }
    s.thread.join();
    std::lock_guard lock(s.mutex);
    s.thread = std::thread();
}

}  // namespace engine
