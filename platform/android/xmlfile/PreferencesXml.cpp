#include "platform/android/xmlfile/PreferencesXml.h"

#include <expat.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include "engine/text/NumberChars.h"

namespace platform::android {
namespace {

// Preferences files are flat; anything deeper is not one.
constexpr int MAX_DEPTH = 8;
// Expat copies what it is given into its own buffer: small pieces keep that copy small.
constexpr std::size_t CHUNK_BYTES = 64 * 1024;

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    auto [ptr, ec] = engine::FromChars(digits.data(), digits.data() + digits.size(), out);
    return !digits.empty() && ec == std::errc() && ptr == digits.data() + digits.size();
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string At(unsigned long line, const std::string& message) {
    return "line " + std::to_string(line) + ": " + message;
}

// One child of <map> while it is read: only what its value needs is kept.
struct Entry {
    std::string type;
    std::optional<std::string> name;
    std::optional<std::string> value;
    std::string text;
    unsigned long line = 0;
    bool holdsElements = false;
    StringSet set;
    bool setHoldsOthers = false;
    // The <set> item being read.
    std::string itemText;
    bool itemIsString = false;
};

PreferenceValue Invalid(const Entry& entry, const std::string& reason) {
    return InvalidPreference{At(entry.line, reason)};
}

// Takes the entry's text and set: a value may be most of the file.
PreferenceValue ReadValue(Entry& entry) {
    const std::string& type = entry.type;
    if (type == "string") {
        if (entry.holdsElements) return Invalid(entry, "<string> holds elements");
        return std::move(entry.text);
    }
    if (type == "null") return std::monostate{};
    if (type == "set") {
        if (entry.setHoldsOthers) return Invalid(entry, "<set> holds more than <string>s");
        return std::move(entry.set);
    }
    if (type != "int" && type != "long" && type != "float" && type != "boolean")
        return Invalid(entry, "unknown type <" + type + ">");
    if (!entry.value) return Invalid(entry, "<" + type + "> without a value");
    const std::string& value = *entry.value;
    std::string text = Trim(value);
    if (type == "int") {
        std::int32_t number = 0;
        if (ParseNumber(text, number)) return number;
        return Invalid(entry, "\"" + value + "\" is not an int");
    }
    if (type == "long") {
        std::int64_t number = 0;
        if (ParseNumber(text, number)) return number;
        return Invalid(entry, "\"" + value + "\" is not a long");
    }
    if (type == "float") {
        std::string lower = Lower(text);
        if (lower == "nan") return std::nanf("");
        if (lower == "infinity" || lower == "-infinity") return lower[0] == '-' ? -HUGE_VALF : HUGE_VALF;
        if (!lower.empty() && (lower.back() == 'f' || lower.back() == 'd')) text.pop_back();
        float number = 0;
        if (ParseNumber(text, number)) return number;
        return Invalid(entry, "\"" + value + "\" is not a float");
    }
    std::string lower = Lower(text);
    if (lower == "true") return true;
    if (lower == "false") return false;
    return Invalid(entry, "\"" + value + "\" is not true or false");
}

struct ParserDeleter {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// Streams expat's events into the values. Errors of the file's shape (root, nameless entries, text
// in <map>) are noted and reported only once the whole text is known to be XML, so that a syntax
// error, as the more basic fault, always wins.
class Reader {
public:
    explicit Reader(std::string_view xml) : xml_(xml), parser_(XML_ParserCreate(nullptr)) {}

    PreferencesParseResult Parse() {
        PreferencesParseResult result;
        if (!parser_) {
            result.error = At(1, "out of memory");
            return result;
        }
        XML_SetUserData(parser_.get(), this);
        XML_SetElementHandler(parser_.get(), &Reader::OnStart, &Reader::OnEnd);
        XML_SetCharacterDataHandler(parser_.get(), &Reader::OnText);
        XML_SetStartDoctypeDeclHandler(parser_.get(), &Reader::OnDoctype);

        std::string_view rest = xml_;
        bool ok = true;
        do {
            const int chunk = static_cast<int>(std::min(rest.size(), CHUNK_BYTES));
            const bool last = static_cast<std::size_t>(chunk) == rest.size();
            ok = XML_Parse(parser_.get(), rest.data(), chunk, last ? XML_TRUE : XML_FALSE) == XML_STATUS_OK;
            rest.remove_prefix(static_cast<std::size_t>(chunk));
        } while (ok && !rest.empty());

        if (!ok) {
            result.error = error_.empty() ? SyntaxError() : error_;
        } else if (!shapeError_.empty()) {
            result.error = shapeError_;
        } else if (textInMap_) {
            result.error = At(rootLine_, "text directly inside <map>");
        } else if (!namelessError_.empty()) {
            result.error = namelessError_;
        } else {
            result.values = std::move(values_);
        }
        return result;
    }

private:
    static Reader& Self(void* data) { return *static_cast<Reader*>(data); }

    unsigned long Line() const { return XML_GetCurrentLineNumber(parser_.get()); }

    void Stop(const std::string& message) {
        if (error_.empty()) error_ = At(Line(), message);
        XML_StopParser(parser_.get(), XML_FALSE);
    }

    static void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        Self(data).Stop("DOCTYPE and other declarations are not supported");
    }

