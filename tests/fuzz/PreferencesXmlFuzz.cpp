// Android shared-preferences XML. Whatever the file holds, a readable value must write out and read
// back unchanged, or a migrated setting would change under the player.
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/android/xmlfile/PreferencesXml.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using namespace platform::android;

// Reads the input as a preferences file, writes the readable values out as XML and checks that a
// second reading gives the same map. Write builds that XML, with Escape for keys and texts and
// FloatText for floats, and Same compares each old value with its new one. An input that is
// refused must leave no values behind and an error that starts with "line ".
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            // XML turns these into spaces in attributes and line ends into '\n': a writer must refer to them.
            case '\t':
            case '\n':
            case '\r':
                // The cast makes to_string print the character's code: a tab gives 9, a newline 10
                // and a carriage return 13.
                out += "&#" + std::to_string(static_cast<int>(c)) + ";";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// NaN and the infinities are spelled as Java's Float.toString spells them; to_chars would write
// "nan" and "inf". Other values get the shortest text that reads back to the same float, so a
// mismatch after rereading cannot come from rounding here.
std::string FloatText(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f < 0 ? "-Infinity" : "Infinity";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, end);
}

// Turns the map into a whole preferences document, one element per entry, with the element name
// chosen by the type held in the variant. A type without a branch below writes nothing and raises
// no error. InvalidPreference is such a type, so the caller has to filter it out first, or the
// entry would be missing on rereading.
std::string Write(const PreferenceMap& values) {
    std::string xml = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
    for (const auto& [key, value] : values) {
        const std::string name = "name=\"" + Escape(key) + "\"";
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    xml += "<null " + name + " />\n";
                } else if constexpr (std::is_same_v<T, std::string>) {
                    xml += "<string " + name + ">" + Escape(v) + "</string>\n";
                } else if constexpr (std::is_same_v<T, std::int32_t>) {
                    xml += "<int " + name + " value=\"" + std::to_string(v) + "\" />\n";
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    xml += "<long " + name + " value=\"" + std::to_string(v) + "\" />\n";
                } else if constexpr (std::is_same_v<T, float>) {
                    xml += "<float " + name + " value=\"" + FloatText(v) + "\" />\n";
                } else if constexpr (std::is_same_v<T, bool>) {
                    xml += "<boolean " + name + " value=\"" + (v ? "true" : "false") + "\" />\n";
                } else if constexpr (std::is_same_v<T, StringSet>) {
                    // Items are nameless string elements inside the set; an empty set still writes
                    // its own element, so its key is kept.
                    xml += "<set " + name + ">";
                    for (const std::string& item : v.items)
                        xml += "<string>" + Escape(item) + "</string>";
                    xml += "</set>\n";
                }
            },
            value);
    }
    return xml + "</map>\n";
}

// Floats need more than ==, which would call two NaNs different and 0 and -0 the same. The index
// check comes first, so that an int turned into a long counts as a change and std::get<float>(b)
// cannot throw.
bool Same(const PreferenceValue& a, const PreferenceValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::isnan(*fa) ? std::isnan(fb) : *fa == fb && std::signbit(*fa) == std::signbit(fb);
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PreferencesParseResult result = ParsePreferencesXml(fuzz::Text(data, size));
    if (!result.Ok()) {
        // A refusal is all or nothing: entries read before the faulty line must not be handed out.
        FUZZ_CHECK(result.values.empty());
        FUZZ_CHECK(result.error.rfind("line ", 0) == 0);
        return 0;
    }
    PreferenceMap readable;
    // A file can be accepted although single entries in it are invalid. Those hold no value to
    // write, so only the others take part in the round trip.
    for (const auto& [key, value] : result.values)
        if (!std::holds_alternative<InvalidPreference>(value)) readable.emplace(key, value);
    const PreferencesParseResult reread = ParsePreferencesXml(Write(readable));
    FUZZ_CHECK(reread.Ok());
    // Equal sizes, together with every key being found below, rule out both lost and extra
    // entries.
    FUZZ_CHECK(reread.values.size() == readable.size());
    for (const auto& [key, value] : readable) {
        auto it = reread.values.find(key);
        FUZZ_CHECK(it != reread.values.end() && Same(value, it->second));
    }
    return 0;
}
