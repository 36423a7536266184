/*
 * Turns the XML text of a preferences file into typed values in two passes. Reader first builds a
 * tree of Elements from the whole text, then ParsePreferencesXml walks the root's children and
 * ReadValue converts each one by its tag name. Failures have two levels: broken XML or a wrong
 * overall shape gives an error and no values, while an entry with an unreadable value is kept as
 * an InvalidPreference beside the good ones. Both kinds of message begin with a line number.
 */
#include "platform/android/PreferencesXml.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace platform::android {
namespace {

// Preferences files are flat; anything deeper is not one, and unbounded recursion would overflow.
constexpr int MAX_DEPTH = 8;

// One parsed element. Its text joins all character data and CDATA directly inside it; the text of
// children stays with them, so where a child stood within the text is not kept.
struct Element {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<Element> children;
    std::string text;
    int line = 0;

    // Null when the attribute is absent. The pointer leads into the attributes vector, so it holds
    // only while that vector is unchanged.
    const std::string* Attribute(std::string_view key) const {
        for (const auto& [name, value] : attributes)
            if (name == key) return &value;
        return nullptr;
    }
};

// Encodes one code point in one to four bytes. U+20AC takes the three-byte branch: 0xE0 | 2, 0x80
// | 0x02 and 0x80 | 0x2C give E2 82 AC. No range check here: Entity has already refused surrogates
// and values above 0x10FFFF.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsNameStart(char c) {
    // The cast matters: isalpha is undefined for a negative char, which a non-ASCII byte can be.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == ':';
}
bool IsNameChar(char c) {
    return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

// A small XML reader: elements, attributes, text, entities, comments, CDATA and processing
// instructions. No DOCTYPE, so no entity definitions to expand.
class Reader {
public:
    // Keeps only a view, so the text must outlive the reader.
    explicit Reader(std::string_view text) : in_(text) {}

    bool Document(Element& root) {
        // Steps over a UTF-8 byte order mark, which would otherwise be taken for text before the
        // root.
        if (in_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        if (!SkipMisc()) return false;
        if (AtEnd() || in_[pos_] != '<') return Fail("expected the <map> element");
        if (!ParseElement(root, 0)) return false;
        if (!SkipMisc()) return false;
        if (!AtEnd()) return Fail("unexpected text after the root element");
        return true;
    }

    const std::string& Error() const { return error_; }

private:
    bool AtEnd() const { return pos_ >= in_.size(); }
    // substr throws when pos_ is beyond the end; Advance stops at the end, so that cannot happen.
    // Near the end the slice is merely shorter and compares unequal.
    bool StartsWith(std::string_view s) const { return in_.substr(pos_, s.size()) == s; }

    // Parsing moves forward through here rather than by changing pos_, because this is where
    // newlines are counted for error messages.
    void Advance(std::size_t n) {
        for (std::size_t i = 0; i < n && pos_ < in_.size(); ++i, ++pos_)
            if (in_[pos_] == '\n') ++line_;
    }

    // Keeps the first message only, and returns false so that callers can fail and report in one
    // statement.
    bool Fail(const std::string& message) {
        if (error_.empty()) error_ = "line " + std::to_string(line_) + ": " + message;
        return false;
    }

    void SkipSpace() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(in_[pos_])))
            Advance(1);
    }

    bool SkipUntil(std::string_view end, const char* what) {
        // On failure nothing has been advanced, so the error names the line where the construct
        // opens, not the end of the file.
        std::size_t found = in_.find(end, pos_);
        if (found == std::string_view::npos) return Fail(std::string("unterminated ") + what);
        Advance(found + end.size() - pos_);
        return true;
    }

    // Whitespace, comments and processing instructions between elements.
    bool SkipMisc() {
        for (;;) {
            SkipSpace();
            // Comments must be tested before the general "<!" case below, which would reject them
            // as declarations.
            if (StartsWith("<!--")) {
                if (!SkipUntil("-->", "comment")) return false;
            } else if (StartsWith("<?")) {
                if (!SkipUntil("?>", "processing instruction")) return false;
            } else if (StartsWith("<!")) {
                return Fail("DOCTYPE and other declarations are not supported");
            } else {
                return true;
            }
        }
    }

    bool Name(std::string& out) {
        if (AtEnd() || !IsNameStart(in_[pos_])) return Fail("expected a name");
        std::size_t start = pos_;
        while (!AtEnd() && IsNameChar(in_[pos_]))
            Advance(1);
        out.assign(in_.substr(start, pos_ - start));
        return true;
    }

    // Called with pos_ on the '&'; appends the decoded character and moves past the ';'.
    bool Entity(std::string& out) {
        std::size_t end = in_.find(';', pos_);
        // The distance limit stops a stray '&' from pairing with a semicolon far away. The longest
        // plain reference, "&#x10FFFF;", has a distance of 9 and fits.
        if (end == std::string_view::npos || end - pos_ > 12)
            return Fail("'&' that does not start an entity");
        std::string_view entity = in_.substr(pos_ + 1, end - pos_ - 1);
        if (entity == "lt") {
            out += '<';
        } else if (entity == "gt") {
            out += '>';
        } else if (entity == "amp") {
            out += '&';
        } else if (entity == "quot") {
            out += '"';
        } else if (entity == "apos") {
            out += '\'';
        } else if (entity.size() > 1 && entity[0] == '#') {
            // For "&#x41;" the entity is "#x41", the digits are "41" in base 16, and cp becomes
            // 65, 'A'.
            bool hex = entity[1] == 'x' || entity[1] == 'X';
            std::string_view digits = entity.substr(hex ? 2 : 1);
            std::uint32_t cp = 0;
            auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
            // All digits must be consumed, so "&#12z;" fails, as does a number too large for 32
            // bits. Zero and the surrogates D800 to DFFF are refused because XML does not allow
            // them as characters.
            bool valid = ec == std::errc() && ptr == digits.data() + digits.size() && !digits.empty() &&
                         cp != 0 && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
            if (!valid) return Fail("invalid character reference &" + std::string(entity) + ";");
            AppendUtf8(out, cp);
        } else {
            return Fail("unknown entity &" + std::string(entity) + ";");
        }
        Advance(end + 1 - pos_);
        return true;
    }

    bool AttributeValue(std::string& out) {
        if (AtEnd() || (in_[pos_] != '"' && in_[pos_] != '\''))
            return Fail("expected a quoted attribute value");
        // The value ends at the same kind of quote that opened it; the other kind is ordinary text
        // inside it.
        char quote = in_[pos_];
        Advance(1);
        while (!AtEnd() && in_[pos_] != quote) {
            char c = in_[pos_];
            if (c == '<') return Fail("'<' inside an attribute value");
            if (c == '&') {
                if (!Entity(out)) return false;
            } else {
                out += c;
                Advance(1);
            }
        }
        if (AtEnd()) return Fail("unterminated attribute value");
        Advance(1);
        return true;
    }

    // Called with pos_ on '<'; on success pos_ is just past the element's end. The root has depth
    // 0, so depth 8 is still accepted and 9 fails. A string inside a set inside the map reaches
    // only 2.
    bool ParseElement(Element& element, int depth) {
        if (depth > MAX_DEPTH) return Fail("elements nested too deeply");
        // Taken before the tag is read, so messages about an entry point to its opening even when
        // its attributes span several lines.
        element.line = line_;
        Advance(1);  // '<'
        if (!Name(element.name)) return false;
        for (;;) {
            SkipSpace();
            if (AtEnd()) return Fail("unterminated <" + element.name + "> tag");
            if (StartsWith("/>")) {
                Advance(2);
                // A self-closed element has no content, so <string name="a"/> reads as an empty
                // string.
                return true;
            }
            if (in_[pos_] == '>') {
                Advance(1);
                break;
            }
            std::pair<std::string, std::string> attribute;
            if (!Name(attribute.first)) return false;
            SkipSpace();
            if (AtEnd() || in_[pos_] != '=') return Fail("expected '=' after " + attribute.first);
            Advance(1);
            SkipSpace();
            if (!AttributeValue(attribute.second)) return false;
            // Refusing duplicates here means a later lookup by name has just one possible answer.
            if (element.Attribute(attribute.first))
                return Fail("attribute " + attribute.first + " given twice");
            element.attributes.push_back(std::move(attribute));
        }
        return Content(element, depth);
    }

    // Reads from just after the opening tag through the matching closing tag. It and ParseElement
    // call each other for nested elements, with the depth check there bounding the recursion.
    bool Content(Element& element, int depth) {
        for (;;) {
            if (AtEnd()) return Fail("missing </" + element.name + ">");
            if (StartsWith("</")) {
                Advance(2);
                std::string name;
                if (!Name(name)) return false;
                if (name != element.name) return Fail("</" + name + "> closes <" + element.name + ">");
                SkipSpace();
                if (AtEnd() || in_[pos_] != '>') return Fail("expected '>'");
                Advance(1);
                return true;
            }
            if (StartsWith("<!--")) {
                if (!SkipUntil("-->", "comment")) return false;
            } else if (StartsWith("<![CDATA[")) {
                // CDATA is copied as it stands, without decoding entities; 9 is the length of the
                // opening marker and 3 that of "]]>". This branch too has to come before the
                // general "<!" one.
                std::size_t end = in_.find("]]>", pos_);
                if (end == std::string_view::npos) return Fail("unterminated CDATA section");
                element.text.append(in_.substr(pos_ + 9, end - pos_ - 9));
                Advance(end + 3 - pos_);
            } else if (StartsWith("<?")) {
                if (!SkipUntil("?>", "processing instruction")) return false;
            } else if (StartsWith("<!")) {
                return Fail("declarations are not allowed inside elements");
            } else if (in_[pos_] == '<') {
                element.children.emplace_back();
                // The reference to the new child stays valid during the call, because deeper
                // elements are added to the child's own vector, not to this one.
                if (!ParseElement(element.children.back(), depth + 1)) return false;
            } else if (in_[pos_] == '&') {
                if (!Entity(element.text)) return false;
            } else {
                element.text += in_[pos_];
                Advance(1);
            }
        }
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::string error_;
};

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return std::string(text.substr(begin, end - begin));
}

