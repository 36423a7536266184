// Every reader of an outside file against its size ceiling: a file of exactly the ceiling is used, one
// byte more is refused with the file and the ceiling named, and an endless device is refused without
// hanging or growing the process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneIO.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/input/InputRecording.h"
#include "engine/render/Image.h"
#include "platform/android/xmlfile/SharedPreferences.h"
#include "platform/mediation/standin/AdNetworkSimulatorConfig.h"
#include "sdk/core/HalcyraSettingsLoader.h"
#include "sdk/crosspromo/CPVideoList.h"
#include "tests/TestName.h"
#include "tools/settings-server/AppCatalog.h"

namespace {

namespace fs = std::filesystem;

// Puts many file readers through the same size checks by way of one table. Each row of Readers()
// gives a ceiling, a place under the content root, a function that makes a usable file of a wanted
// size, and a call that reads it and reduces the result to an Outcome. FileCapsTest sets up a
// temporary content root, puts a file or a link to a device there and judges the Outcome. The
// content root and some libraries are shared by the process, so they are restored or cleared. A
// separate test covers the limit on pixels, which a small file can exceed.
struct Outcome {
    bool ok = false;
    std::string error;  // what the reader returned or logged
};

// deviceRefusal is the only member a row may leave out; without it the refusal is expected to name
// the ceiling.
struct Reader {
    const char* name;
    std::size_t cap;
    // Where the file goes under the content root the test sets up (readers that take a name look there).
    const char* relativePath;
    // A usable file of exactly `size` bytes.
    std::function<std::string(std::size_t size)> file;
    std::function<Outcome(const fs::path& root, const fs::path& file)> read;
    // What the refusal of /dev/zero says besides the file's name, when it is refused before reading.
    const char* deviceRefusal = nullptr;
};

// GoogleTest finds this by argument lookup and prints the row's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const Reader& reader, std::ostream* os) {
    *os << reader.name;
}

std::string Padded(std::string text, std::size_t size, char pad) {
    // Text already as long as size comes back unchanged, never cut. Png(0) relies on that to get
    // the bare picture.
    if (text.size() < size) text.append(size - text.size(), pad);
    return text;
}

