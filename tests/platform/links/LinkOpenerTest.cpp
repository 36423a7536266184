// Opening links: only https: and market: links get through, the rest are refused with a line; until
// an opener is installed they are kept in memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/links/LinkOpener.h"

namespace {

using platform::links::MemoryLinkOpener;
using platform::links::OpenLink;
using platform::links::RefusalReason;

// Runs a table of links through OpenLink and checks both ends of the decision: what the installed
// opener receives and what goes to the log. Each row says whether its link should open and, if
// not, which words the refusal must hold. The Links fixture installs a fresh MemoryLinkOpener for
// each row and takes it away again, because the installed opener is shared by the whole process.
// The last test installs none and looks at the fallback.
struct LinkCase {
    const char* name;
    std::string link;
    bool opened;
    const char* reason;  // part of the refusal
};

// A row that opens leaves its reason empty, as the test returns before reading it. TooLong is 20 +
// 3000 = 3020 characters, all of them otherwise acceptable, so that length is its only fault.
const LinkCase LINKS[] = {
    {"PlayStore", "https://play.google.com/store/apps/details?id=com.brisko.blockbay", true, ""},
    {"Market", "market://details?id=com.brisko.fruitlanes", true, ""},
    {"SchemeInCapitals", "HTTPS://example.com/app", true, ""},
    {"Javascript", "javascript:alert(document.cookie)", false, "not a javascript: link"},
    {"File", "file:///etc/passwd", false, "not a file: link"},
    {"PlainHttp", "http://example.com/app", false, "not a http: link"},
    {"Data", "data:text/html,<script>x</script>", false, "not a data: link"},
    {"NoScheme", "play.google.com/store", false, "a link without a scheme"},
    {"OptionLike", "--help", false, "a link without a scheme"},
    {"Empty", "", false, "empty"},
    {"NothingAfterTheScheme", "https://", false, "nothing after"},
    {"Space", "https://example.com/a b", false, "spaces"},
    {"NewLine", "https://example.com/\nfile:///etc/passwd", false, "control"},
    {"NonAscii", "https://ex\xC3\xA4mple.com/", false, "non-ASCII"},
    {"TooLong", "https://example.com/" + std::string(3000, 'a'), false, "longer than"},
};

class Links : public ::testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override { platform::links::InstallOpener(recorder_); }
    // Without this the next test in the process would still send its links to this recorder.
    void TearDown() override { platform::links::InstallOpener(nullptr); }

    std::shared_ptr<MemoryLinkOpener> recorder_ = std::make_shared<MemoryLinkOpener>();
    engine::Log::Capture log_;
};

TEST_P(Links, OnlyHttpsAndMarketLinksReachTheOpener) {
    const LinkCase& c = GetParam();
    EXPECT_EQ(OpenLink(c.link), c.opened);
    if (c.opened) {
        // Comparing with the row's own text also shows that the link is passed on unchanged: the
        // capitals of HTTPS stay.
        EXPECT_EQ(recorder_->Links(), std::vector<std::string>{c.link});
        EXPECT_TRUE(log_.Contains("Opening link " + c.link));
        EXPECT_FALSE(RefusalReason(c.link));
        return;
    }
    EXPECT_TRUE(recorder_->Links().empty());
    // An assertion, since the next line takes element 0 and must not run on an empty list.
    ASSERT_EQ(log_.Messages(engine::LogType::Warning).size(), 1u);
    const std::string line = log_.Messages(engine::LogType::Warning)[0];
    // rfind with position 0 can match only at the start, so this is a test for the prefix.
    EXPECT_EQ(line.rfind("Link not opened: ", 0), 0u) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << "the refused link is never echoed: " << line;
}

INSTANTIATE_TEST_SUITE_P(Policy, Links, ::testing::ValuesIn(LINKS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinksDefault, WithoutAnOpenerLinksAreOnlyRecorded) {
    platform::links::InstallOpener(nullptr);
    // The cast gives null when the installed opener is of another type, which the next line turns
    // into a failure.
    auto opener = std::dynamic_pointer_cast<MemoryLinkOpener>(platform::links::InstalledOpener());
    ASSERT_TRUE(opener) << "tests and headless runs never start a program";
    EXPECT_TRUE(OpenLink("https://example.com/x"));
    EXPECT_EQ(opener->Links(), std::vector<std::string>{"https://example.com/x"});
}

}  // namespace
