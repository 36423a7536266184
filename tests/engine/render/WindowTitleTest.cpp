// The window's caption: the device's own option when given, else the program's identity; the engine
// adds none of its own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Application.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

// One caption case: what the caller asks for, what the program calls itself, and what the window
// must show.
struct TitleCase {
    const char* name;
    std::optional<std::string> option;  // none: the device's default
    std::string identity;
    std::string shown;
};
void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << c.name;
}

// The identity is shared by the whole process, so it is saved and put back around each case;
// otherwise a later test would see this one's title.
class WindowTitle : public ::testing::TestWithParam<TitleCase> {
protected:
    void SetUp() override { saved_ = Application::Identity(); }
    void TearDown() override { Application::SetIdentity(saved_); }

private:
    AppIdentity saved_;
};

TEST_P(WindowTitle, ComesFromTheOptionElseTheIdentity) {
    const TitleCase& c = GetParam();
    AppIdentity identity;
    identity.windowTitle = c.identity;
    // Must come before the options and the device are built, so that whichever of them looks up
    // the identity finds this one.
    Application::SetIdentity(identity);
    UseOffscreenVideo();
    DeviceOptions options;
    // With no option the field is left untouched. Assigning an empty string instead would test a
    // different request.
    if (c.option) options.title = *c.option;
    options.width = 90;
    options.height = 160;
    options.hidden = true;
    GraphicsDevice device(options);
    ASSERT_NE(device.NativeWindow(), nullptr) << "no window on the offscreen driver";
    // The expected side is a std::string, so the text is compared and not the pointers. An empty
    // identity must give an empty caption.
    EXPECT_EQ(SDL_GetWindowTitle(static_cast<SDL_Window*>(device.NativeWindow())), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowTitle,
    ::testing::Values(TitleCase{"TheIdentitysWhenNoneIsAskedFor", std::nullopt, "Some Game", "Some Game"},
                      TitleCase{"TheOptionWinsOverTheIdentity", "Tool", "Some Game", "Tool"},
                      TitleCase{"NoneOfTheEnginesOwn", std::nullopt, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
