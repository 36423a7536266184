#include "platform/http/HttpClient.h"

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "platform/http/curl/CurlLibrary.h"

namespace Brisko {
namespace {

struct Pending {
    std::string url;
    std::string caFile;
    CancellationToken token;
    HttpClient::Handler done;
};

struct Active {
    CURL* easy = nullptr;
    std::string url;
    std::string body;
    CancellationToken token;
    CancellationRegistration registration;
    HttpClient::Handler done;
    long timeoutMs = 0;
    bool httpsOnly = false;
    bool tooLarge = false;
};

// As curl reads a scheme: in any case.
bool IsHttps(const char* url) {
    static constexpr char SCHEME[] = "https://";
    for (std::size_t i = 0; i + 1 < sizeof SCHEME; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != SCHEME[i]) return false;
    return true;
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<Active*>(user);
    size_t n = size * count;
    // Taking less than offered makes curl end the transfer.
    if (n > HttpClient::MAX_BODY_BYTES - request->body.size()) {
        request->tooLarge = true;
        return 0;
    }
    request->body.append(data, n);
    return n;
}

std::string TooLargeText() {
    return "the answer is larger than " + std::to_string(HttpClient::MAX_BODY_BYTES) + " bytes";
}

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
    std::string library;
    std::atomic<long> timeoutMs{100000};
    std::mutex mutex;
    std::condition_variable wakeUp;  // for the worker while it has no curl to poll with
    std::deque<Pending> incoming;
    std::string caFile;  // under the mutex
    bool stopping = false;
    // Set once by the worker, under the mutex, when curl is loaded and running.
    const http_internal::CurlApi* curl = nullptr;
    CURLM* multi = nullptr;
    std::thread worker;

    explicit Impl(std::string library) : library(std::move(library)) {}
    ~Impl() {
        if (multi) curl->multiCleanup(multi);
    }

    void Wake() {
        std::lock_guard lock(mutex);
        if (multi) curl->multiWakeup(multi);
        wakeUp.notify_all();
    }

    void Start(Pending pending, std::map<CURL*, std::unique_ptr<Active>>& active) {
        if (pending.token.IsCancellationRequested()) return Complete(pending.done, Cancelled());
        auto request = std::make_unique<Active>();
        request->easy = curl->easyInit();
        if (!request->easy)
            return Complete(pending.done, Failure(HttpError::Transport, "the HTTP client could not start"));
        request->url = std::move(pending.url);
        request->httpsOnly = IsHttps(request->url.c_str());
        request->token = std::move(pending.token);
        request->done = std::move(pending.done);
        request->timeoutMs = timeoutMs.load();

        // Through a pointer curl's compile-time option checks do not apply: every value below has the
        // type its option takes (long, curl_off_t, char*, the write callback, void*).
        CURL* easy = request->easy;
        auto set = curl->easySetopt;
        set(easy, CURLOPT_URL, request->url.c_str());
        set(easy, CURLOPT_HTTPGET, 1L);
        set(easy, CURLOPT_NOSIGNAL, 1L);
        set(easy, CURLOPT_TIMEOUT_MS, request->timeoutMs);
        set(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A request sent over TLS must not be answered by whoever can redirect it to plain text.
        set(easy, CURLOPT_REDIR_PROTOCOLS_STR, request->httpsOnly ? "https" : "http,https");
        set(easy, CURLOPT_FOLLOWLOCATION, 1L);
        set(easy, CURLOPT_MAXREDIRS, 50L);
        // Refused from the announced length already, before a byte of the body is read.
        set(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MAX_BODY_BYTES));
        set(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
        set(easy, CURLOPT_WRITEDATA, static_cast<void*>(request.get()));
        if (!pending.caFile.empty()) {
            set(easy, CURLOPT_CAINFO, pending.caFile.c_str());
            set(easy, CURLOPT_CAPATH, static_cast<char*>(nullptr));
        }

        // Wake the worker at once instead of at its next poll.
        std::weak_ptr<Impl> self = weak_from_this();
        request->registration = request->token.Register([self] {
            if (auto impl = self.lock()) impl->Wake();
        });

        if (curl->multiAddHandle(multi, easy) != CURLM_OK) {
            curl->easyCleanup(easy);
            return Complete(request->done, Failure(HttpError::Transport, "the HTTP client could not start"));
        }
        active.emplace(easy, std::move(request));
    }

    void Finish(std::map<CURL*, std::unique_ptr<Active>>& active, CURL* easy, CURLcode code) {
        auto it = active.find(easy);
        if (it == active.end()) return;
        std::unique_ptr<Active> request = std::move(it->second);
        active.erase(it);
        curl->multiRemoveHandle(multi, easy);
        request->registration.Reset();

        HttpResult result;
        if (code == CURLE_OK) {
            curl->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &result.statusCode);
            result.body = std::move(request->body);
        } else if (request->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            result = Failure(HttpError::Transport, TooLargeText());
        } else if (code == CURLE_UNSUPPORTED_PROTOCOL && request->httpsOnly && LeftHttps(easy)) {
            result = Failure(HttpError::Transport, "a redirect away from https was refused");
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            result =
                Failure(HttpError::Timeout, "the request timed out after " + TimeoutText(request->timeoutMs));
        } else {
            // curl's generic text: its detailed buffer would name the host and port.
            result = Failure(HttpError::Transport, curl->easyStrerror(code));
        }
        curl->easyCleanup(easy);
        Complete(request->done, std::move(result));
    }

