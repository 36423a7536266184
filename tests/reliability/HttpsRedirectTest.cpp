// The app-settings fetch over TLS, through the real HTTP client, against a local server with a
// certificate made for the run and trusted by this test alone: a redirect may not take a request that
// started on https to plain http, where anyone on the path could answer it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/http/curl/CurlHttpClient.h"
#include "sdk/core/NetworkHelper.h"
#include "tests/reliability/support/RawHttpServer.h"
#include "tests/reliability/support/SelfSignedCertificate.h"
#include "tests/reliability/support/SettingsFetch.h"

namespace {

using namespace Brisko;
using platform::http::CurlHttpClient;
using reliability_test::BACKUP;
using reliability_test::CertificateFiles;
using reliability_test::DOWNLOADED;
using reliability_test::Failed;
using reliability_test::Line;
using reliability_test::RawConnection;
using reliability_test::RawHttpServer;

const std::string ANSWER = "{\"data\": {\"maxISAdUI\": \"srv-is\"}}";
const std::string MOVED = "/moved";

std::string JsonAnswer() {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(ANSWER.size()) + "\r\nConnection: close\r\n\r\n" + ANSWER;
}

// Answers every GET on 127.0.0.1 over TLS, from its own thread, with what `answer` makes of the path.
class TlsServer {
public:
    using Answer = std::function<void(const httplib::Request&, httplib::Response&)>;

