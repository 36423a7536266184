// The HTTP client's loading of libcurl on its worker thread: requests sent before the load is done are
// carried, and without a usable library every request still ends once, through the failure path.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/SharedLibrary.h"
#include "platform/http/CancellationToken.h"
#include "platform/http/HttpClient.h"

namespace {

using namespace Brisko;
using namespace std::chrono_literals;

// An address on this machine where nothing listens: a socket bound to a port but never listening
// refuses connections for as long as it is held.
class RefusingPort {
public:
    RefusingPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() {
        if (fd_ >= 0) close(fd_);
    }
    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Collects the results of many requests, however many times each handler runs.
class Results {
public:
    HttpClient::Handler Handler(int index) {
        std::lock_guard lock(mutex_);
        if (static_cast<int>(results_.size()) <= index) results_.resize(index + 1);
        return [this, index](HttpResult result) {
            std::lock_guard lock(mutex_);
            results_[index].push_back(std::move(result));
            changed_.notify_all();
        };
    }
    // False when not every request had an answer within the time.
    bool WaitForAll(std::chrono::seconds limit) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [this] {
            for (const auto& r : results_)
                if (r.empty()) return false;
            return true;
        });
    }
    std::vector<std::vector<HttpResult>> Take() {
        std::lock_guard lock(mutex_);
        return results_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::vector<HttpResult>> results_;
};

TEST(HttpClientLoading, WithoutAUsableLibraryEveryRequestFailsAndSaysWhy) {
    if (!engine::LIBRARIES_OPENED_AT_RUN_TIME) GTEST_SKIP() << "linked build: libcurl cannot be missing";
    struct Case {
        const char* what;
        const char* library;
        std::vector<std::string> mentioned;
    };
    const Case cases[] = {
        {"missing library", "libtrailtown-no-curl.so.4", {"could not start", "libtrailtown-no-curl.so.4"}},
        {"a library that is not libcurl", "libm.so.6", {"could not start", "libm.so.6", "curl_global_init"}},
    };
    RefusingPort refusing;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Results results;
        {
            HttpClient client(c.library);
            CancellationTokenSource cancelled;
            cancelled.Cancel();
            client.Get(refusing.Url(), {}, results.Handler(0));
            client.Get(refusing.Url(), {}, results.Handler(1));
            client.Get(refusing.Url(), cancelled.Token(), results.Handler(2));
            ASSERT_TRUE(results.WaitForAll(10s)) << "a request never ended";
        }
        auto all = results.Take();
        ASSERT_EQ(all.size(), 3u);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(all[i].size(), 1u) << "handler " << i << " ran " << all[i].size() << " times";
        for (int i = 0; i < 2; ++i) {
            const HttpResult& r = all[i][0];
            EXPECT_EQ(r.error, HttpError::Transport);
            EXPECT_FALSE(r.Succeeded());
            for (const std::string& text : c.mentioned)
                EXPECT_NE(r.errorMessage.find(text), std::string::npos) << r.errorMessage;
            EXPECT_EQ(r.errorMessage.find(std::to_string(refusing.Port())), std::string::npos)
                << "the message gives away the address: " << r.errorMessage;
        }
        EXPECT_EQ(all[2][0].error, HttpError::Cancelled);
    }
}

// Requests still waiting when the client goes end as cancelled, as they do with a working library.
TEST(HttpClientLoading, WithoutALibraryRequestsLeftAtDestructionEndCancelledOnce) {
    if (!engine::LIBRARIES_OPENED_AT_RUN_TIME) GTEST_SKIP() << "linked build: libcurl cannot be missing";
    Results results;
    constexpr int REQUESTS = 50;
    {
        HttpClient client("libtrailtown-no-curl.so.4");
        for (int i = 0; i < REQUESTS; ++i)
            client.Get("http://127.0.0.1:1/", {}, results.Handler(i));
    }
    // The destructor has waited for the handlers.
    auto all = results.Take();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(REQUESTS));
    for (int i = 0; i < REQUESTS; ++i) {
        ASSERT_EQ(all[i].size(), 1u) << "handler " << i;
        EXPECT_TRUE(all[i][0].error == HttpError::Transport || all[i][0].error == HttpError::Cancelled)
            << all[i][0].errorMessage;
    }
}

// Clients made at once on several threads load the library once between them, and requests sent
// before the worker has it are carried by curl (a refused connection is curl's answer, not the
// client's failure to start).
TEST(HttpClientLoading, RequestsSentWhileTheLibraryLoadsAreCarriedByCurl) {
    RefusingPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    constexpr int THREADS = 4;
    Results results;
    std::vector<HttpClient::Handler> handlers;
    for (int i = 0; i < THREADS; ++i)
        handlers.push_back(results.Handler(i));
    std::promise<void> go;
    std::shared_future<void> start = go.get_future().share();
    std::vector<std::thread> threads;
    for (int i = 0; i < THREADS; ++i)
        threads.emplace_back([&, i] {
            start.wait();
            HttpClient client;
            client.SetTimeout(5s);
            client.Get(refusing.Url(), {}, handlers[i]);
            ASSERT_TRUE(results.WaitForAll(20s));
        });
    go.set_value();
    for (std::thread& t : threads)
        t.join();
    for (const auto& r : results.Take()) {
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].error, HttpError::Transport);
        EXPECT_EQ(r[0].errorMessage, "Couldn't connect to server");
    }
}

// The program may end at any moment after making its first client, also while the worker is still loading
// and starting libcurl (and the TLS library under it, whose exit code must not run during its start-up).
// Each case is a fresh process, so the library really loads there; the delays sweep across the load.
TEST(HttpClientLoading, TheProgramMayEndWhileTheLibraryStillLoads) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int delayMs = 0; delayMs <= 40; ++delayMs) {
        SCOPED_TRACE(testing::Message() << "exit after " << delayMs << " ms");
        EXPECT_EXIT(
            {
                auto* client = new HttpClient();  // never destroyed, as the SDK's own
                client->Get("http://127.0.0.1:1/", {}, [](HttpResult) {});
                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
                std::exit(0);
            },
            testing::ExitedWithCode(0), "");
    }
}

}  // namespace
