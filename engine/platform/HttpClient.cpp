/*
 * Runs HTTP transfers side by side on one libcurl multi handle, driven by repeated calls to Pump.
 * Start configures an easy handle and files its transfer under an id, OnBody collects the answer
 * during Pump, and Pump takes finished transfers out of the map before it runs their callbacks.
 * The map owns the running transfers, and the id stored in each easy handle leads from a libcurl
 * message back to its entry. There is no locking, so the calls belong on one thread.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/core/Log.h"

namespace engine {

// Everything one request needs until it ends. The sink points at members of this same object, so a
// transfer must stay at its address; it is kept behind a unique_ptr and only the pointer moves.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string requestBody;
    HttpResponse response;
    bool truncated = false;
    std::pair<std::string*, bool*> sink{&response.body, &truncated};
    Callback done;
    ~Transfer() {
        // The easy handle goes first because it still refers to the header list. The request body,
        // a member, is destroyed after this body has run.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

// libcurl's global setup has to come before its other calls, and call_once keeps further clients
// from repeating it.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<std::pair<std::string*, bool*>*>(user);
    const size_t n = size * count;
    // A chunk that would pass the limit is dropped whole. With 4194000 bytes held, 304 more just
    // fit the 4194304 allowed, while 305 end the transfer.
    if (t->first->size() + n > HttpClient::MaxBodyBytes) {
        *t->second = true;
        return 0;  // ends the transfer with a write error
    }
    t->first->append(data, n);
    return n;
}

}  // namespace

HttpClient::HttpClient() {
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) Log::Error("HTTP: libcurl could not start; requests will fail");
}

HttpClient::~HttpClient() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    // Handles must leave the multi handle before they are cleaned up, and the multi handle goes
    // last. Callbacks of transfers still running are not called.
    for (auto& [id, t] : transfers_)
        if (multi) curl_multi_remove_handle(multi, t->easy);
    transfers_.clear();
    if (multi) curl_multi_cleanup(multi);
}

HttpClient& HttpClient::Get() {
    static HttpClient client;
    return client;
}

int HttpClient::Start(const HttpRequest& request, Callback done) {
    const int id = nextId_++;
    auto t = std::make_unique<Transfer>();
    t->done = std::move(done);
    // Runs the callback before Start returns, so the caller does not know the id yet. The transfer
    // never enters the map and is freed on return.
    auto fail = [&](std::string error) {
        HttpResponse r;
        r.error = std::move(error);
        if (t->done) t->done(r);
        return id;
    };
    CURLM* multi = static_cast<CURLM*>(multi_);
    if (!multi) return fail("libcurl is not available");
    t->easy = curl_easy_init();
    if (!t->easy) return fail("libcurl could not make a transfer");
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    // Only the schemes the game means to speak; no redirect may lead elsewhere.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeoutMs));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    for (const std::string& h : request.headers) t->headers = curl_slist_append(t->headers, h.c_str());
    if (request.method == "POST") {
        // libcurl does not copy POSTFIELDS, so the body must live as long as the transfer. The
        // explicit size lets it contain zero bytes.
        t->requestBody = request.body;
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->requestBody.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
    } else if (request.method != "GET") {
        return fail("unsupported method " + request.method);
    }
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    // The write target lives in the transfer, which outlives the easy handle.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->sink);
    if (curl_multi_add_handle(multi, e) != CURLM_OK) return fail("libcurl refused the transfer");
    transfers_.emplace(id, std::move(t));
    return id;
}

void HttpClient::Cancel(int id) {
    // An id that has finished, failed to start or been cancelled is no longer in the map, and the
    // call does nothing.
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    transfers_.erase(it);
}

void HttpClient::Pump() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    if (!multi || transfers_.empty()) return;
    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    int queued = 0;
    std::vector<std::unique_ptr<Transfer>> finished;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        const int id = static_cast<int>(reinterpret_cast<intptr_t>(priv));
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        Transfer& t = *it->second;
        // Copied now, since the message is no longer valid once its handle leaves the multi
        // handle.
        const CURLcode code = msg->data.result;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.response.status);
        // Tested before the code: an oversized answer also ends in a write error, whose general
        // text would hide the real cause.
        if (t.truncated) {
            t.response.error = "the answer is larger than " + std::to_string(MaxBodyBytes) + " bytes";
        } else if (code != CURLE_OK) {
            // The status may already be 200 if the transfer broke off in the body; the error text
            // is what makes ok() false then.
            t.response.error = curl_easy_strerror(code);
        } else if (t.response.status == 0) {
            // A file URL has no status line: read means found.
            t.response.status = 200;
        }
        curl_multi_remove_handle(multi, t.easy);
        // Moving the pointer keeps the transfer and its response alive after the map entry is
        // erased.
        finished.push_back(std::move(it->second));
        transfers_.erase(it);
    }
    // Callbacks last: they may start new transfers.
    for (auto& t : finished)
        if (t->done) t->done(t->response);
}

}  // namespace engine