    TlsServer(const CertificateFiles& certificate, Answer answer)
        : server_(certificate.certificate.c_str(), certificate.key.c_str()) {
        if (!server_.is_valid()) return;
        server_.Get(".*",
                    [this, answer = std::move(answer)](const httplib::Request& req, httplib::Response& res) {
                        ++requests_;
                        answer(req, res);
                    });
        // One request a connection: a kept-alive one would hold stop() up for the keep-alive time.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() does nothing until the loop runs.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server_.is_running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TlsServer() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    int Port() const { return server_.is_running() ? port_ : 0; }
    std::string Url(const std::string& scheme) const {
        return scheme + "://127.0.0.1:" + std::to_string(port_);
    }
    int Requests() const { return requests_.load(); }

private:
    httplib::SSLServer server_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::thread thread_;
};

enum class Redirect { None, ToHttp, ToHttps };

struct TlsCase {
    const char* name;
    bool trustedServer;  // the server shows the certificate the client trusts, or another one
    Redirect redirect;   // the first answer; the address moved to answers with ANSWER
    std::vector<Line> expected;
    bool answerUsed;
};

void PrintTo(const TlsCase& c, std::ostream* out) {
    *out << c.name;
}

// Two certificates made for the run, in a folder of their own: the client trusts the first only.
struct Certificates {
    static void Make() {
        std::random_device random;
        dir = std::filesystem::temp_directory_path() / ("trailtown-tls-" + std::to_string(random()));
        std::filesystem::create_directories(dir);
        error.clear();
        trusted = reliability_test::MakeSelfSignedCertificate(dir, "trusted", &error);
        if (error.empty()) stranger = reliability_test::MakeSelfSignedCertificate(dir, "stranger", &error);
    }
    static void Remove() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    static inline std::filesystem::path dir;
    static inline std::string error;
    static inline CertificateFiles trusted;
    static inline CertificateFiles stranger;
};

class HttpsSettingsFetch : public reliability_test::SettingsFetch,
                           public ::testing::WithParamInterface<std::tuple<TlsCase, engine::ThreadingMode>> {
protected:
    engine::ThreadingMode Threading() const override { return std::get<1>(GetParam()); }
    static void SetUpTestSuite() { Certificates::Make(); }
    static void TearDownTestSuite() { Certificates::Remove(); }
    void SetUp() override {
        SettingsFetch::SetUp();
        ASSERT_EQ(Certificates::error, "");
        NetworkHelper::SetTrustedCaFile(Certificates::trusted.certificate);
    }
    void TearDown() override {
        NetworkHelper::SetTrustedCaFile("");
        SettingsFetch::TearDown();
    }
};

class HttpsClient : public ::testing::TestWithParam<engine::ThreadingMode> {
protected:
    static void SetUpTestSuite() { Certificates::Make(); }
    static void TearDownTestSuite() { Certificates::Remove(); }
    void SetUp() override { ASSERT_EQ(Certificates::error, ""); }
};

TEST_P(HttpsSettingsFetch, StaysOnHttpsAndTrustsOnlyItsCertificate) {
    const TlsCase& c = std::get<0>(GetParam());
    // Where a refused redirect would have led: an answer that must never be used.
    RawHttpServer plain([](RawConnection& connection) {
        connection.ReadRequestHead();
        connection.Send(JsonAnswer());
    });
    ASSERT_NE(plain.Port(), 0);
    TlsServer server(c.trustedServer ? Certificates::trusted : Certificates::stranger,
                     [&c, &plain](const httplib::Request& req, httplib::Response& res) {
                         if (c.redirect == Redirect::None || req.path.rfind(MOVED, 0) == 0)
                             return res.set_content(ANSWER, "application/json");
                         std::string to = c.redirect == Redirect::ToHttp
                                              ? plain.BaseUrl()
                                              : "https://" + req.get_header_value("Host");
                         res.set_redirect(to + MOVED + req.path, 302);
                     });
    ASSERT_NE(server.Port(), 0) << "the TLS server did not start";

    Fetch(server.Url("https"));
    plain.Stop();

    EXPECT_EQ(completions_, 1);
    ExpectLines(c.expected);
    if (c.answerUsed) {
        EXPECT_EQ(ads().AOS_IS_AdUnitID, "srv-is");
        EXPECT_EQ(server.Requests(), c.redirect == Redirect::ToHttps ? 2 : 1);
    } else {
        ExpectPackaged();
    }
    EXPECT_EQ(plain.Connections(), 0) << "the request went out in plain text";
}

const char* const REFUSED = "a redirect away from https was refused";

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpsSettingsFetch,
    ::testing::Combine(
        ::testing::Values(
            TlsCase{"RedirectToHttpIsRefused", true, Redirect::ToHttp, {Failed(REFUSED), BACKUP}, false},
            TlsCase{"RedirectToHttpsIsFollowed", true, Redirect::ToHttps, {DOWNLOADED}, true},
            TlsCase{"TrustedCertificateNoRedirect", true, Redirect::None, {DOWNLOADED}, true},
            // The trust comes from the test's file, not from checks being off.
            TlsCase{"UntrustedCertificateIsRefused",
                    false,
                    Redirect::None,
                    {Failed("SSL peer certificate or SSH remote key was not OK"), BACKUP},
                    false}),
        reliability_test::BothModes()),
    reliability_test::CaseAndMode<TlsCase>);

// The SDK writes its addresses in lower case; curl takes a scheme in any case, and so must the client.
TEST_P(HttpsClient, AnUpperCaseHttpsSchemeIsStillKeptOnHttps) {
    RawHttpServer plain([](RawConnection& connection) {
        connection.ReadRequestHead();
        connection.Send(JsonAnswer());
    });
    TlsServer server(Certificates::trusted, [&plain](const httplib::Request& req, httplib::Response& res) {
        res.set_redirect(plain.BaseUrl() + req.path, 302);
    });
    ASSERT_NE(server.Port(), 0) << "the TLS server did not start";

    CurlHttpClient client(CurlHttpClient::CURL_LIBRARY, GetParam());
    client.SetTimeout(std::chrono::milliseconds(reliability_test::SettingsFetch::TIMEOUT_MS));
    client.SetTrustedCaFile(Certificates::trusted.certificate);
    std::optional<HttpResult> result;
    client.Get(server.Url("HTTPS") + "/", {}, [&result](HttpResult r) { result = std::move(r); });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!result && std::chrono::steady_clock::now() < giveUp) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    plain.Stop();
    ASSERT_TRUE(result) << "the request never ended";

    EXPECT_EQ(result->error, HttpError::Transport);
    EXPECT_EQ(result->errorMessage, REFUSED);
    EXPECT_EQ(plain.Connections(), 0) << "the request went out in plain text";
}

INSTANTIATE_TEST_SUITE_P(Modes, HttpsClient, reliability_test::BothModes(),
                         [](const auto& info) { return std::string(engine::ThreadingModeName(info.param)); });

}  // namespace
