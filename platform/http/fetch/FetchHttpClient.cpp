#include "platform/http/fetch/FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <cctype>
#include <cstring>
#include <string>
#include <utility>

namespace platform::http {

struct FetchHttpClient::Request {
    CancellationToken token;
    Handler done;
    emscripten_fetch_t* fetch = nullptr;  // null until started, or when it ended while starting
};

namespace {

bool IsHttpOrHttps(const std::string& url) {
    std::string scheme;
    for (char c : url) {
        if (c == ':') break;
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return (scheme == "http" || scheme == "https") && url.compare(scheme.size(), 3, "://") == 0;
}

// As the desktop's client words it, so both builds log the same line.
std::string TimeoutText(std::chrono::milliseconds timeout) {
    const long long ms = timeout.count();
    if (ms % 1000 == 0) return std::to_string(ms / 1000) + " seconds";
    return std::to_string(ms) + " ms";
}

// What one request's callback needs; freed by the callback, which always comes (close included).
struct CallbackData {
    std::weak_ptr<FetchHttpClient*> client;
    std::uint64_t id = 0;
    std::chrono::steady_clock::time_point started;
    std::chrono::milliseconds timeout{0};
};

HttpResult ResultOf(emscripten_fetch_t* fetch, const CallbackData& data) {
    HttpResult result;
    if (fetch->status == 0) {
        // No answer: the network, CORS or the time-out, which the browser does not tell apart.
        const bool late = std::chrono::steady_clock::now() - data.started >= data.timeout;
        result.error = late ? HttpError::Timeout : HttpError::Transport;
        result.errorMessage = late ? "the request timed out after " + TimeoutText(data.timeout)
                                   : "the browser could not reach the server";
        return result;
    }
    if (fetch->numBytes > HttpClient::MAX_BODY_BYTES) {
        result.error = HttpError::Transport;
        result.errorMessage =
            "the answer is longer than " + std::to_string(HttpClient::MAX_BODY_BYTES) + " bytes";
        return result;
    }
    result.statusCode = fetch->status;
    if (fetch->data && fetch->numBytes > 0)
        result.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    return result;
}

}  // namespace

// Closes a request the client gave up on (cancelled, or the client going): emscripten calls the error
// handler of a fetch closed in flight, from inside the close, which then finds nothing to do.
void Abandon(emscripten_fetch_t* fetch) {
    delete static_cast<CallbackData*>(fetch->userData);
    fetch->userData = nullptr;
    emscripten_fetch_close(fetch);
}

// Reaches the client from a callback; there is one thread, so no lock.
struct FetchCallbacks {
    static void Finished(emscripten_fetch_t* fetch) {
        auto* data = static_cast<CallbackData*>(fetch->userData);
        if (!data) return;  // abandoned
        HttpResult result = ResultOf(fetch, *data);
        if (auto client = data->client.lock()) (*client)->End(data->id, std::move(result));
        Abandon(fetch);
    }
};

FetchHttpClient::FetchHttpClient() : self_(std::make_shared<FetchHttpClient*>(this)) {}

FetchHttpClient::~FetchHttpClient() {
    self_.reset();  // callbacks from here on find no client
    for (auto& [id, request] : running_) {
        if (request->fetch) Abandon(request->fetch);
        HttpResult result;
        result.error = HttpError::Cancelled;
        result.errorMessage = "the request was cancelled";
        ended_.push_back({std::move(request->done), std::move(result)});
    }
    running_.clear();
    for (Ended& e : ended_) {
        if (!e.done) continue;
        try {
            e.done(std::move(e.result));
        } catch (...) {
        }
    }
}

void FetchHttpClient::Get(std::string url, CancellationToken cancellationToken, Handler done) {
    const std::uint64_t id = nextId_++;
    if (!IsHttpOrHttps(url)) {
        HttpResult result;
        result.error = HttpError::Transport;
        result.errorMessage = "only http and https addresses are fetched";
        ended_.push_back({std::move(done), std::move(result)});
        return;
    }
    auto request = std::make_unique<Request>();
    request->token = std::move(cancellationToken);
    request->done = std::move(done);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeout_.count());
    attr.userData = new CallbackData{self_, id, std::chrono::steady_clock::now(), timeout_};
    attr.onsuccess = FetchCallbacks::Finished;
    attr.onerror = FetchCallbacks::Finished;
    // Listed first: a fetch may end inside the call.
    running_.emplace(id, std::move(request));
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    auto it = running_.find(id);
    if (it == running_.end()) return;
    if (fetch) {
        it->second->fetch = fetch;
        return;
    }
    delete static_cast<CallbackData*>(attr.userData);
    HttpResult result;
    result.error = HttpError::Transport;
    result.errorMessage = "the browser refused to start the request";
    End(id, std::move(result));
}

void FetchHttpClient::End(std::uint64_t id, HttpResult result) {
    auto it = running_.find(id);
    if (it == running_.end()) return;  // cancelled already
    ended_.push_back({std::move(it->second->done), std::move(result)});
    running_.erase(it);
}

void FetchHttpClient::Poll() {
    for (auto it = running_.begin(); it != running_.end();) {
        if (!it->second->token.IsCancellationRequested()) {
            ++it;
            continue;
        }
        HttpResult result;
        result.error = HttpError::Cancelled;
        result.errorMessage = "the request was cancelled";
        ended_.push_back({std::move(it->second->done), std::move(result)});
        emscripten_fetch_t* fetch = it->second->fetch;
        it = running_.erase(it);
        if (fetch) Abandon(fetch);
    }
    std::deque<Ended> ended;
    ended.swap(ended_);
    for (Ended& e : ended) {
        if (!e.done) continue;
        // As any client's: a throwing handler must not take the poll down with it.
        try {
            e.done(std::move(e.result));
        } catch (...) {
        }
    }
}

}  // namespace platform::http
