#include "platform/android/xmlfile/PreferencesXmlWriter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace platform::android {
namespace {

// Well-formed UTF-8 whose characters XML 1.0 allows.
bool IsXmlText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
            ++i;
            continue;
        }
        int extra = c >= 0xF5 ? -1 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) return false;
        std::uint32_t code = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        bool overlong = (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE ||
            code == 0xFFFF)
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// Whitespace other than the blank is written as a reference, because XML readers normalise it.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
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
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

std::string Entry(const std::string& key, const PreferenceValue& value, std::string* error) {
    std::string name = "name=\"" + Escape(key) + "\"";
    if (const auto* s = std::get_if<std::string>(&value)) {
        if (!IsXmlText(*s)) *error = "the value of " + key + " is not UTF-8 text XML can hold";
        return "<string " + name + ">" + Escape(*s) + "</string>";
    }
    if (const auto* i = std::get_if<std::int32_t>(&value))
        return "<int " + name + " value=\"" + std::to_string(*i) + "\" />";
    if (const auto* l = std::get_if<std::int64_t>(&value))
        return "<long " + name + " value=\"" + std::to_string(*l) + "\" />";
    if (const auto* f = std::get_if<float>(&value))
        return "<float " + name + " value=\"" + FloatText(*f) + "\" />";
    if (const auto* b = std::get_if<bool>(&value))
        return "<boolean " + name + " value=\"" + (*b ? "true" : "false") + "\" />";
    if (const auto* set = std::get_if<StringSet>(&value)) {
        std::string out = "<set " + name + ">";
        for (const std::string& item : set->items) {
            if (!IsXmlText(item)) *error = "an item of " + key + " is not UTF-8 text XML can hold";
            out += "<string>" + Escape(item) + "</string>";
        }
        return out + "</set>";
    }
    if (std::holds_alternative<std::monostate>(value)) return "<null " + name + " />";
    *error = key + " holds an unreadable value (" + std::get<InvalidPreference>(value).reason + ")";
    return {};
}

}  // namespace

PreferencesXmlText WritePreferencesXml(const PreferenceMap& values) {
    PreferencesXmlText result;
    std::string xml = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
    for (const auto& [key, value] : values) {
        if (!IsXmlText(key) || key.empty()) {
            result.error = "the key \"" + key + "\" is not UTF-8 text XML can hold";
            return result;
        }
        std::string error;
        std::string line = Entry(key, value, &error);
        if (!error.empty()) {
            result.error = std::move(error);
            return result;
        }
        xml += "    " + line + "\n";
    }
    result.xml = xml + "</map>\n";
    return result;
}

}  // namespace platform::android
