/*
 * Turns a JSON list of apps into ready-made answer texts, keyed by platform and bundle id. Load
 * checks the whole file and serializes each app's data once, so Answer is only a map lookup. Until
 * a Load succeeds, Answer finds nothing.
 */
#include "tools/settings-server/AppCatalog.h"

#include <nlohmann/json.hpp>

#include "engine/core/BoundedRead.h"

namespace settings_server {

bool AppCatalog::Load(const std::string& file, std::string& error) {
    std::string text;
    switch (engine::ReadFileBounded(file, MAX_FILE_BYTES, text, &error)) {
        case engine::ReadOutcome::Ok:
            break;
        case engine::ReadOutcome::TooLarge:
            // Keeps the message ReadFileBounded was given error for, unlike the two cases below,
            // which replace it.
            return false;
        case engine::ReadOutcome::CannotOpen:
        case engine::ReadOutcome::ReadError:
            error = file + ": cannot open";
            return false;
    }

    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = file + ": not valid JSON (" + e.what() + ")";
        return false;
    }
    if (!root.is_object() || !root.contains("apps") || !root["apps"].is_array()) {
        error = file + ": expected {\"apps\": [...]}";
        return false;
    }
    // Filled apart from answers_ and moved in only after the last entry has passed, so a failed
    // Load leaves the previous catalogue in place. If two entries share a platform and bundle id,
    // the later one wins.
    std::map<std::pair<std::string, std::string>, std::string> answers;
    for (std::size_t i = 0; i < root["apps"].size(); ++i) {
        const nlohmann::json& app = root["apps"][i];
        // Errors point at the entry by its index from 0, so the second app is reported as /apps/1.
        std::string where = file + ": /apps/" + std::to_string(i);
        if (!app.is_object()) {
            error = where + ": expected an object";
            return false;
        }
        auto platform = app.find("platform");
        auto bundleId = app.find("bundleId");
        if (platform == app.end() || !platform->is_string() ||
            (*platform != "android" && *platform != "ios" && *platform != "amazon")) {
            error = where + "/platform: expected \"android\", \"ios\" or \"amazon\"";
            return false;
        }
        if (bundleId == app.end() || !bundleId->is_string() || bundleId->get<std::string>().empty()) {
            error = where + "/bundleId: expected a non-empty text";
            return false;
        }
        auto data = app.find("data");
        if (data == app.end() || !data->is_object()) {
            error = where + "/data: expected an object";
            return false;
        }
        // Passed on as written, so a test can serve exactly the answer it needs.
        answers[{platform->get<std::string>(), bundleId->get<std::string>()}] =
            nlohmann::json{{"data", *data}}.dump();
    }
    answers_ = std::move(answers);
    return true;
}

// Both parts must match exactly, including upper and lower case; an unknown pair gives nullopt,
// leaving the caller to decide the reply.
std::optional<std::string> AppCatalog::Answer(const std::string& platform,
                                              const std::string& bundleId) const {
    auto it = answers_.find({platform, bundleId});
    if (it == answers_.end()) return std::nullopt;
    return it->second;
}

}  // namespace settings_server
