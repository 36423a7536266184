// Every program the renderer compiles must be valid GLSL 3.30 core and GLSL ES 3.00 (phones, WebGL 2)
// as the prelude makes it, checked by the reference compiler: the desktop driver accepts things ES
// refuses (implicit int to float, missing precision), so drawing on the desktop proves nothing for ES.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/OverlayPass_internal.h"
#include "engine/render/SceneShader_internal.h"
#include "engine/render/ShaderPrelude_internal.h"

namespace engine::test {
namespace {

using render_internal::GlslDialect;
using render_internal::ShaderSource;

// One shader program paired with one GLSL dialect; a test run checks a single such pair.
struct Case {
    ShaderSource source;
    GlslDialect dialect;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.source.name << (c.dialect == GlslDialect::Es300 ? " as GLSL ES 3.00" : " as GLSL 3.30");
}

// Builds the full cross product: four scene variants (textured or not, faceted or not) plus
// PROGRAM_COUNT overlay programs, then the whole list once per dialect. A scene switch or overlay
// program added later must be reachable from these loops, or it goes unchecked.
std::vector<Case> AllPrograms() {
    std::vector<ShaderSource> sources;
    for (bool textured : {false, true})
        for (bool faceted : {false, true})
            sources.push_back(render_internal::SceneShaderSource(textured, faceted));
    for (int k = 0; k < render_internal::OverlayPass::PROGRAM_COUNT; ++k)
        sources.push_back(render_internal::OverlayPass::Source(k));
    std::vector<Case> cases;
    for (GlslDialect dialect : {GlslDialect::Desktop330, GlslDialect::Es300})
        for (const ShaderSource& s : sources)
            cases.push_back({s, dialect});
    return cases;
}

// gtest accepts letters, digits and underscores in a parameter name and requires names to be
// unique. Other characters of the program name are dropped, so two programs that differ in
// punctuation alone would collide.
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.dialect == GlslDialect::Es300 ? "Es300_" : "Desktop330_";
    for (char c : info.param.source.name)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

// The validator's output and exit status for the two stages linked as one program.
std::pair<int, std::string> Validate(const std::filesystem::path& vertex,
                                     const std::filesystem::path& fragment) {
    // The quotes keep a path with spaces in one piece, and 2>&1 folds stderr into the pipe so that
    // messages from either stream reach the failure text.
    const std::string cmd = std::string(TRAILTOWN_GLSLANG_VALIDATOR) + " -l '" + vertex.string() + "' '" +
                            fragment.string() + "' 2>&1";
    std::string output;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return {-1, "cannot run " + cmd};
    std::array<char, 512> chunk{};
    // Reads until end of file before pclose; a line longer than the chunk simply arrives in
    // several pieces.
    while (fgets(chunk.data(), chunk.size(), pipe))
        output += chunk.data();
    return {pclose(pipe), output};
}

class ShaderDialectTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test's name contains a slash, which would otherwise add a directory
        // level.
        for (char& c : test)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        // The process id and the test name keep tests that run in parallel out of each other's
        // files.
        dir_ =
            std::filesystem::path(testing::TempDir()) / ("shaders_" + std::to_string(getpid()) + "_" + test);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path Write(const char* file, const std::string& body) const {
        const std::filesystem::path path = dir_ / file;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the validator opens it. The prelude goes first because GLSL wants its version line ahead
        // of the code.
        std::ofstream(path) << render_internal::ShaderPrelude(GetParam().dialect) << body;
        return path;
    }

    std::filesystem::path dir_;
};

TEST_P(ShaderDialectTest, CompilesAndLinks) {
    const ShaderSource& s = GetParam().source;
    // The validator tells the stage from the extension, .vert or .frag.
    const auto [status, output] =
        Validate(Write("program.vert", s.vertex), Write("program.frag", s.fragment));
    EXPECT_EQ(status, 0) << s.name << ":\n" << output;
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ShaderDialectTest, testing::ValuesIn(AllPrograms()), CaseName);

}  // namespace
}  // namespace engine::test
