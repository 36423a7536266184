/*
 * Builds the paths of data files under one shared root folder and reads them with a size limit.
 * The scene, template and resource helpers add their folder and extension, then pass through Path.
 */
#include "engine/core/Content.h"

#include <cstdlib>

#include "engine/core/BoundedRead.h"

namespace engine {
namespace {

std::string& RootRef() {
    // Worked out on first use and kept, so later changes to the environment variable do nothing. A
    // variable set to nothing counts as unset.
    static std::string root = [] {
        if (const char* env = std::getenv("TRAILTOWN_CONTENT_DIR"); env && *env) return std::string(env);
        return std::string(TRAILTOWN_DEFAULT_CONTENT_DIR);
    }();
    return root;
}

}  // namespace

const std::string& Content::Root() {
    return RootRef();
}
void Content::SetRoot(std::string root) {
    RootRef() = std::move(root);
}

std::string Content::Path(std::string_view relative) {
    std::string p = Root();
    // Both "/data" and "/data/" give "/data/scenes/a.json"; an empty root leaves the path
    // relative.
    if (!p.empty() && p.back() != '/') p += '/';
    p += relative;
    return p;
}

std::string Content::ScenePath(std::string_view name) {
    return Path("scenes/" + std::string(name) + ".json");
}

std::string Content::TemplatePath(std::string_view name) {
    return Path("templates/" + std::string(name) + ".json");
}

std::string Content::ResourcePath(std::string_view name, std::string_view extension) {
    return Path("resources/" + std::string(name) + std::string(extension));
}

bool Content::ReadText(const std::string& path, std::size_t maxBytes, std::string& out, std::string* error) {
    return ReadFileBounded(path, maxBytes, out, error) == ReadOutcome::Ok;
}

}  // namespace engine
