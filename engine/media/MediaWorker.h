#pragma once
// One background thread for the slow calls of the media module: camera probes and opening
// devices and files (a webcam can take a second to start streaming). Jobs run in order; the
// module joins the thread at shutdown.

#include <functional>

namespace engine {

class MediaWorker {
public:
    using Job = std::function<void()>;
    // Queues a job; starts the thread on first use.
    static void Post(Job job);
    // Blocks until every queued job has run (tests, shutdown).
    static void Drain();
    // Runs what is queued, then stops the thread.
    static void Shutdown();
};

}  // namespace engine