    // A refused redirect leaves the address it was refused for as the effective one.
    bool LeftHttps(CURL* easy) const {
        char* effective = nullptr;
        curl->easyGetinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
        return effective && !IsHttps(effective);
    }

    void Abandon(std::map<CURL*, std::unique_ptr<Active>>& active, CURL* easy) {
        auto it = active.find(easy);
        std::unique_ptr<Active> request = std::move(it->second);
        active.erase(it);
        curl->multiRemoveHandle(multi, easy);
        curl->easyCleanup(easy);
        request->registration.Reset();
        Complete(request->done, Cancelled());
    }

    // Loading curl here, not on the caller's thread, keeps it off the first frame's path.
    void Run() {
        std::string error;
        const http_internal::CurlApi* api = http_internal::LoadCurl(library, &error);
        CURLM* created = api ? api->multiInit() : nullptr;
        if (!created) {
            if (api) error = "curl_multi_init failed";
            return RunWithoutCurl("the HTTP client could not start: " + error);
        }
        {
            std::lock_guard lock(mutex);
            curl = api;
            multi = created;
        }
        RunWithCurl();
    }

    void RunWithoutCurl(const std::string& why) {
        for (;;) {
            std::deque<Pending> fresh;
            bool stop;
            {
                std::unique_lock lock(mutex);
                wakeUp.wait(lock, [&] { return stopping || !incoming.empty(); });
                fresh.swap(incoming);
                stop = stopping;
            }
            // As with curl: what is still waiting when the client goes ends as cancelled.
            for (Pending& pending : fresh)
                Complete(pending.done, stop || pending.token.IsCancellationRequested()
                                           ? Cancelled()
                                           : Failure(HttpError::Transport, why));
            if (stop) break;
        }
        CancelLate();
    }

    void RunWithCurl() {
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
            if (stop) break;

            std::vector<CURL*> cancelled;
            for (auto& [easy, request] : active)
                if (request->token.IsCancellationRequested()) cancelled.push_back(easy);
            for (CURL* easy : cancelled)
                Abandon(active, easy);

            int running = 0;
            curl->multiPerform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl->multiInfoRead(multi, &left)) {
                if (message->msg == CURLMSG_DONE) Finish(active, message->easy_handle, message->data.result);
            }
            // Returns early for socket activity, curl's own timers, or Wake().
            curl->multiPoll(multi, nullptr, 0, 1000, nullptr);
        }
        std::vector<CURL*> remaining;
        for (auto& [easy, request] : active)
            remaining.push_back(easy);
        for (CURL* easy : remaining)
            Abandon(active, easy);
        CancelLate();
    }

    void CancelLate() {
        std::deque<Pending> late;
        {
            std::lock_guard lock(mutex);
            late.swap(incoming);
        }
        for (Pending& pending : late)
            Complete(pending.done, Cancelled());
    }
};

HttpClient::HttpClient(std::string curlLibrary) : impl_(std::make_shared<Impl>(std::move(curlLibrary))) {
    http_internal::FinishLoadingBeforeExit();
    impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->Wake();
    impl_->worker.join();
}

void HttpClient::SetTimeout(std::chrono::milliseconds timeout) {
    impl_->timeoutMs.store(static_cast<long>(timeout.count() > 0 ? timeout.count() : 1));
}

std::chrono::milliseconds HttpClient::Timeout() const {
    return std::chrono::milliseconds(impl_->timeoutMs.load());
}

void HttpClient::SetTrustedCaFile(std::string path) {
    std::lock_guard lock(impl_->mutex);
    impl_->caFile = std::move(path);
}

void HttpClient::Get(std::string url, CancellationToken cancellationToken, Handler done) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back(
            {std::move(url), impl_->caFile, std::move(cancellationToken), std::move(done)});
    }
    impl_->Wake();
}

}  // namespace Brisko
