/*
 * Runs HTTP GET requests on one worker thread through curl's multi interface. Get queues a request
 * under the mutex and wakes the worker, whose loop starts it, drives all transfers together and
 * ends each one as finished or abandoned. Completion handlers run on that worker, so a slow one
 * holds up the other requests. The mutex guards the queue and the stop flag; the map of running
 * transfers needs no lock because it belongs to the worker alone.
 */
#include "sdk/core/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace Brisko {
namespace {

struct Pending {
    std::string url;
    CancellationToken token;
    HttpClient::Handler done;
};

// Held by unique_ptr because curl keeps its raw address for WriteBody; the object must not move
// while the transfer runs.
struct Active {
    CURL* easy = nullptr;
    std::string url;
    std::string body;
    CancellationToken token;
    CancellationRegistration registration;
    HttpClient::Handler done;
    long timeoutMs = 0;
    bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<Active*>(user);
    // The size test subtracts instead of adding, so it cannot overflow, and the stored body never
    // exceeds the limit, so it cannot wrap below zero. With 10 bytes of room a block of 10 is
    // taken and one of 11 refused.
    size_t n = size * count;
    // Taking less than offered makes curl end the transfer.
    if (n > HttpClient::MAX_BODY_BYTES - request->body.size()) {
        // curl reports the short count as a plain write error; this flag lets Finish tell the real
        // cause.
        request->tooLarge = true;
        return 0;
    }
    request->body.append(data, n);
    return n;
}

std::string TooLargeText() {
    return "the answer is larger than " + std::to_string(HttpClient::MAX_BODY_BYTES) + " bytes";
}

// 100000 gives "100 seconds", 1500 gives "1500 ms".
std::string TimeoutText(long ms) {
    if (ms % 1000 == 0) return std::to_string(ms / 1000) + " seconds";
    return std::to_string(ms) + " ms";
}

void Complete(HttpClient::Handler& done, HttpResult result) {
    if (!done) return;
    // A throwing handler must not take the worker, and every later request, down with it.
    try {
        done(std::move(result));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("HTTP completion handler failed: ") + e.what());
    } catch (...) {
        engine::Log::Error("HTTP completion handler failed");
    }
}

HttpResult Failure(HttpError error, std::string message) {
    HttpResult result;
    result.error = error;
    result.errorMessage = std::move(message);
    return result;
}

HttpResult Cancelled() {
    return Failure(HttpError::Cancelled, "the request was cancelled");
}

}  // namespace

struct HttpClient::Impl : std::enable_shared_from_this<Impl> {
    CURLM* multi = nullptr;
    // In milliseconds, so 100 seconds by default. Atomic because callers set it while the worker
    // reads it; a request takes the value in force when it starts.
    std::atomic<long> timeoutMs{100000};
    std::mutex mutex;
    std::deque<Pending> incoming;
    bool stopping = false;
    std::thread worker;

    Impl() {
        static std::once_flag curlInit;
        // curl's global setup must come before its other calls, and several clients may be
        // constructed at the same time.
        std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        // May be null on failure; Start then answers each request with a transport error.
        multi = curl_multi_init();
    }
    ~Impl() {
        if (multi) curl_multi_cleanup(multi);
    }

    void Wake() {
        // The one multi-handle call that curl allows from another thread while the worker is
        // polling.
        if (multi) curl_multi_wakeup(multi);
    }

    void Start(Pending pending, std::map<CURL*, std::unique_ptr<Active>>& active) {
        // Cancelled while still queued: answered without creating a transfer.
        if (pending.token.IsCancellationRequested()) return Complete(pending.done, Cancelled());
        auto request = std::make_unique<Active>();
        request->easy = multi ? curl_easy_init() : nullptr;
        if (!request->easy)
            return Complete(pending.done, Failure(HttpError::Transport, "the HTTP client could not start"));
        request->url = std::move(pending.url);
        request->token = std::move(pending.token);
        // From here on the handler lives in the request, so later failures must go through
        // request->done.
        request->done = std::move(pending.done);
        request->timeoutMs = timeoutMs.load();

        CURL* easy = request->easy;
        curl_easy_setopt(easy, CURLOPT_URL, request->url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        // Keeps curl from using signals for timeouts, which is unsafe in a program with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Limits the whole transfer, from name lookup through redirects to the last byte of the
        // body.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request->timeoutMs);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are held to the same schemes, so an answer cannot send the client to a file:
        // address.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 50L);
        // Refused from the announced length already, before a byte of the body is read.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MAX_BODY_BYTES));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());

        // Wake the worker at once instead of at its next poll.
        std::weak_ptr<Impl> self = weak_from_this();
        // The weak pointer lets a token outlive the client: a late cancellation finds nothing to
        // lock and does nothing.
        request->registration = request->token.Register([self] {
            if (auto impl = self.lock()) impl->Wake();
        });

        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            curl_easy_cleanup(easy);
            return Complete(request->done, Failure(HttpError::Transport, "the HTTP client could not start"));
        }
        active.emplace(easy, std::move(request));
    }

