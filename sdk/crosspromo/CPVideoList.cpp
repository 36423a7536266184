/*
 * Turns JSON text into a list of promoted games and caches one shared list per resource name.
 * LoadResource looks in the cache, then checks the name, then reads the file and hands the text to
 * Parse, which reads each entry through an EntryReader and stops at the first problem. Only a list
 * that parsed whole enters the cache, and a change made through one holder of a cached list is
 * seen by the others.
 */
#include "sdk/crosspromo/CPVideoList.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <set>

#include "engine/core/Content.h"
#include "engine/video/VideoClip.h"
#include "sdk/core/HalcyraLogger.h"

namespace Brisko {
namespace {

using nlohmann::json;

// A file under the content folder, named with plain characters only.
bool IsContentFileName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.size() > 256) return false;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-' || c == '.' || c == '/';
        if (!plain) return false;
    }
    // Only a whole ".." part is refused: "a/../b" fails here, while "a..b" passes.
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

// Reads the members of one entry object. The first failure sticks in the caller's error string and
// turns later reads into no-ops. The names asked for are remembered, so RejectUnknown must run
// after the last read. The object and the error string are held by reference and must outlive the
// reader.
class EntryReader {
public:
    EntryReader(const json& object, std::string path, std::string& error)
        : object_(object), path_(std::move(path)), error_(error) {}

    void Text(const char* name, std::string& out) {
        if (const json* v = Find(name)) {
            if (v->is_string())
                out = v->get<std::string>();
            else
                Fail(name, "expected text");
        }
    }
    void Weight(const char* name, float& out) {
        if (const json* v = Find(name)) {
            // A value that is not a number becomes -1, so the one range test below refuses it too.
            // The upper bound keeps the cast to float in range.
            double w = v->is_number() ? v->get<double>() : -1;
            // Negative or endless weights would break the weighted pick.
            if (!(w >= 0) || w > std::numeric_limits<float>::max())
                Fail(name, "expected a number of 0 or more");
            else
                out = static_cast<float>(w);
        }
    }
    void RejectUnknown() {
        if (!error_.empty()) return;
        for (const auto& [key, value] : object_.items())
            if (!known_.count(key)) {
                error_ = path_ + "/" + key + ": unknown member";
                return;
            }
    }
    std::string PathOf(const char* name) const { return path_ + "/" + name; }
    void Fail(const char* name, const std::string& problem) {
        if (error_.empty()) error_ = PathOf(name) + ": " + problem;
    }

private:
    const json* Find(const char* name) {
        known_.insert(name);
        if (!error_.empty()) return nullptr;
        auto it = object_.find(name);
        return it == object_.end() ? nullptr : &*it;
    }

    const json& object_;
    std::string path_;
    std::string& error_;
    std::set<std::string, std::less<>> known_;
};

std::map<std::string, std::shared_ptr<CPVideoList>, std::less<>>& Resources() {
    static std::map<std::string, std::shared_ptr<CPVideoList>, std::less<>> resources;
    return resources;
}

}  // namespace

std::shared_ptr<CPVideoList> CPVideoList::Parse(std::string_view text, const std::string& source,
                                                std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<CPVideoList> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // With exceptions off, a syntax error comes back as a discarded value.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail(source + ": not valid JSON");
    if (!root.is_object()) return fail(source + ": expected an object with a \"list\"");
    for (const auto& [key, value] : root.items())
        if (key != "list") return fail(source + "/" + key + ": unknown member");
    auto result = std::make_shared<CPVideoList>();
    auto it = root.find("list");
    // No "list" member gives an empty list, not an error.
    if (it == root.end()) return result;
    if (!it->is_array()) return fail(source + "/list: expected an array");
    // Missing clips are collected and logged only once the whole list is accepted, so a refused
    // text reports its one reason alone.
    std::vector<std::string> missingClips;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& item = (*it)[i];
        std::string path = source + "/list/" + std::to_string(i);
        if (!item.is_object()) return fail(path + ": expected an object");
        VideoAndUrl entry;
        std::string clip, problem;
        EntryReader r(item, path, problem);
        r.Text("name", entry.name);
        r.Text("videoClip", clip);
        r.Weight("weight", entry.weight);
        r.Text("iosUrl", entry.iosUrl);
        r.Text("androidUrl", entry.androidUrl);
        r.RejectUnknown();
        // The name is checked before it is joined to the content folder and looked up on disk.
        if (problem.empty() && !clip.empty() && !IsContentFileName(clip))
            r.Fail("videoClip",
                   "expected a file under the content folder (letters, digits, _ - . /; no \"..\")");
        if (!problem.empty()) return fail(problem);
        if (!clip.empty()) {
            std::string file = engine::Content::Path(clip);
            // The error_code overload reports a failed lookup as false instead of throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec))
                entry.videoClip = engine::VideoClip::FromFile(file);
            else
                missingClips.push_back(r.PathOf("videoClip") + ": no such file '" + clip + "'");
        }
        result->list.push_back(std::move(entry));
    }
    for (const std::string& line : missingClips)
        HalcyraLogger::Error(line);
    return result;
}

std::shared_ptr<CPVideoList> CPVideoList::LoadResource(std::string_view name) {
    auto& resources = Resources();
    if (auto it = resources.find(name); it != resources.end()) return it->second;
    if (!IsContentFileName(name)) {
        HalcyraLogger::Error("'" + std::string(name) + "' is not a resource name");
        return nullptr;
    }
    std::string path = engine::Content::ResourcePath(name);
    std::error_code ec;
    // Anything else by that name is read and refused with a reason (a device never ends).
    if (!std::filesystem::exists(path, ec)) return nullptr;
    std::string text, error;
    if (!engine::Content::ReadText(path, MAX_FILE_BYTES, text, &error)) {
        HalcyraLogger::Error(error);
        return nullptr;
    }
    auto list = Parse(text, path, &error);
    if (!list) {
        HalcyraLogger::Error(error);
        return nullptr;
    }
    // The key is a string of its own because name is only a view.
    resources.emplace(std::string(name), list);
    return list;
}

// Controls that hold a list keep it alive; the next LoadResource reads the file afresh, giving a
// list nobody has filtered or sorted yet.
void CPVideoList::ClearResources() {
    Resources().clear();
}

}  // namespace Brisko
