#include "platform/http/curl/CurlHttpClient.h"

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

namespace platform::http {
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

// A request that has ended, until a poll runs its handler.
struct Ended {
    HttpClient::Handler done;
    HttpResult result;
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

void RunHandler(Ended& ended) {
    // A throwing handler must not take the poll, and every later answer, down with it.
    try {
        ended.done(std::move(ended.result));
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

struct CurlHttpClient::Impl : std::enable_shared_from_this<Impl> {
    const std::string library;
    const engine::ThreadingMode threading;
    std::atomic<long> timeoutMs{100000};
    std::mutex mutex;
    std::condition_variable wakeUp;  // for the worker while it has no curl to poll with
    std::deque<Pending> incoming;
    std::deque<Ended> ended;
    std::string caFile;  // under the mutex
    bool stopping = false;
    // Set once, under the mutex, when curl is loaded and running: by the worker, or by the first poll
    // with a request.
    const curl_internal::CurlApi* curl = nullptr;
    CURLM* multi = nullptr;
    // Polled: whether a poll has tried to load curl, and why it could not.
    bool loadTried = false;
    std::string loadError;
    // The worker's alone, or the polling thread's alone.
    std::map<CURL*, std::unique_ptr<Active>> active;
    std::once_flag workerStarted;
    std::thread worker;

    Impl(std::string library, engine::ThreadingMode threading)
        : library(std::move(library)), threading(threading) {}
    ~Impl() {
        if (multi) curl->multiCleanup(multi);
    }

    void Wake() {
        std::lock_guard lock(mutex);
        if (multi) curl->multiWakeup(multi);
        wakeUp.notify_all();
    }

    void End(HttpClient::Handler& done, HttpResult result) {
        if (!done) return;
        std::lock_guard lock(mutex);
        ended.push_back({std::move(done), std::move(result)});
    }

    void Deliver() {
        // Called every frame: a deque allocates even when empty, so one is made only for real answers.
        std::unique_lock lock(mutex);
        if (ended.empty()) return;
        std::deque<Ended> now;
        now.swap(ended);
        lock.unlock();
        for (Ended& e : now)
            RunHandler(e);
    }

    // False, with the text every request then fails with, when curl cannot be used.
    bool LoadCurl(std::string* why) {
        std::string error;
        const curl_internal::CurlApi* api = curl_internal::LoadCurl(library, &error);
        CURLM* created = api ? api->multiInit() : nullptr;
        if (!created) {
            if (api) error = "curl_multi_init failed";
            *why = "the HTTP client could not start: " + error;
            return false;
        }
        std::lock_guard lock(mutex);
        curl = api;
        multi = created;
        return true;
    }

    void Start(Pending pending) {
        if (pending.token.IsCancellationRequested()) return End(pending.done, Cancelled());
        auto request = std::make_unique<Active>();
        request->easy = curl->easyInit();
        if (!request->easy)
            return End(pending.done, Failure(HttpError::Transport, "the HTTP client could not start"));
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

        // Wake the worker at once instead of at its next poll; polled, the next poll looks anyway.
        if (threading == engine::ThreadingMode::Threaded) {
            std::weak_ptr<Impl> self = weak_from_this();
            request->registration = request->token.Register([self] {
                if (auto impl = self.lock()) impl->Wake();
            });
        }

        if (curl->multiAddHandle(multi, easy) != CURLM_OK) {
            curl->easyCleanup(easy);
            return End(request->done, Failure(HttpError::Transport, "the HTTP client could not start"));
        }
        active.emplace(easy, std::move(request));
    }

    void Finish(CURL* easy, CURLcode code) {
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
        End(request->done, std::move(result));
    }

    // A refused redirect leaves the address it was refused for as the effective one.
    bool LeftHttps(CURL* easy) const {
        char* effective = nullptr;
        curl->easyGetinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
        return effective && !IsHttps(effective);
    }

    void Abandon(CURL* easy) {
        auto it = active.find(easy);
        std::unique_ptr<Active> request = std::move(it->second);
        active.erase(it);
        curl->multiRemoveHandle(multi, easy);
        curl->easyCleanup(easy);
        request->registration.Reset();
        End(request->done, Cancelled());
    }

    void AbandonCancelled() {
        std::vector<CURL*> cancelled;
        for (auto& [easy, request] : active)
            if (request->token.IsCancellationRequested()) cancelled.push_back(easy);
        for (CURL* easy : cancelled)
            Abandon(easy);
    }

    void AbandonAll() {
        std::vector<CURL*> remaining;
        for (auto& [easy, request] : active)
            remaining.push_back(easy);
        for (CURL* easy : remaining)
            Abandon(easy);
    }

    // Never waits: curl moves each transfer as far as its sockets allow.
    void Perform() {
        int running = 0;
        curl->multiPerform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl->multiInfoRead(multi, &left)) {
            if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
        }
    }

    void EndWithoutCurl(std::deque<Pending>& fresh, bool stop, const std::string& why) {
        // As with curl: what is still waiting when the client goes ends as cancelled.
        for (Pending& pending : fresh)
            End(pending.done, stop || pending.token.IsCancellationRequested()
                                  ? Cancelled()
                                  : Failure(HttpError::Transport, why));
    }

    std::deque<Pending> TakeIncoming(bool* stop) {
        std::deque<Pending> fresh;
        std::lock_guard lock(mutex);
        fresh.swap(incoming);
        if (stop) *stop = stopping;
        return fresh;
    }

    // ---- threaded: the worker. Loading curl here, not on the caller's thread, keeps it off the first
    // frame's path.
    void Run() {
        std::string why;
        if (LoadCurl(&why))
            RunWithCurl();
        else
            RunWithoutCurl(why);
        // Late requests, sent while the client was going.
        std::deque<Pending> late = TakeIncoming(nullptr);
        EndWithoutCurl(late, true, {});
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
            EndWithoutCurl(fresh, stop, why);
            if (stop) break;
        }
    }

    void RunWithCurl() {
        for (;;) {
            bool stop;
            std::deque<Pending> fresh = TakeIncoming(&stop);
            for (Pending& pending : fresh)
                Start(std::move(pending));
            if (stop) break;
            AbandonCancelled();
            Perform();
            // Returns early for socket activity, curl's own timers, or Wake().
            curl->multiPoll(multi, nullptr, 0, 1000, nullptr);
        }
        AbandonAll();
    }

    // ---- polled: one step, on the polling thread. curl is loaded at the first request.
    void Step() {
        std::deque<Pending> fresh = TakeIncoming(nullptr);
        if (!loadTried && !fresh.empty()) {
            loadTried = true;
            LoadCurl(&loadError);
        }
        if (!multi) return EndWithoutCurl(fresh, false, loadError);
        for (Pending& pending : fresh)
            Start(std::move(pending));
        AbandonCancelled();
        if (!active.empty()) Perform();
    }
};

CurlHttpClient::CurlHttpClient(std::string curlLibrary, engine::ThreadingMode threading)
    : impl_(std::make_shared<Impl>(std::move(curlLibrary), threading)) {}

CurlHttpClient::~CurlHttpClient() {
    if (impl_->worker.joinable()) {
        {
            std::lock_guard lock(impl_->mutex);
            impl_->stopping = true;
        }
        impl_->Wake();
        impl_->worker.join();
    } else {
        if (impl_->multi) impl_->AbandonAll();
        std::deque<Pending> late = impl_->TakeIncoming(nullptr);
        impl_->EndWithoutCurl(late, true, {});
    }
    impl_->Deliver();
}

void CurlHttpClient::SetTimeout(std::chrono::milliseconds timeout) {
    impl_->timeoutMs.store(static_cast<long>(timeout.count() > 0 ? timeout.count() : 1));
}

std::chrono::milliseconds CurlHttpClient::Timeout() const {
    return std::chrono::milliseconds(impl_->timeoutMs.load());
}

void CurlHttpClient::SetTrustedCaFile(std::string path) {
    std::lock_guard lock(impl_->mutex);
    impl_->caFile = std::move(path);
}

void CurlHttpClient::Get(std::string url, CancellationToken cancellationToken, Handler done) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back(
            {std::move(url), impl_->caFile, std::move(cancellationToken), std::move(done)});
    }
    if (impl_->threading == engine::ThreadingMode::Polled) return;
    // The worker, and with it libcurl, only once there is something to send: a run that sends nothing
    // never loads it.
    std::call_once(impl_->workerStarted, [impl = impl_.get()] {
        curl_internal::FinishLoadingBeforeExit();
        impl->worker = std::thread([impl] { impl->Run(); });
    });
    impl_->Wake();
}

void CurlHttpClient::Poll() {
    if (impl_->threading == engine::ThreadingMode::Polled) impl_->Step();
    impl_->Deliver();
}

}  // namespace platform::http
