// The installed client: until the program installs one, requests fail at the next poll, saying so.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"

namespace {

using namespace platform::http;

// Tests what callers get from InstalledClient() with and without a client installed.
// CountingClient only writes down the addresses it is given, which shows whether a request reached
// it. The fixture takes away whatever client was installed and restores it afterwards, since that
// client is shared by the whole program. Without one, requests are still accepted and their
// handlers wait for Poll().
class CountingClient final : public HttpClient {
public:
    void SetTimeout(std::chrono::milliseconds) override {}
    std::chrono::milliseconds Timeout() const override { return std::chrono::milliseconds(1); }
    void SetTrustedCaFile(std::string) override {}
    void Get(std::string url, CancellationToken, Handler) override { urls.push_back(std::move(url)); }
    void Poll() override {}
    std::vector<std::string> urls;
};

// Installs nothing for the test, whatever was installed before, and puts that back.
class NothingInstalled : public testing::Test {
protected:
    // The old client is saved in the initialiser list, before the body replaces it.
    NothingInstalled() : previous_(InstalledClient()) { InstallClient(nullptr); }
    ~NothingInstalled() override { InstallClient(previous_); }

private:
    std::shared_ptr<HttpClient> previous_;
};

TEST_F(NothingInstalled, RequestsFailAtTheNextPollSayingNoClientIsInstalled) {
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    std::vector<HttpResult> results(3);
    // Counts runs per handler, so that one called twice is noticed as well as one never called.
    std::vector<int> runs(3, 0);
    auto handler = [&](int i) {
        // `i` is copied because the outer call's parameter is gone by the time the handler runs;
        // `results` and `runs` outlive the polls and are taken by reference.
        return [&, i](HttpResult r) {
            results[i] = std::move(r);
            ++runs[i];
        };
    };
    std::shared_ptr<HttpClient> client = InstalledClient();
    client->Get("http://127.0.0.1:1/", {}, handler(0));
    client->Get("http://127.0.0.1:1/", cancelled.Token(), handler(1));
    // One that throws takes none of the others down with it.
    client->Get("http://127.0.0.1:1/", {}, [](HttpResult) { throw std::runtime_error("handler"); });
    client->Get("http://127.0.0.1:1/", {}, handler(2));
    EXPECT_EQ(runs, (std::vector<int>{0, 0, 0})) << "an answer came outside Poll";
    client->Poll();
    // The second poll finds nothing left to do: each count has to stay at 1. The last count also
    // shows that the throwing handler before it stopped neither the poll nor the later request.
    client->Poll();
    EXPECT_EQ(runs, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(results[0].error, HttpError::Transport);
    EXPECT_EQ(results[0].errorMessage, "no HTTP client is installed");
    // Cancellation wins over the missing client, so a caller who cancelled isn't told of a
    // transport failure.
    EXPECT_EQ(results[1].error, HttpError::Cancelled);
    EXPECT_EQ(results[2].errorMessage, "no HTTP client is installed");
}

TEST_F(NothingInstalled, AnInstalledClientCarriesTheRequestsUntilItIsTakenAway) {
    auto counting = std::make_shared<CountingClient>();
    InstallClient(counting);
    EXPECT_EQ(InstalledClient(), counting);
    InstalledClient()->Get("http://a/", {}, nullptr);
    EXPECT_EQ(counting->urls, (std::vector<std::string>{"http://a/"}));
    InstallClient(nullptr);
    // Stays empty unless the handler runs, which tells no answer apart from a default one.
    std::optional<HttpResult> result;
    InstalledClient()->Get("http://b/", {}, [&](HttpResult r) { result = std::move(r); });
    InstalledClient()->Poll();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->errorMessage, "no HTTP client is installed");
    // Still one address: the second request did not go to the client that had been taken away.
    EXPECT_EQ(counting->urls.size(), 1u);
}

}  // namespace
