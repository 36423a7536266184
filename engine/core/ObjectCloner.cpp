/*
 * Clones in two passes. The first walks the tree recursively, creating bare copies and noting each
 * original with its copy in a map and a pair list. The second copies the reflected fields, with
 * Remap turning references inside the tree into references to the copies.
 */
#include "engine/core/ObjectCloner.h"

#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using CloneMap = std::unordered_map<const Object*, Object*>;

// An object absent from the map lies outside the cloned tree, so the reference keeps its original
// target.
Object* Remap(Object* original, void* context) {
    auto& map = *static_cast<CloneMap*>(context);
    auto it = map.find(original);
    return it == map.end() ? original : it->second;
}

}  // namespace

std::vector<std::unique_ptr<GameObject>> ObjectCloner::CloneTree(const GameObject& root) {
    std::vector<std::unique_ptr<GameObject>> out;
    std::vector<std::pair<const Component*, Component*>> pairs;
    CloneMap map;

    auto cloneOne = [&](const GameObject& src, GameObject* parentCopy, auto& self) -> void {
        const Transform* st = src.transform;
        const ComponentType* tt = Registry::TypeOfComponent(*st);
        std::unique_ptr<Transform> t;
        // A registered subclass of Transform is built by its own factory so the copy keeps the
        // dynamic type; for a plain Transform t stays empty.
        if (tt && tt->create && typeid(*st) != typeid(Transform))
            t.reset(static_cast<Transform*>(tt->create().release()));
        auto copy = std::unique_ptr<GameObject>(new GameObject(src.name, std::move(t)));
        GameObject* c = copy.get();
        c->tag = src.tag;
        c->activeSelf_ = src.activeSelf_;
        c->transform->localPosition_ = st->localPosition_;
        c->transform->localRotation_ = st->localRotation_;
        c->transform->localScale_ = st->localScale_;
        map[&src] = c;
        map[st] = c->transform;
        pairs.emplace_back(st, c->transform);
        if (parentCopy) {
            c->transform->parent_ = parentCopy->transform;
            parentCopy->transform->children_.push_back(c->transform);
        }
        for (const auto& comp : src.components_) {
            // The Transform was already made and paired above; going on would add a second one.
            if (comp.get() == st) continue;
            const ComponentType* type = Registry::TypeOfComponent(*comp);
            if (!type) {
                Log::Error("Instantiate: component of '" + src.name +
                           "' is not registered and was not copied");
                continue;
            }
            std::unique_ptr<Component> cc = type->create();
            cc->enabled_ = comp->enabled_;
            cc->name = comp->name;
            // Raw pointers are recorded before cc is moved away; the object itself stays put.
            map[comp.get()] = cc.get();
            pairs.emplace_back(comp.get(), cc.get());
            c->AddComponent(std::move(cc));
        }
        out.push_back(std::move(copy));
        for (const Transform* child : st->children_)
            self(*child->gameObject, c, self);
    };
    cloneOne(root, nullptr, cloneOne);

    // This must wait for the whole tree: a root field naming a grandchild would find no map entry
    // during the walk and keep the original.
    for (auto& [src, dst] : pairs) {
        const ComponentType* type = Registry::TypeOfComponent(*src);
        // Reached for an unregistered Transform type, whose position, rotation and scale were
        // already copied by hand.
        if (!type) continue;
        reflection::CopyFields(type->record, static_cast<const Component*>(src), static_cast<Component*>(dst),
                               Remap, &map);
    }
    return out;
}

}  // namespace engine
