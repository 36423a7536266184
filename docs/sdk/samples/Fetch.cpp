// The settings fetch end to end: a game installs its HTTP client (here one that answers every request
// with a file's contents, as the settings server would), starts the SDK, and the answer's ad units
// replace the packaged ones. Prints the request and the ids in use; exits 0 when they are the answer's.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "SampleGame.h"
#include "platform/http/HttpClient.h"
#include "sdk/ads/AdSettings.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/HalcyraSettings.h"

namespace {

// sample: http-client
// Answers each GET with 200 and `body`. A real one sends the request on the platform's HTTP stack;
// either way the answer goes back only from Poll(), which the SDK calls on the main thread each frame.
class CannedHttpClient final : public platform::http::HttpClient {
public:
    explicit CannedHttpClient(std::string body) : body_(std::move(body)) {}

    void SetTimeout(std::chrono::milliseconds timeout) override { timeout_ = timeout; }
    std::chrono::milliseconds Timeout() const override { return timeout_; }
    void SetTrustedCaFile(std::string) override {}
    void Get(std::string url, platform::http::CancellationToken, Handler done) override {
        requests.push_back(std::move(url));
        pending_.push_back(std::move(done));
    }
    void Poll() override {
        for (Handler& done : std::exchange(pending_, {})) {
            platform::http::HttpResult answer;
            answer.statusCode = 200;
            answer.body = body_;
            done(std::move(answer));
        }
    }

    std::vector<std::string> requests;

private:
    std::string body_;
    std::chrono::milliseconds timeout_{100000};
    std::vector<Handler> pending_;
};
// end sample: http-client

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sample_fetch DATA_DIR ANSWER.json\n");
        return 2;
    }
    // sample: install-client
    auto http = std::make_shared<CannedHttpClient>(ReadFile(argv[2]));
    platform::http::InstallClient(http);  // before the SDK starts; main thread
    // end sample: install-client

    samples::SampleGame game;
    bool adsStarted = false;
    Brisko::AdsManager::OnInitialized.Add([&adsStarted] { adsStarted = true; });
    if (!game.Start({.dataDir = argv[1]}) || !game.StepUntil([&adsStarted] { return adsStarted; })) {
        std::printf("fetch: FAILED: the ads manager did not start\n");
        return 1;
    }
    if (http->requests.size() != 1) {
        std::printf("fetch: FAILED: %zu requests\n", http->requests.size());
        return 1;
    }
    const std::string& url = http->requests.front();
    std::printf("fetch: GET %s\n", url.substr(url.find("/appInfo/")).c_str());
    auto ads = Brisko::HalcyraSettings::AdSettings();
    std::printf("fetch: interstitial %s, rewarded %s, at most %d per session\n", ads->AOS_IS_AdUnitID.c_str(),
                ads->AOS_RV_AdUnitID.c_str(), ads->interstitialMaxPerSession);
    return ads->AOS_IS_AdUnitID == "a1b2c3d4e5f60718" ? 0 : 1;
}