// The padding has to mean nothing to the format: blanks after JSON, line breaks after XML or a
// recording. Otherwise a file of the full size would fail for its content and not its length.
std::function<std::string(std::size_t)> Text(std::string text, char pad = ' ') {
    return [text, pad](std::size_t size) { return Padded(text, size, pad); };
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

// Readers that only log: fine when nothing was logged as an error.
Outcome FromLog(bool ok, const engine::Log::Capture& log) {
    // One message to a line, which LinesNaming later takes apart again.
    std::string errors = Joined(log.Messages(engine::LogType::Error));
    return {ok && errors.empty(), errors};
}

// A mono 16-bit WAV of exactly `size` bytes (an even size).
std::string Wav(std::size_t size) {
    // 44 is the header written below: 12 bytes of RIFF and WAVE, 24 for the format chunk and 8 for
    // the head of the data chunk.
    const std::uint32_t data = static_cast<std::uint32_t>(size - 44);
    std::string w;
    auto u32 = [&](std::uint32_t v) {
        // Lowest byte first, as WAV stores its numbers.
        for (int i = 0; i < 4; ++i)
            w += static_cast<char>(v >> (8 * i));
    };
    auto u16 = [&](std::uint16_t v) {
        w += static_cast<char>(v);
        w += static_cast<char>(v >> 8);
    };
    w += "RIFF";
    // The RIFF length leaves out its own 8-byte head: data + 36 is size - 8.
    u32(data + 36);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    // 22050 samples a second at 2 bytes each give the 44100 bytes a second of the next field.
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    w += "data";
    u32(data);
    w.append(data, '\0');
    return w;
}

// A 2x2 PNG followed by zero bytes, which the decoder does not read past its end chunk.
std::string Png(std::size_t size) {
    // Made once through a temporary file and kept; later calls only pad the stored bytes.
    static const std::string png = [] {
        const fs::path tmp =
            fs::temp_directory_path() / ("trailtown-caps-" + std::to_string(::getpid()) + ".png");
        engine::WritePng(tmp.string(), engine::Image(2, 2, 4, 200));
        std::ifstream in(tmp, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fs::remove(tmp);
        return bytes;
    }();
    return Padded(png, size, '\0');
}

std::vector<Reader> Readers() {
    return {
        {"Scene", engine::MAX_SCENE_FILE_BYTES, "scenes/Capped.json", Text(R"({"objects": []})"),
         [](const fs::path&, const fs::path&) {
             // The reader takes a name, not a path, and finds the file under the content root that
             // SetUp installed.
             engine::World world;
             Outcome o;
             o.ok = world.LoadSceneNow("Capped", &o.error);
             return o;
         }},
        {"BoardTemplate", engine::TemplateLibrary::MAX_FILE_BYTES, "templates/boards/Capped.json",
         Text(R"({"name": "Board"})"),
         [](const fs::path&, const fs::path&) {
             engine::TemplateLibrary templates;
             Outcome o;
             o.ok = templates.Get("boards/Capped", &o.error) != nullptr;
             return o;
         }},
        {"Material", engine::MaterialLibrary::MAX_FILE_BYTES, "materials/Capped.json",
         Text(R"({"color": "#FFFFFF"})"),
         [](const fs::path&, const fs::path&) {
             engine::Log::Capture log;
             // Cleared before, so that a material kept from an earlier test can't stand in for
             // reading the file, and again afterwards, so that this one doesn't stay behind.
             engine::MaterialLibrary::Clear();
             engine::MaterialLibrary::Get("Capped");
             engine::MaterialLibrary::Clear();
             // What Get returned isn't looked at; the errors in the log alone decide.
             return FromLog(true, log);
         }},
        {"VideoList", Brisko::CPVideoList::MAX_FILE_BYTES, "resources/Capped.json", Text(R"({"list": []})"),
         [](const fs::path&, const fs::path&) {
             engine::Log::Capture log;
             Brisko::CPVideoList::ClearResources();
             // Unlike the material, a list that loads must also come back non-null, so both the
             // result and the log count.
             const bool ok = Brisko::CPVideoList::LoadResource("Capped") != nullptr;
             Brisko::CPVideoList::ClearResources();
             return FromLog(ok, log);
         }},
        {"Replay", engine::InputRecording::MAX_FILE_BYTES, "capped.input",
         Text(std::string(engine::InputRecording::HEADER) + "\n0.016 1 2 h\n", '\n'),
         [](const fs::path&, const fs::path& file) {
             Outcome o;
             o.ok = engine::InputRecording::Load(file.string(), &o.error).has_value();
             return o;
         }},
        {"AdConfig", platform::mediation::MAX_AD_NETWORK_SIMULATOR_CONFIG_BYTES, "ads.json",
         Text(R"({"seed": 3})"),
         [](const fs::path&, const fs::path& file) {
             auto r = platform::mediation::AdNetworkSimulatorConfigForFlag(file.string());
             return Outcome{r.config.has_value(), r.error};
         }},
        {"SettingsAsset", Brisko::MAX_SETTINGS_ASSET_BYTES, "resources/HalcyraSettings.json",
         Text(R"({"logLevel": 3})"),
         [](const fs::path&, const fs::path& file) {
             auto r = Brisko::LoadHalcyraSettings(file);
             return Outcome{r.settings != nullptr, r.error};
         }},
        {"ConsentXml", platform::android::SharedPreferences::MAX_FILE_BYTES, "shared_prefs/prefs.xml",
         Text(R"(<map><int name="IABTCF_gdprApplies" value="1"/></map>)", '\n'),
         [](const fs::path&, const fs::path& file) {
             auto r = platform::android::SharedPreferences(file).ReadAll();
             // Asking for the one value shows that the padded file was really parsed and not just
             // let through.
             return Outcome{r.Ok() && r.values.size() == 1, r.error};
         }},
        {"Wav", engine::AudioClip::MAX_FILE_BYTES, "audio/capped.wav", Wav,
         [](const fs::path&, const fs::path& file) {
             engine::Log::Capture log;
             const bool ok = engine::AudioClip::Load(file.string()) != nullptr;
             return FromLog(ok, log);
         },
         "not a readable file"},
        {"Png", engine::MAX_IMAGE_FILE_BYTES, "resources/textures/capped.png", Png,
         [](const fs::path&, const fs::path& file) {
             engine::Image image;
             Outcome o;
             // The width of 2 proves that the picture was decoded in spite of the zero bytes after
             // it.
             o.ok = engine::LoadPng(file.string(), image, &o.error) && image.width == 2;
             return o;
         }},
        {"AppCatalog", settings_server::AppCatalog::MAX_FILE_BYTES, "apps.json", Text(R"({"apps": []})"),
         [](const fs::path&, const fs::path& file) {
             settings_server::AppCatalog catalog;
             Outcome o;
             o.ok = catalog.Load(file.string(), o.error);
             return o;
         }},
    };
}

std::vector<std::string> LinesNaming(const std::string& text, const std::string& file) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a line break; it then ends with the text, and start moves past
        // the end and stops the loop.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (line.find(file) != std::string::npos) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

class FileCapsTest : public ::testing::TestWithParam<Reader> {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side in directories of
        // their own.
        root_ = fs::temp_directory_path() /
                ("trailtown-caps-" + std::to_string(::getpid()) + "-" + testsupport::TestFileName());
        fs::create_directories(root_ / "resources");
        // Remembered before it is replaced, for TearDown to put back.
        oldRoot_ = engine::Content::Root();
        engine::Content::SetRoot(root_.string());
        // The SDK looks for its settings asset when it logs.
        std::ofstream(root_ / "resources" / "HalcyraSettings.json") << "{}";
        file_ = root_ / GetParam().relativePath;
        fs::create_directories(file_.parent_path());
    }
    void TearDown() override {
        engine::Content::SetRoot(oldRoot_);
        // With an error code, a failed clean-up doesn't throw out of TearDown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void WriteOfSize(std::size_t size) {
        // For the settings row this is the very asset SetUp has just written.
        fs::remove(file_);
        const std::string bytes = GetParam().file(size);
        // A generator that can't hit the size exactly would make the tests at the ceiling
        // meaningless.
        ASSERT_EQ(bytes.size(), size);
        // The temporary stream closes at the end of the statement, so all bytes are in the file
        // before it is read.
        std::ofstream(file_, std::ios::binary) << bytes;
    }
    Outcome Read() { return GetParam().read(root_, file_); }

    fs::path root_, file_;
    std::string oldRoot_;
};

TEST_P(FileCapsTest, AFileOfExactlyTheCapIsRead) {
    // The ceiling itself is still allowed: a reader that refused at equality would fail here, and
    // one that let a byte more through fails in the next test.
    WriteOfSize(GetParam().cap);
    const Outcome o = Read();
    EXPECT_TRUE(o.ok) << o.error;
}

TEST_P(FileCapsTest, OneByteOverTheCapIsRefusedNamingFileAndCap) {
    WriteOfSize(GetParam().cap + 1);
    const Outcome o = Read();
    EXPECT_FALSE(o.ok);
    // One line tells it all: the file and the cap.
    const std::vector<std::string> lines = LinesNaming(o.error, file_.string());
    // Exactly one line may name the file, so a reader that reports the same refusal twice fails as
    // well.
    ASSERT_EQ(lines.size(), 1u) << o.error;
    EXPECT_NE(lines[0].find(file_.string() + ": larger than " + std::to_string(GetParam().cap) + " bytes"),
              std::string::npos)
        << o.error;
}

TEST_P(FileCapsTest, DevZeroIsRefused) {
    // A link can't be created over an existing file, and the settings row already has one at this
    // path.
    fs::remove(file_);
    // The device never comes to an end, so a reader that waits for the end of the file before
    // checking its length would not return.
    fs::create_symlink("/dev/zero", file_);
    const Outcome o = Read();
    EXPECT_FALSE(o.ok);
    // The WAV row brings its own words, because its reader turns the device away before it counts
    // any bytes.
    const std::string says = GetParam().deviceRefusal
                                 ? std::string(GetParam().deviceRefusal)
                                 : "larger than " + std::to_string(GetParam().cap) + " bytes";
    EXPECT_NE(o.error.find(file_.string()), std::string::npos) << o.error;
    EXPECT_NE(o.error.find(says), std::string::npos) << o.error;
}

// A few hundred bytes that claim a picture of 25 million pixels (100 MB once decoded).
TEST(ImageCapsTest, APictureClaimingTooManyPixelsIsRefusedBeforeDecoding) {
    // Size 0 asks for no padding, so this is the small picture alone.
    std::string png = Png(0);
    // The header chunk's width and height, big-endian, right after the signature and the chunk's head.
    for (int at : {16, 20}) {
        png[at] = 0;
        png[at + 1] = 0;
        // 5000 is 19 * 256 + 136, so the last two bytes become 19 and 136. Both sides together
        // claim 5000 * 5000 = 25,000,000 pixels.
        png[at + 2] = static_cast<char>(5000 >> 8);
        png[at + 3] = static_cast<char>(5000 & 0xFF);
    }
    const fs::path file =
        fs::temp_directory_path() / ("trailtown-caps-huge-" + std::to_string(::getpid()) + ".png");
    std::ofstream(file, std::ios::binary) << png;
    engine::Image image;
    std::string error;
    EXPECT_FALSE(engine::LoadPng(file.string(), image, &error));
    // The whole message is compared, so a refusal for some other reason, such as missing picture
    // data, doesn't pass for this one.
    EXPECT_EQ(error,
              file.string() + ": 5000x5000 pixels, more than " + std::to_string(engine::MAX_IMAGE_PIXELS));
    fs::remove(file);
}

// Listing the rows builds no large files; the bytes are made only in WriteOfSize, for one test at
// a time. The names become parts of test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Readers, FileCapsTest, ::testing::ValuesIn(Readers()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
