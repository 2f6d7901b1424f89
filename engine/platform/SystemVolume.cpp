/*
 * Asks a PulseAudio server for the average volume of its default sink and waits for the answer in
 * a private main loop. The query is a chain of callbacks: OnState waits for the connection and
 * asks for the server info, OnServer takes the sink's name from it and asks for that sink, OnSink
 * stores the volume. They share one Query on the caller's stack and run only while DefaultOutput
 * drives the loop or tears the context down. Each way a step can end the chain sets done.
 */
#include "engine/platform/SystemVolume.h"

#include <pulse/pulseaudio.h>

#include <chrono>
#include <optional>

namespace engine {

namespace {

struct Query {
    std::optional<std::string> sink;
    std::optional<float> volume;
    std::string error;
    bool done = false;
};

// Called once for the sink with eol 0 and then with a non-zero eol that closes the list or reports
// a failure, so done is set only by the closing call.
void OnSink(pa_context*, const pa_sink_info* info, int eol, void* user) {
    auto* q = static_cast<Query*>(user);
    if (eol != 0) {
        if (!q->volume && q->error.empty()) q->error = "the default output was not found";
        q->done = true;
        return;
    }
    // PA_VOLUME_NORM is 100 %, so half of it gives 0.5; an amplified output reads above 1.
    if (info)
        q->volume = static_cast<float>(pa_cvolume_avg(&info->volume)) / static_cast<float>(PA_VOLUME_NORM);
}

void OnServer(pa_context* c, const pa_server_info* info, void* user) {
    auto* q = static_cast<Query*>(user);
    if (!info || !info->default_sink_name) {
        q->error = "the sound server names no default output";
        q->done = true;
        return;
    }
    q->sink = info->default_sink_name;
    pa_operation* op = pa_context_get_sink_info_by_name(c, info->default_sink_name, &OnSink, q);
    if (op) {
        // This drops only our reference; the request goes on and its callback still comes.
        pa_operation_unref(op);
    } else {
        q->error = pa_strerror(pa_context_errno(c));
        q->done = true;
    }
}

void OnState(pa_context* c, void* user) {
    auto* q = static_cast<Query*>(user);
    switch (pa_context_get_state(c)) {
        case PA_CONTEXT_READY: {
            pa_operation* op = pa_context_get_server_info(c, &OnServer, q);
            if (op) {
                pa_operation_unref(op);
            } else {
                q->error = pa_strerror(pa_context_errno(c));
                q->done = true;
            }
            break;
        }
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            // An earlier, more exact reason is kept, since disconnecting below can itself bring
            // the terminated state.
            if (q->error.empty())
                q->error = std::string("no sound server: ") + pa_strerror(pa_context_errno(c));
            q->done = true;
            break;
        default:
            break;
    }
}

}  // namespace

float SystemVolume::DefaultOutput() {
    pa_mainloop* loop = pa_mainloop_new();
    if (!loop) throw SystemVolumeError("the sound client could not start");
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Tamsel");
    Query q;
    if (!context) {
        q.error = "the sound client could not start";
    } else {
        pa_context_set_state_callback(context, &OnState, &q);
        // NOAUTOSPAWN makes the connect fail instead of launching a server.
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            q.error = std::string("no sound server: ") + pa_strerror(pa_context_errno(context));
            q.done = true;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
        while (!q.done) {
            if (std::chrono::steady_clock::now() >= until) {
                q.error = "the sound server did not answer within " + std::to_string(TimeoutMs) + " ms";
                break;
            }
            // Waits at most 50,000 microseconds (50 ms) per round, so the deadline is checked even
            // when the server stays silent.
            if (pa_mainloop_prepare(loop, 50'000) < 0 || pa_mainloop_poll(loop) < 0 ||
                pa_mainloop_dispatch(loop) < 0) {
                q.error = "the sound client's loop failed";
                break;
            }
        }
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
    // The handles go before the failure is passed on.
    pa_mainloop_free(loop);
    // The volume decides, not the error text: a reading that did arrive is returned even if an
    // error was noted after it.
    if (!q.volume) throw SystemVolumeError(q.error.empty() ? "no volume was read" : q.error);
    return *q.volume;
}

}  // namespace engine
