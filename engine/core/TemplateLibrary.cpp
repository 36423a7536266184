/*
 * Owns object trees by name and reads them from content files when first asked for. Get calls
 * ReadTemplate, which may call Get again for templates named inside the file; loading_ holds the
 * names in progress, so a circle ends in an error. Trees are stored root first and freed from the
 * back.
 */
#include "engine/core/TemplateLibrary.h"

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneIO.h"
#include "engine/core/Transform.h"

namespace engine {

TemplateLibrary::TemplateLibrary() = default;
TemplateLibrary::~TemplateLibrary() {
    // Children first, so no parent is freed under a child that still points at it.
    for (auto& [name, tree] : templates_)
        while (!tree.empty())
            tree.pop_back();
}

GameObject* TemplateLibrary::Get(const std::string& name, std::string* error) {
    // front is valid because Add refuses an empty tree.
    if (auto it = templates_.find(name); it != templates_.end()) return it->second.front().get();
    if (loading_.count(name)) {
        if (error) *error = "template '" + name + "' refers to itself through other templates";
        return nullptr;
    }
    std::string path = Content::TemplatePath(name);
    std::string text;
    if (!Content::ReadText(path, MAX_FILE_BYTES, text, error)) {
        if (error) *error = "unknown template '" + name + "' (" + *error + ")";
        return nullptr;
    }
    loading_.insert(name);
    SceneData data = ReadTemplate(text, path, *this);
    // Removed on failure too, so a later Get tries the file again.
    loading_.erase(name);
    if (!data.ok) {
        if (error) *error = data.error;
        return nullptr;
    }
    return Add(name, std::move(data.objects));
}

GameObject* TemplateLibrary::Add(const std::string& name, std::vector<std::unique_ptr<GameObject>> tree) {
    if (tree.empty()) return nullptr;
    auto& slot = templates_[name];
    // Frees the old tree, so pointers to it from an earlier Get are no longer valid.
    while (!slot.empty())
        slot.pop_back();
    slot = std::move(tree);
    return slot.front().get();
}

void TemplateLibrary::ReleaseFolder(std::string_view folder, std::string_view keep) {
    // The slash keeps "boards" from matching "boards2/a". Names are sorted, so all matches follow
    // one another.
    const std::string prefix = std::string(folder) + "/";
    for (auto it = templates_.lower_bound(prefix); it != templates_.end() && it->first.starts_with(prefix);) {
        if (it->first == keep) {
            ++it;
            continue;
        }
        while (!it->second.empty())
            it->second.pop_back();
        it = templates_.erase(it);
    }
}

std::unique_ptr<GameObject> TemplateLibrary::NewObject(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

}  // namespace engine
