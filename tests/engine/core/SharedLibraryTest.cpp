#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SharedLibrary.h"

using namespace engine;

namespace {

// Two functions of the C maths library, taken the way every lazily loaded library's users take theirs.
struct MathsApi {
    double (*cos)(double) = nullptr;
    double (*pow)(double, double) = nullptr;
};

TEST(SharedLibraryTest, ARealLibraryFillsTheTableAndCallsGoThroughIt) {
    MathsApi api;
    SymbolBinder bind;
    bind.Library("libm.so.6").Bind(api.cos, "cos").Bind(api.pow, "pow");
    ASSERT_TRUE(bind.Ok()) << bind.Error();
    ASSERT_NE(api.cos, nullptr);
    ASSERT_NE(api.pow, nullptr);
    EXPECT_DOUBLE_EQ(api.cos(0.0), 1.0);
    EXPECT_DOUBLE_EQ(api.pow(2.0, 10.0), 1024.0);
}

TEST(SharedLibraryTest, FailuresNameTheLibraryAndTheSymbol) {
    struct Case {
        const char* what;
        const char* library;
        const char* symbol;
        std::vector<std::string> mentioned;
    };
    const Case cases[] = {
        {"missing library", "libtrailtown-absent.so.3", "cos", {"libtrailtown-absent.so.3"}},
        {"missing symbol",
         "libm.so.6",
         "trailtown_absent_function",
         {"libm.so.6", "trailtown_absent_function"}},
        {"empty name", "", "cos", {"without a name"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double (*slot)(double) = nullptr;
        SymbolBinder bind;
        bind.Library(c.library).Bind(slot, c.symbol);
        EXPECT_FALSE(bind.Ok());
        EXPECT_EQ(slot, nullptr);
        for (const std::string& text : c.mentioned)
            EXPECT_NE(bind.Error().find(text), std::string::npos) << bind.Error();
    }
}

// A table is complete or comes with the first fault: a later library or symbol must neither be looked up
// into a slot nor replace the error that says what went wrong first.
TEST(SharedLibraryTest, TheFirstFailureIsKeptAndLaterBindsAreSkipped) {
    MathsApi api;
    SymbolBinder bind;
    bind.Library("libm.so.6")
        .Bind(api.cos, "trailtown_first_missing")
        .Bind(api.pow, "pow")
        .Library("libtrailtown-absent.so.1")
        .Bind(api.cos, "cos");
    EXPECT_FALSE(bind.Ok());
    EXPECT_EQ(api.pow, nullptr);
    EXPECT_EQ(api.cos, nullptr);
    EXPECT_NE(bind.Error().find("trailtown_first_missing"), std::string::npos) << bind.Error();
    EXPECT_EQ(bind.Error().find("libtrailtown-absent"), std::string::npos) << bind.Error();
}

// The linked build fills the same tables from addresses: the library named for lookups by name is then
// never opened, so it cannot fail, while a failure before still leaves the rest of the table empty.
TEST(SharedLibraryTest, LinkedFunctionsFillTheTableWithoutOpeningTheLibrary) {
    MathsApi api;
    SymbolBinder bind;
    bind.Library("libtrailtown-absent.so.4").Bind(api.cos, &::cos).Bind(api.pow, &::pow);
    ASSERT_TRUE(bind.Ok()) << bind.Error();
    ASSERT_NE(api.cos, nullptr);
    EXPECT_DOUBLE_EQ(api.pow(2.0, 3.0), 8.0);

    MathsApi after;
    SymbolBinder failed;
    failed.Library("libm.so.6").Bind(after.cos, "trailtown_absent_function").Bind(after.pow, &::pow);
    EXPECT_FALSE(failed.Ok());
    EXPECT_EQ(after.pow, nullptr);
    EXPECT_NE(failed.Error().find("trailtown_absent_function"), std::string::npos) << failed.Error();
}

TEST(SharedLibraryTest, ASymbolWithNoLibraryGivenIsAnError) {
    double (*slot)(double) = nullptr;
    SymbolBinder bind;
    bind.Bind(slot, "cos");
    EXPECT_FALSE(bind.Ok());
    EXPECT_EQ(slot, nullptr);
    EXPECT_NE(bind.Error().find("cos"), std::string::npos) << bind.Error();
}

TEST(SharedLibraryTest, OpenReportsWhyAndFindNamesBoth) {
    std::string error;
    EXPECT_FALSE(SharedLibrary::Open("libtrailtown-absent.so.2", &error));
    EXPECT_NE(error.find("libtrailtown-absent.so.2"), std::string::npos) << error;

    auto libm = SharedLibrary::Open("libm.so.6", &error);
    ASSERT_TRUE(libm) << error;
    EXPECT_EQ(libm->Name(), "libm.so.6");
    EXPECT_NE(libm->Find("sqrt", &error), nullptr);
    EXPECT_EQ(libm->Find("trailtown_absent", &error), nullptr);
    EXPECT_EQ(error, "libm.so.6 has no function trailtown_absent");
}

}  // namespace