    static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
        Reader& self = Self(data);
        const int depth = static_cast<int>(self.open_.size());
        if (depth > MAX_DEPTH) {
            self.Stop("elements nested too deeply");
            return;
        }
        self.open_.emplace_back(name);
        if (depth == 0) {
            self.rootLine_ = self.Line();
            if (self.open_.back() != "map")
                self.shapeError_ =
                    At(self.rootLine_, "the root element is <" + self.open_.back() + ">, not <map>");
        } else if (depth == 1) {
            self.entry_ = Entry();
            self.entry_.type = name;
            self.entry_.line = self.Line();
            for (const XML_Char** a = attributes; a[0]; a += 2) {
                if (std::strcmp(a[0], "name") == 0) self.entry_.name = a[1];
                if (std::strcmp(a[0], "value") == 0) self.entry_.value = a[1];
            }
            if (!self.entry_.name && self.namelessError_.empty())
                self.namelessError_ = At(self.entry_.line, "<" + self.entry_.type + "> without a name");
        } else {
            self.entry_.holdsElements = true;
            if (depth == 2) {
                self.entry_.itemIsString = std::strcmp(name, "string") == 0;
                if (!self.entry_.itemIsString) self.entry_.setHoldsOthers = true;
                self.entry_.itemText.clear();
            } else {
                self.entry_.setHoldsOthers = true;  // an item that holds elements
            }
        }
    }

    static void XMLCALL OnEnd(void* data, const XML_Char*) {
        Reader& self = Self(data);
        const std::size_t depth = self.open_.size() - 1;
        self.open_.pop_back();
        if (depth == 1) {
            // Later entries win, as on Android.
            if (self.entry_.name) self.values_.insert_or_assign(*self.entry_.name, ReadValue(self.entry_));
        } else if (depth == 2 && self.entry_.itemIsString && self.entry_.type == "set") {
            self.entry_.set.items.push_back(std::move(self.entry_.itemText));
            self.entry_.itemText.clear();
        }
    }

    static void XMLCALL OnText(void* data, const XML_Char* text, int length) {
        Reader& self = Self(data);
        std::string_view piece(text, static_cast<std::size_t>(length));
        switch (self.open_.size()) {
            case 1:
                if (std::any_of(piece.begin(), piece.end(), [](char c) { return !IsSpace(c); }))
                    self.textInMap_ = true;
                break;
            case 2:
                if (self.entry_.type == "string") self.entry_.text.append(piece);
                break;
            case 3:
                if (self.entry_.type == "set") self.entry_.itemText.append(piece);
                break;
            default:
                break;
        }
    }

    // The text from byte `at` of the input up to (not including) the first of `stops`.
    std::string TextAt(XML_Index at, std::string_view stops) const {
        if (at < 0 || static_cast<std::size_t>(at) >= xml_.size()) return {};
        std::string_view rest = xml_.substr(static_cast<std::size_t>(at), 64);
        return std::string(rest.substr(0, rest.find_first_of(stops)));
    }

    bool InputStartsWith(XML_Index at, std::string_view prefix) const {
        return at >= 0 && xml_.substr(static_cast<std::size_t>(at)).starts_with(prefix);
    }

    char InputAt(XML_Index at) const {
        return at >= 0 && static_cast<std::size_t>(at) < xml_.size() ? xml_[static_cast<std::size_t>(at)]
                                                                     : '\0';
    }

    // Expat's error in the words the rest of the program (and its logs) have always used.
    std::string SyntaxError() const {
        const XML_Error code = XML_GetErrorCode(parser_.get());
        const XML_Index at = XML_GetCurrentByteIndex(parser_.get());
        const unsigned long line = Line();
        const char* const nameEnd = " \t\r\n/>=";
        switch (code) {
            case XML_ERROR_UNCLOSED_TOKEN:
                if (InputStartsWith(at, "<!--")) return At(line, "unterminated comment");
                if (InputStartsWith(at, "<?")) return At(line, "unterminated processing instruction");
                if (InputStartsWith(at, "<") && at + 1 < static_cast<XML_Index>(xml_.size()))
                    return At(line, "unterminated <" + TextAt(at + 1, nameEnd) + "> tag");
                break;
            case XML_ERROR_UNCLOSED_CDATA_SECTION:
                return At(line, "unterminated CDATA section");
            case XML_ERROR_NO_ELEMENTS:
                if (!open_.empty()) return At(line, "missing </" + open_.back() + ">");
                return At(line, "expected the <map> element");
            case XML_ERROR_TAG_MISMATCH:
                if (!open_.empty())
                    return At(line, "</" + TextAt(at, nameEnd) + "> closes <" + open_.back() + ">");
                break;
            case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
                return At(line, "unexpected text after the root element");
            default:
                break;
        }
        if (rootLine_ == 0) return At(line, "expected the <map> element");
        switch (code) {
            case XML_ERROR_UNDEFINED_ENTITY:
                return At(line, "unknown entity " + TextAt(at, ";") + ";");
            case XML_ERROR_BAD_CHAR_REF:
                return At(line, "invalid character reference " + TextAt(at, ";") + ";");
            case XML_ERROR_DUPLICATE_ATTRIBUTE:
                return At(line, "attribute " + TextAt(at, nameEnd) + " given twice");
            case XML_ERROR_INVALID_TOKEN:
                if (InputAt(at) == '&' || InputAt(at - 1) == '&')
                    return At(line, "'&' that does not start an entity");
                if (InputAt(at - 1) == '=') return At(line, "expected a quoted attribute value");
                break;
            default:
                break;
        }
        return At(line, XML_ErrorString(code));
    }

    std::string_view xml_;
    std::unique_ptr<XML_ParserStruct, ParserDeleter> parser_;
    std::vector<std::string> open_;  // names of the open elements, the root first
    unsigned long rootLine_ = 0;
    Entry entry_;
    PreferenceMap values_;
    std::string error_;  // stops the parse
    std::string shapeError_;
    bool textInMap_ = false;
    std::string namelessError_;
};

}  // namespace

PreferencesParseResult ParsePreferencesXml(std::string_view xml) {
    return Reader(xml).Parse();
}

}  // namespace platform::android