    void Finish(std::map<CURL*, std::unique_ptr<Active>>& active, CURL* easy, CURLcode code) {
        auto it = active.find(easy);
        if (it == active.end()) return;
        // Taken out of the map first, so the request stays alive here until its handler returns.
        std::unique_ptr<Active> request = std::move(it->second);
        active.erase(it);
        curl_multi_remove_handle(multi, easy);
        request->registration.Reset();

        HttpResult result;
        if (code == CURLE_OK) {
            // Must be read before the handle is cleaned up. An HTTP status such as 404 is also
            // CURLE_OK and arrives with its code and body, not as an error.
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.statusCode);
            result.body = std::move(request->body);
        } else if (request->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            result = Failure(HttpError::Transport, TooLargeText());
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            result =
                Failure(HttpError::Timeout, "the request timed out after " + TimeoutText(request->timeoutMs));
        } else {
            // curl's generic text: its detailed buffer would name the host and port.
            result = Failure(HttpError::Transport, curl_easy_strerror(code));
        }
        curl_easy_cleanup(easy);
        Complete(request->done, std::move(result));
    }

    void Abandon(std::map<CURL*, std::unique_ptr<Active>>& active, CURL* easy) {
        // The handle must be in the map; Run passes only keys it has just taken from there.
        auto it = active.find(easy);
        std::unique_ptr<Active> request = std::move(it->second);
        active.erase(it);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        request->registration.Reset();
        Complete(request->done, Cancelled());
    }

    void Run() {
        std::map<CURL*, std::unique_ptr<Active>> active;
        for (;;) {
            std::deque<Pending> fresh;
            bool stop;
            {
                std::lock_guard lock(mutex);
                fresh.swap(incoming);
                stop = stopping;
            }
            for (Pending& pending : fresh)
                Start(std::move(pending), active);
            // Checked after the fresh requests were started, so these are in the map too and get
            // their cancelled answer below.
            if (stop) break;

            // Collected first, because Abandon erases from the map and would invalidate this
            // loop's iterator.
            std::vector<CURL*> cancelled;
            for (auto& [easy, request] : active)
                if (request->token.IsCancellationRequested()) cancelled.push_back(easy);
            for (CURL* easy : cancelled)
                Abandon(active, easy);

            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                // Handle and result are passed by value, since the message is no longer valid once
                // Finish removes the handle.
                if (message->msg == CURLMSG_DONE) Finish(active, message->easy_handle, message->data.result);
            }
            // Returns early for socket activity, curl's own timers, or Wake().
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        std::vector<CURL*> remaining;
        for (auto& [easy, request] : active)
            remaining.push_back(easy);
        for (CURL* easy : remaining)
            Abandon(active, easy);
        // Handlers called during shutdown may have queued new requests; these are answered as
        // cancelled without being started.
        std::deque<Pending> late;
        {
            std::lock_guard lock(mutex);
            late.swap(incoming);
        }
        for (Pending& pending : late)
            Complete(pending.done, Cancelled());
    }
};

HttpClient::HttpClient() : impl_(std::make_shared<Impl>()) {
    // A raw pointer is enough, as the destructor joins the thread before the client gives up its
    // Impl.
    impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
}

// Blocks until running transfers are abandoned and their handlers have returned. It must not run
// inside a handler, where the worker would be joining itself.
HttpClient::~HttpClient() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->Wake();
    impl_->worker.join();
}

void HttpClient::SetTimeout(std::chrono::milliseconds timeout) {
    // curl takes 0 as no limit at all, so zero and negative values become 1 ms.
    impl_->timeoutMs.store(static_cast<long>(timeout.count() > 0 ? timeout.count() : 1));
}

std::chrono::milliseconds HttpClient::Timeout() const {
    return std::chrono::milliseconds(impl_->timeoutMs.load());
}

void HttpClient::Get(std::string url, CancellationToken cancellationToken, Handler done) {
    {
        // Held only for the push; the worker calls handlers without this mutex, so a handler may
        // itself call Get.
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back({std::move(url), std::move(cancellationToken), std::move(done)});
    }
    impl_->Wake();
}

}  // namespace Brisko
