#pragma once
// Non-blocking HTTP on libcurl's multi interface. Requests are started from the main thread
// and finished by Pump(), which the frame calls: a transfer never holds a frame. http, https
// and file URLs only; no redirects are followed and an answer is cut off at MaxBodyBytes.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";  // GET or POST
    std::string url;
    std::string body;
    std::vector<std::string> headers;  // "Name: value"
    int timeoutMs = 10000;
};

struct HttpResponse {
    // 0 with a non-empty error when no answer arrived (refused, time-out, bad URL...).
    long status = 0;
    std::string body;
    std::string error;
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    static constexpr size_t MaxBodyBytes = 4 * 1024 * 1024;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a transfer; `done` runs from a later Pump() (or at once for a request that
    // cannot start). Returns an id for Cancel.
    int Start(const HttpRequest& request, Callback done);
    // Drops a running transfer without calling its callback.
    void Cancel(int id);
    // Moves every transfer on without waiting and calls the callbacks of the finished ones.
    void Pump();
    int running() const { return static_cast<int>(transfers_.size()); }

    // The client the platform services share.
    static HttpClient& Get();

private:
    struct Transfer;
    void* multi_ = nullptr;
    std::map<int, std::unique_ptr<Transfer>> transfers_;
    int nextId_ = 1;
};

}  // namespace engine
