// The libcurl client, threaded and polled, with the same cases: its loading of libcurl (requests sent
// before the load is done are carried; without a usable library every request still ends once, through the
// failure path), answers that come back only through Poll() on the polling thread, and a poll that never
// waits for the network.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/SharedLibrary.h"
#include "engine/core/ThreadingMode.h"
#include "platform/http/CancellationToken.h"
#include "platform/http/curl/CurlHttpClient.h"
#include "tests/reliability/support/RawHttpServer.h"

namespace {

using namespace platform::http;
using namespace std::chrono_literals;
using engine::ThreadingMode;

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

// Collects the results of many requests, however many times each handler runs, and the threads the
// handlers ran on.
class Results {
public:
    HttpClient::Handler Handler(int index) {
        std::lock_guard lock(mutex_);
        if (static_cast<int>(results_.size()) <= index) results_.resize(index + 1);
        return [this, index](HttpResult result) {
            std::lock_guard lock(mutex_);
            results_[index].push_back(std::move(result));
            threads_.push_back(std::this_thread::get_id());
        };
    }
    bool All() {
        std::lock_guard lock(mutex_);
        for (const auto& r : results_)
            if (r.empty()) return false;
        return true;
    }
    // Polls `client` as a frame loop would until every request has had an answer; false when that did
    // not happen within the time.
    bool PollUntilAll(HttpClient& client, std::chrono::seconds limit) {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        for (;;) {
            client.Poll();
            if (All()) return true;
            if (std::chrono::steady_clock::now() >= giveUp) return false;
            std::this_thread::sleep_for(1ms);
        }
    }
    std::vector<std::vector<HttpResult>> Take() {
        std::lock_guard lock(mutex_);
        return results_;
    }
    std::vector<std::thread::id> Threads() {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    std::mutex mutex_;
    std::vector<std::vector<HttpResult>> results_;
    std::vector<std::thread::id> threads_;
};

class CurlClient : public testing::TestWithParam<ThreadingMode> {
protected:
    ThreadingMode Mode() const { return GetParam(); }
};

TEST_P(CurlClient, WithoutAUsableLibraryEveryRequestFailsAndSaysWhy) {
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
            CurlHttpClient client(c.library, Mode());
            CancellationTokenSource cancelled;
            cancelled.Cancel();
            client.Get(refusing.Url(), {}, results.Handler(0));
            client.Get(refusing.Url(), {}, results.Handler(1));
            client.Get(refusing.Url(), cancelled.Token(), results.Handler(2));
            ASSERT_TRUE(results.PollUntilAll(client, 10s)) << "a request never ended";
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
TEST_P(CurlClient, WithoutALibraryRequestsLeftAtDestructionEndCancelledOnce) {
    if (!engine::LIBRARIES_OPENED_AT_RUN_TIME) GTEST_SKIP() << "linked build: libcurl cannot be missing";
    Results results;
    constexpr int REQUESTS = 50;
    {
        CurlHttpClient client("libtrailtown-no-curl.so.4", Mode());
        for (int i = 0; i < REQUESTS; ++i)
            client.Get("http://127.0.0.1:1/", {}, results.Handler(i));
    }
    // The destructor has run the handlers, on this thread.
    auto all = results.Take();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(REQUESTS));
    for (int i = 0; i < REQUESTS; ++i) {
        ASSERT_EQ(all[i].size(), 1u) << "handler " << i;
        EXPECT_TRUE(all[i][0].error == HttpError::Transport || all[i][0].error == HttpError::Cancelled)
            << all[i][0].errorMessage;
    }
    for (std::thread::id id : results.Threads())
        EXPECT_EQ(id, std::this_thread::get_id());
}

// An answer, however early it is known, waits for a poll and runs there, on the polling thread: the frame
// that sees it does not depend on how the threads ran.
TEST_P(CurlClient, HandlersRunOnlyInsidePollOnThePollingThread) {
    RefusingPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    for (const char* library : {CurlHttpClient::CURL_LIBRARY, "libtrailtown-no-curl.so.4"}) {
        SCOPED_TRACE(library);
        Results results;
        CurlHttpClient client(library, Mode());
        client.SetTimeout(5s);
        client.Get(refusing.Url(), {}, results.Handler(0));
        client.Get(refusing.Url(), cancelled.Token(), results.Handler(1));
        // Time for a worker to have ended both (a refused connection, a cancellation) had it run handlers.
        std::this_thread::sleep_for(100ms);
        EXPECT_TRUE(results.Take()[0].empty()) << "a handler ran outside Poll";
        EXPECT_TRUE(results.Take()[1].empty()) << "a handler ran outside Poll";
        ASSERT_TRUE(results.PollUntilAll(client, 10s));
        for (std::thread::id id : results.Threads())
            EXPECT_EQ(id, std::this_thread::get_id());
        EXPECT_EQ(results.Take()[1][0].error, HttpError::Cancelled);
    }
}

// A server that answers only once the client has been polled a few more times while it held the request:
// a poll that waited for the answer would never get there (the server gives up after a long bound and
// the test fails).
TEST_P(CurlClient, APollNeverWaitsForTheAnswer) {
    constexpr int POLLS_WHILE_HELD = 5;
    std::atomic<bool> requestArrived{false};
    std::atomic<int> pollsWhileHeld{0};
    std::atomic<bool> serverGaveUp{false};
    reliability_test::RawHttpServer server([&](reliability_test::RawConnection& c) {
        c.ReadRequestHead();
        requestArrived = true;
        const auto giveUp = std::chrono::steady_clock::now() + 20s;
        while (pollsWhileHeld < POLLS_WHILE_HELD && !c.Stopping()) {
            if (std::chrono::steady_clock::now() >= giveUp) {
                serverGaveUp = true;
                break;
            }
            std::this_thread::sleep_for(1ms);
        }
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    });
    ASSERT_NE(server.Port(), 0);
    CurlHttpClient client(CurlHttpClient::CURL_LIBRARY, Mode());
    client.SetTimeout(30s);
    Results results;
    client.Get(server.BaseUrl() + "/", {}, results.Handler(0));
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (!results.All() && std::chrono::steady_clock::now() < giveUp) {
        client.Poll();
        if (requestArrived) ++pollsWhileHeld;
        std::this_thread::sleep_for(1ms);
    }
    server.Stop();
    EXPECT_FALSE(serverGaveUp) << "a poll waited for the answer";
    ASSERT_TRUE(results.All());
    const HttpResult r = results.Take()[0][0];
    ASSERT_TRUE(r.Succeeded()) << r.errorMessage;
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(r.body, "ok");
    EXPECT_GE(pollsWhileHeld.load(), POLLS_WHILE_HELD);
}

// Clients made at once on several threads load the library once between them, and requests sent
// before the library is loaded are carried by curl (a refused connection is curl's answer, not the
// client's failure to start).
TEST_P(CurlClient, RequestsSentWhileTheLibraryLoadsAreCarriedByCurl) {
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
            CurlHttpClient client(CurlHttpClient::CURL_LIBRARY, Mode());
            client.SetTimeout(5s);
            client.Get(refusing.Url(), {}, handlers[i]);
            ASSERT_TRUE(results.PollUntilAll(client, 20s));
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

// The program may end at any moment after making its first client, also while the library is still
// loading and starting (and the TLS library under it, whose exit code must not run during its start-up):
// on the worker, or in the first poll. Each case is a fresh process, so the library really loads there;
// the delays sweep across the load.
TEST_P(CurlClient, TheProgramMayEndWhileTheLibraryStillLoads) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int delayMs = 0; delayMs <= 40; ++delayMs) {
        SCOPED_TRACE(testing::Message() << "exit after " << delayMs << " ms");
        EXPECT_EXIT(
            {
                auto* client = new CurlHttpClient(CurlHttpClient::CURL_LIBRARY, Mode());  // never destroyed
                client->Get("http://127.0.0.1:1/", {}, [](HttpResult) {});
                client->Poll();
                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
                std::exit(0);
            },
            testing::ExitedWithCode(0), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, CurlClient, testing::Values(ThreadingMode::Threaded, ThreadingMode::Polled),
                         [](const auto& info) { return std::string(engine::ThreadingModeName(info.param)); });

}  // namespace