// Accepts the text only if all of it is one number in T's range: "12abc" fails, and so does
// "2147483648" for a 32-bit int. The leading '+' is removed first because from_chars does not take
// one.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return !digits.empty() && ec == std::errc() && ptr == digits.data() + digits.size();
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Reports a bad value as a value, so the caller stores it under its name and goes on with the next
// entry.
PreferenceValue Invalid(const Element& entry, const std::string& reason) {
    return InvalidPreference{"line " + std::to_string(entry.line) + ": " + reason};
}

// Strings and sets take their value from the element's content, untrimmed for strings; numbers and
// booleans take it from the "value" attribute, trimmed.
PreferenceValue ReadValue(const Element& entry) {
    const std::string* value = entry.Attribute("value");
    const std::string& type = entry.name;
    if (type == "string") {
        if (!entry.children.empty()) return Invalid(entry, "<string> holds elements");
        return entry.text;
    }
    if (type == "null") return std::monostate{};
    if (type == "set") {
        StringSet set;
        // Items keep their file order and any duplicates. Text between them, normally indentation,
        // is in the set's own text and is ignored.
        for (const Element& item : entry.children) {
            if (item.name != "string" || !item.children.empty())
                return Invalid(entry, "<set> holds more than <string>s");
            set.items.push_back(item.text);
        }
        return set;
    }
    // Checked before the missing value, so an unknown tag is reported as such whether or not it
    // has one.
    if (type != "int" && type != "long" && type != "float" && type != "boolean")
        return Invalid(entry, "unknown type <" + type + ">");
    if (!value) return Invalid(entry, "<" + type + "> without a value");
    std::string text = Trim(*value);
    if (type == "int") {
        std::int32_t number = 0;
        if (ParseNumber(text, number)) return number;
        return Invalid(entry, "\"" + *value + "\" is not an int");
    }
    if (type == "long") {
        std::int64_t number = 0;
        if (ParseNumber(text, number)) return number;
        return Invalid(entry, "\"" + *value + "\" is not a long");
    }
    if (type == "float") {
        std::string lower = Lower(text);
        if (lower == "nan") return std::nanf("");
        if (lower == "infinity" || lower == "-infinity") return lower[0] == '-' ? -HUGE_VALF : HUGE_VALF;
        // Drops a Java-style suffix: "1.5f" becomes "1.5". Otherwise the number would end before
        // the suffix and be refused as not fully read.
        if (!lower.empty() && (lower.back() == 'f' || lower.back() == 'd')) text.pop_back();
        float number = 0;
        if (ParseNumber(text, number)) return number;
        return Invalid(entry, "\"" + *value + "\" is not a float");
    }
    std::string lower = Lower(text);
    if (lower == "true") return true;
    if (lower == "false") return false;
    return Invalid(entry, "\"" + *value + "\" is not true or false");
}

}  // namespace

// When error is set, values is empty. An empty <map/> gives neither error nor values, so callers
// must look at error to tell the two apart.
PreferencesParseResult ParsePreferencesXml(std::string_view xml) {
    PreferencesParseResult result;
    Element root;
    Reader reader(xml);
    if (!reader.Document(root)) {
        result.error = reader.Error();
        return result;
    }
    if (root.name != "map") {
        result.error =
            "line " + std::to_string(root.line) + ": the root element is <" + root.name + ">, not <map>";
        return result;
    }
    // Line breaks and indentation between entries collect in the root's text, so only something
    // other than whitespace counts as an error.
    if (!Trim(root.text).empty()) {
        result.error = "line " + std::to_string(root.line) + ": text directly inside <map>";
        return result;
    }
    for (const Element& entry : root.children) {
        const std::string* name = entry.Attribute("name");
        if (!name) {
            // Discards the entries read so far: one without a name fails the whole file, unlike
            // one with a bad value.
            result.values.clear();
            result.error = "line " + std::to_string(entry.line) + ": <" + entry.name + "> without a name";
            return result;
        }
        // Later entries win, as on Android.
        result.values.insert_or_assign(*name, ReadValue(entry));
    }
    return result;
}

}  // namespace platform::android
