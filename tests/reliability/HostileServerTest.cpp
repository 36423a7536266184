// The app-settings fetch, through the real HTTP client, against a server that misbehaves in ways a
// well-behaved server program cannot: every case ends in the backup path with the packaged values,
// in bounded time and bounded memory.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/http/HttpClient.h"
#include "sdk/core/NetworkHelper.h"
#include "tests/reliability/support/RawHttpServer.h"
#include "tests/reliability/support/SettingsFetch.h"

namespace {

using namespace Brisko;
using platform::http::HttpClient;
using reliability_test::BACKUP;
using reliability_test::DOWNLOADED;
using reliability_test::Failed;
using reliability_test::Line;
using reliability_test::RawConnection;
using reliability_test::RawHttpServer;

constexpr std::size_t HUNDRED_MB = 100u << 20;
// A fetch may grow the peak resident size by this much at most; the 100 MB answers would need far more.
constexpr long MAX_PEAK_GROWTH_KB = 32 * 1024;

// Peak resident size since the last ResetPeakKb(), from the kernel's own high-water mark.
long PeakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Writing 5 sets the high-water mark back to the current resident size. Without it, a case would
// inherit the peak of the tests that ran earlier in the process. The temporary stream is flushed
// and closed at the end of the statement, so the reset is done on return.
void ResetPeakKb() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The final empty line ends the header block, so a body can be appended directly to the result.
// Head("200 OK", {"X: 1"}) gives the status line, X: 1 and a blank line, each closed by CR LF.
std::string Head(const std::string& status, const std::vector<std::string>& headers) {
    std::string head = "HTTP/1.1 " + status + "\r\n";
    for (const std::string& h : headers)
        head += h + "\r\n";
    return head + "\r\n";
}

// The length is taken from the body itself, so these answers are sound HTTP and only their content
// can be refused.
std::string Json(const std::string& body) {
    return Head("200 OK", {"Content-Type: application/json", "Content-Length: " + std::to_string(body.size()),
                           "Connection: close"}) +
           body;
}

// Sends a body of `total` bytes in large blocks until the client stops taking it.
void Flood(RawConnection& c, std::size_t total, bool chunked) {
    // The same block is sent over and over, so the sending side needs 64 KiB whatever the total,
    // and the peak measured by the test isn't inflated by the flood's source.
    const std::string block(64 * 1024, ' ');
    // Whole blocks are sent, so a total that isn't a multiple of 64 KiB is rounded up. HUNDRED_MB
    // takes exactly 1600 rounds.
    for (std::size_t sent = 0; sent < total; sent += block.size()) {
        if (chunked) {
            char size[32];
            // A chunk starts with its size in hexadecimal: 65536 bytes are announced as 10000. No
            // closing zero-size chunk follows the last block, so a chunked flood never reaches a
            // proper end.
            std::snprintf(size, sizeof size, "%zx\r\n", block.size());
            if (!c.Send(size) || !c.Send(block) || !c.Send("\r\n")) return;
        } else if (!c.Send(block)) {
            return;
        }
    }
}

// Nested(3) gives [[[]]]: valid JSON with nothing in it but depth.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

std::string TooLarge() {
    return "the answer is larger than " + std::to_string(HttpClient::MAX_BODY_BYTES) + " bytes";
}

// One misbehaviour: the script plays the server's side of a connection, and expected holds the log
// lines that the fetch must leave behind.
struct HostileCase {
    const char* name;
    RawHttpServer::Script script;
    std::vector<Line> expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter by name in
// its messages.
void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

using HostileServer = reliability_test::SettingsFetch;

class HostileAnswers : public HostileServer,
                       public ::testing::WithParamInterface<std::tuple<HostileCase, engine::ThreadingMode>> {
protected:
    engine::ThreadingMode Threading() const override { return std::get<1>(GetParam()); }
    const HostileCase& Case() const { return std::get<0>(GetParam()); }
};

// The server must be listening before its address is used, and the peak is reset after it has
// started so that its set-up isn't charged to the fetch. Growth is the peak reached since then
// minus the size just after the reset. The server is stopped before its byte count is read.
TEST_P(HostileAnswers, EndInTheBackupPathInBoundedTimeAndMemory) {
    RawHttpServer server(Case().script);
    ASSERT_NE(server.Port(), 0);
    ResetPeakKb();
    long before = PeakKb();
    std::chrono::milliseconds took = Fetch(server.BaseUrl());
    long growth = PeakKb() - before;
    server.Stop();

    EXPECT_EQ(completions_, 1);
    EXPECT_TRUE(onMainThread_);
    ExpectPackaged();
    ExpectLines(Case().expected);
    EXPECT_LT(growth, MAX_PEAK_GROWTH_KB) << "peak resident size grew by " << growth << " kB";
    // A flood is cut off: the server hands over what the cap and the sockets' buffers hold, no more.
    EXPECT_LT(server.BytesSent(), HttpClient::MAX_BODY_BYTES + (16u << 20));
    // The client's time-out bounds every case, with room for a loaded machine.
    EXPECT_LT(took.count(), 10 * TIMEOUT_MS + 5000);
}

// Combine pairs every case with every threading mode, so each script runs once per mode.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileAnswers,
    ::testing::Combine(::testing::Values(
        HostileCase{"SlowDripOfTheBody",
                    [](RawConnection& c) {
                        c.ReadRequestHead();
                        c.Send(Head("200 OK", {"Content-Type: application/json", "Content-Length: 1000"}));
                        // Bytes keep trickling in, so the connection is never simply dead. The
                        // request has to end by its time limit although the server is still
                        // sending.
                        c.Drip(std::string(1000, ' '), 20);
                    },
                    {Failed("the request timed out after 400 ms"), BACKUP}},
        HostileCase{"SlowDripOfTheHeaders",
                    [](RawConnection& c) {
                        c.ReadRequestHead();
                        c.Drip(Head("200 OK",
                                    {"Content-Type: application/json", "X-Pad: " + std::string(500, 'a')}),
                               20);
                    },
                    {Failed("the request timed out after 400 ms"), BACKUP}},
        HostileCase{"HundredMegabytesAnnounced",
                    [](RawConnection& c) {
                        c.ReadRequestHead();
                        // Here the excess can be seen from the Content-Length header, before the
                        // body has arrived.
                        c.Send(Head("200 OK", {"Content-Type: application/json",
                                               "Content-Length: " + std::to_string(HUNDRED_MB)}));
                        Flood(c, HUNDRED_MB, false);
                    },
                    {Failed(TooLarge()), BACKUP}},
        HostileCase{"HundredMegabytesUntilClose",
                    [](RawConnection& c) {
                        c.ReadRequestHead();
                        // With no Content-Length the body lasts until the connection closes, so
                        // the client can learn that it is too large only by counting what it
                        // receives.
                        c.Send(Head("200 OK", {"Content-Type: application/json", "Connection: close"}));
                        Flood(c, HUNDRED_MB, false);
                    },
                    {Failed(TooLarge()), BACKUP}},
        HostileCase{
            "HundredMegabytesChunked",
            [](RawConnection& c) {
                c.ReadRequestHead();
                // Chunked framing announces no total either; the cap has to hold for the sum of
                // the chunks.
                c.Send(Head("200 OK", {"Content-Type: application/json", "Transfer-Encoding: chunked"}));
                Flood(c, HUNDRED_MB, true);
            },
            {Failed(TooLarge()), BACKUP}},
        HostileCase{
            "OneByteOverTheCap",
            [](RawConnection& c) {
                c.ReadRequestHead();
                std::string body = "{\"data\": {}}";
                // Spaces after a JSON value are legal, so the padded body would still parse. Its
                // size, one byte past the cap, is the only ground for refusing it.
                body.resize(HttpClient::MAX_BODY_BYTES + 1, ' ');
                c.Send(Head("200 OK", {"Content-Type: application/json", "Connection: close"}) + body);
            },
            {Failed(TooLarge()), BACKUP}},
        HostileCase{"InvalidUtf8",
                    [](RawConnection& c) {
                        c.ReadRequestHead();
                        // The bytes ff and fe never occur in UTF-8, and c3 must be followed by a
                        // continuation byte, which 28 is not. The transfer itself succeeds, hence
                        // DOWNLOADED comes before the failure.
                        c.Send(Json("{\"data\": {\"maxISAdUI\": \"\xff\xfe\xc3\x28\"}}"));
                    },
                    {DOWNLOADED, Failed("the answer is not valid JSON (*"), BACKUP}},
        HostileCase{"DeeplyNestedMember",
                    [](RawConnection& c) {
                        c.ReadRequestHead();
                        // The brackets are balanced, so depth is the only thing wrong with this
                        // answer.
                        c.Send(Json("{\"data\": {\"maxISAdUI\": " + Nested(100000) + "}}"));
                    },
                    {DOWNLOADED, Failed("the answer is nested more than 64 levels deep"), BACKUP}},
        HostileCase{"DeeplyNestedUnclosed",
                    [](RawConnection& c) {
                        c.ReadRequestHead();
                        // The prefix is 9 bytes long, so the body ends 7 bytes below the cap and
                        // passes the size check. The brackets never close, yet the expected
                        // message is the one about depth: the limit must strike before the end of
                        // the input is reached.
                        c.Send(Json("{\"data\": " + std::string(HttpClient::MAX_BODY_BYTES - 16, '[')));
                    },
                    {DOWNLOADED, Failed("the answer is nested more than 64 levels deep"), BACKUP}},
        HostileCase{"HtmlLoginPageInsteadOfJson",
                    [](RawConnection& c) {
                        c.ReadRequestHead();
                        std::string page =
                            "<html><body><form action=\"/login\">Sign in to the Wi-Fi</form></body></html>";
                        // The status is 200 and the length is right, so the transfer counts as a
                        // success and the page fails only when it is parsed.
                        c.Send(Head("200 OK", {"Content-Type: text/html; charset=utf-8",
                                               "Content-Length: " + std::to_string(page.size())}) +
                               page);
                    },
                    {DOWNLOADED, Failed("the answer is not valid JSON (*"), BACKUP}},
        HostileCase{"RedirectToALocalFile",
                    [](RawConnection& c) {
                        c.ReadRequestHead();
                        c.Send(Head("302 Found", {"Location: file:///etc/passwd", "Content-Length: 0"}));
                    },
                    {Failed("Unsupported protocol"), BACKUP}},
        HostileCase{"ResetMidBody",
                    [](RawConnection& c) {
                        c.ReadRequestHead();
                        c.Send(Head("200 OK", {"Content-Type: application/json", "Content-Length: 2000"}) +
                               "{\"data\": {\"maxISAdUI\": \"" + std::string(400, 'x'));
                        // Leaves the client time to take in the headers and the partial body. A
                        // reset sent at once could overtake them and discard data not yet read.
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                        c.Reset();
                    },
                    {Failed("Failure when receiving data from the peer"), BACKUP}},
        HostileCase{"ClosedMidBody",
                    [](RawConnection& c) {
                        c.ReadRequestHead();
                        // Promises 2000 bytes and delivers 424, then the script returns. Unlike
                        // the reset above, this expects the error for a short transfer.
                        c.Send(Head("200 OK", {"Content-Type: application/json", "Content-Length: 2000"}) +
                               "{\"data\": {\"maxISAdUI\": \"" + std::string(400, 'x'));
                    },
                    {Failed("Transferred a partial file"), BACKUP}},
        HostileCase{"ClosedWithoutAnswer",
                    [](RawConnection& c) { c.ReadRequestHead(); },
                    {Failed("Server returned nothing (no headers, no data)"), BACKUP}},
        HostileCase{"NotHttp",
                    [](RawConnection& c) {
                        c.ReadRequestHead();
                        c.Send("SSH-2.0-OpenSSH_9.2\r\n\r\n");
                    },
                    {Failed("Unsupported protocol"), BACKUP}},
        HostileCase{"BrokenChunks",
                    [](RawConnection& c) {
                        c.ReadRequestHead();
                        // A chunk size must be hexadecimal and zz is not, so the framing breaks at
                        // the first chunk.
                        c.Send(
                            Head("200 OK", {"Content-Type: application/json", "Transfer-Encoding: chunked"}) +
                            "zz\r\n{}\r\n0\r\n\r\n");
                    },
                    {Failed("Failure when receiving data from the peer"), BACKUP}},
        HostileCase{"EndlessHeaders",
                    [](RawConnection& c) {
                        c.ReadRequestHead();
                        c.Send("HTTP/1.1 200 OK\r\n");
                        std::string header = "X-Pad: " + std::string(1000, 'a') + "\r\n";
                        // Every header is complete but the blank line never comes. The loop ends
                        // only when Send fails, so it relies on the client hanging up.
                        while (c.Send(header)) {
                        }
                    },
                    {Failed("Failure when receiving data from the peer"), BACKUP}},
        HostileCase{"OneHugeHeader",
                    [](RawConnection& c) {
                        c.ReadRequestHead();
                        c.Send("HTTP/1.1 200 OK\r\nX-Pad: ");
                        // The flood's spaces continue the X-Pad value, and no line end is sent:
                        // one header line grows until the client gives up.
                        Flood(c, HUNDRED_MB, false);
                    },
                    {Failed("Out of memory"), BACKUP}}),
                       reliability_test::BothModes()),
    reliability_test::CaseAndMode<HostileCase>);

// The cap is a limit, not a guess: an answer of exactly that size is still read and used.
TEST_F(HostileServer, AnAnswerOfExactlyTheCapIsUsed) {
    RawHttpServer server([](RawConnection& c) {
        c.ReadRequestHead();
        std::string body = "{\"data\": {\"maxISAdUI\": \"srv-is\"}}";
        // Padding with spaces keeps the JSON valid, as in OneByteOverTheCap, but stops exactly at
        // the cap.
        body.resize(HttpClient::MAX_BODY_BYTES, ' ');
        c.Send(Head("200 OK",
                    {"Content-Type: application/json", "Content-Length: " + std::to_string(body.size())}) +
               body);
    });
    Fetch(server.BaseUrl());
    EXPECT_EQ(ads().AOS_IS_AdUnitID, "srv-is");
    EXPECT_EQ(ads().AOS_BN_AdUnitID, "");
    ExpectLines({DOWNLOADED});
}

// The client gives up after its redirect limit: a loop costs a bounded number of requests.
TEST_F(HostileServer, ARedirectLoopStopsAtTheRedirectLimit) {
    RawHttpServer server([](RawConnection& c) {
        std::string head = c.ReadRequestHead();
        // Cuts the path out of the request line by skipping the four characters of "GET " and
        // reading up to the next space. For "GET /a HTTP/1.1" that space is at 6, so two
        // characters are taken: /a. Sending it back as the Location makes the client ask for the
        // same address again.
        std::string target = head.substr(4, head.find(' ', 4) - 4);
        // Closing after each answer gives every hop a connection of its own, so Connections() can
        // stand for the number of requests.
        c.Send(Head("302 Found", {"Location: " + target, "Content-Length: 0", "Connection: close"}));
    });
    Fetch(server.BaseUrl());
    server.Stop();
    // More than one connection shows that redirects were followed at all; 51 allows the first
    // request and 50 redirects.
    EXPECT_GT(server.Connections(), 1);
    EXPECT_LE(server.Connections(), 51);
    ExpectLines({Failed("Number of redirects hit maximum amount"), BACKUP});
}

// The decoder's depth limit counts every level, the outermost object included.
TEST(AnswerDepth, SixtyFourLevelsAreReadSixtyFiveAreRefused) {
    struct Case {
        int levels;
        bool accepted;
    };
    // Calls the decoder directly, without a server, on both sides of the limit. For 64 levels the
    // body holds Nested(63) inside the outer object; for 65 it holds Nested(64). The data member
    // is only two levels deep, so it never decides the outcome.
    for (Case c : {Case{64, true}, Case{65, false}}) {
        // The object holding "data" is one level, each bracket of "extra" another.
        std::string body = "{\"data\": {\"maxISAdUI\": \"srv-is\"}, \"extra\": " + Nested(c.levels - 1) + "}";
        AppSettingsData answer;
        std::string error;
        EXPECT_EQ(NetworkHelper::DeserializeJsonContent(body, answer, error), c.accepted)
            << c.levels << " " << error;
        if (c.accepted) {
            // Stops the test here if data is missing, since the next line dereferences it.
            ASSERT_TRUE(answer.data);
            EXPECT_EQ(answer.data->maxISAdUI, "srv-is");
        } else {
            EXPECT_EQ(error, "the answer is nested more than 64 levels deep");
        }
    }
}

}  // namespace
