#include "platform/http/HttpClient.h"

#include <deque>
#include <mutex>
#include <utility>

namespace platform::http {
namespace {

// Until the program chooses a client: every request ends at the next poll, saying why.
class NoClient final : public HttpClient {
public:
    void SetTimeout(std::chrono::milliseconds timeout) override {
        std::lock_guard lock(mutex_);
        timeout_ = timeout;
    }
    std::chrono::milliseconds Timeout() const override {
        std::lock_guard lock(mutex_);
        return timeout_;
    }
    void SetTrustedCaFile(std::string) override {}
    void Get(std::string, CancellationToken cancellationToken, Handler done) override {
        std::lock_guard lock(mutex_);
        waiting_.push_back({std::move(cancellationToken), std::move(done)});
    }
    void Poll() override {
        std::deque<Waiting> ended;
        {
            std::lock_guard lock(mutex_);
            ended.swap(waiting_);
        }
        for (Waiting& w : ended) {
            HttpResult result;
            bool cancelled = w.token.IsCancellationRequested();
            result.error = cancelled ? HttpError::Cancelled : HttpError::Transport;
            result.errorMessage = cancelled ? "the request was cancelled" : "no HTTP client is installed";
            if (!w.done) continue;
            // As any client's: a throwing handler must not take the poll down with it.
            try {
                w.done(std::move(result));
            } catch (...) {
            }
        }
    }

private:
    struct Waiting {
        CancellationToken token;
        Handler done;
    };
    mutable std::mutex mutex_;
    std::chrono::milliseconds timeout_{100000};
    std::deque<Waiting> waiting_;
};

struct Registry {
    std::mutex mutex;
    std::shared_ptr<HttpClient> client;
};

Registry& Installed() {
    // Never destroyed: a request may still be sent while statics are torn down.
    static auto* registry = new Registry();
    return *registry;
}

}  // namespace

void InstallClient(std::shared_ptr<HttpClient> client) {
    Registry& r = Installed();
    std::lock_guard lock(r.mutex);
    r.client = std::move(client);
}

std::shared_ptr<HttpClient> InstalledClient() {
    Registry& r = Installed();
    std::lock_guard lock(r.mutex);
    if (!r.client) r.client = std::make_shared<NoClient>();
    return r.client;
}

}  // namespace platform::http
