/*
 * Holds the process-wide registry of component types and enums, and the code that copies values by
 * description. Registration stores entries that the lookups then hand out as pointers. CopyValue
 * and CopyFields call each other to descend through records and arrays, passing references to the
 * caller's remap function on the way.
 */
#include "engine/core/Reflection.h"

#include <cstring>
#include <deque>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

struct RegistryState {
    std::deque<ComponentType> types;  // stable addresses
    std::map<std::string, ComponentType*, std::less<>> byName;
    std::map<std::type_index, ComponentType*> byType;
    std::deque<EnumDesc> enums;
};

// Never deleted, so descriptions stay usable even while static objects are being destroyed.
RegistryState& R() {
    static RegistryState* r = new RegistryState();
    return *r;
}

// Mirrors the two members of Ref<T>, in the same order. The assertion below checks only the size,
// so a reordering in Ref must be repeated here.
struct RefLayout {
    std::uint32_t slot;
    std::uint32_t generation;
};
static_assert(sizeof(RefLayout) == sizeof(Ref<Object>));

}  // namespace

// With duplicate values the first entry wins. The pointer refers into the values list, and null
// means no match.
const std::string* EnumDesc::NameOf(long long v) const {
    for (const auto& [n, value] : values)
        if (value == v) return &n;
    return nullptr;
}

const long long* EnumDesc::ValueOf(std::string_view n) const {
    for (const auto& [name, value] : values)
        if (name == n) return &value;
    return nullptr;
}

const FieldDesc* RecordDesc::FindField(std::string_view n) const {
    for (const FieldDesc& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// A type counts as its own kind. Types are compared by address, which works because each
// description is stored once and never moves.
bool ComponentType::IsA(const ComponentType& other) const {
    for (const ComponentType* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// Returns a modifiable entry that RegisterComponent then completes with the factory, base and
// fields.
ComponentType& Registry::Store(std::string name, std::type_index type) {
    RegistryState& r = R();
    ComponentType& ct =
        r.types.emplace_back(ComponentType{name, type, nullptr, nullptr, RecordDesc{name, {}}});
    r.byName[ct.name] = &ct;
    r.byType[type] = &ct;
    return ct;
}

EnumDesc* Registry::StoreEnum(std::string name, std::vector<std::pair<std::string, long long>> values) {
    return &R().enums.emplace_back(EnumDesc{std::move(name), std::move(values)});
}

const ComponentType* Registry::Find(std::string_view name) {
    auto& m = R().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

const ComponentType* Registry::Find(std::type_index type) {
    auto& m = R().byType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

// Uses the dynamic type and needs an exact match: an unregistered subclass gives null even when
// its base is registered.
const ComponentType* Registry::TypeOfComponent(const Component& c) {
    return Find(std::type_index(typeid(c)));
}

std::vector<const ComponentType*> Registry::All() {
    std::vector<const ComponentType*> out;
    for (const ComponentType& t : R().types)
        out.push_back(&t);
    return out;
}

namespace detail {

TypeDesc* MakeScalar(FieldKind kind, std::size_t size, const char* name) {
    auto* d = new TypeDesc();  // type descriptions live for the whole process
    d->kind = kind;
    d->size = size;
    d->name = name;
    return d;
}

}  // namespace detail

namespace reflection {

Object* ObjectItself(GameObject& go) {
    return &go;
}

// Follows the order of the component list, so the earliest accepted component is chosen.
Object* FirstComponent(GameObject& go, bool (*accepts)(Object*)) {
    for (const auto& c : go.Components())
        if (accepts(c.get())) return c.get();
    return nullptr;
}

// The target type is unknown here, so the bytes are copied out rather than read through a cast
// pointer. A destroyed target gives null.
Object* GetRef(const void* ref) {
    RefLayout r;
    std::memcpy(&r, ref, sizeof r);
    return Object::Lookup(r.slot, r.generation);
}

void SetRef(void* ref, Object* object) {
    // Zeros form the empty handle, because slot 0 is never given to an object.
    RefLayout r{0, 0};
    if (object) r = {object->Slot(), object->Generation()};
    std::memcpy(ref, &r, sizeof r);
}

void CopyValue(const TypeDesc& type, const void* src, void* dst, RemapFn remap, void* context) {
    switch (type.kind) {
        case FieldKind::String:
            *static_cast<std::string*>(dst) = *static_cast<const std::string*>(src);
            break;
        case FieldKind::Ref: {
            Object* target = GetRef(src);
            // The remap function is never called with null, and a handle to a destroyed object is
            // written out as empty.
            SetRef(dst, target && remap ? remap(target, context) : target);
            break;
        }
        case FieldKind::Array: {
            std::size_t n = type.array.size(src);
            // Resizing comes first so that every dst element exists before it is filled. The
            // const_cast is needed only because the accessor takes a mutable pointer; src is just
            // read.
            type.array.resize(dst, n);
            for (std::size_t i = 0; i < n; ++i)
                CopyValue(*type.element, type.array.at(const_cast<void*>(src), i), type.array.at(dst, i),
                          remap, context);
            break;
        }
        case FieldKind::Record:
            CopyFields(*type.record, src, dst, remap, context);
            break;
        default:
            std::memcpy(dst, src, type.size);  // plain values
            break;
    }
}

// Offsets must be measured from the pointers passed in. For components that is the Component base,
// so callers convert to Component* first, as CloneTree does.
void CopyFields(const RecordDesc& record, const void* src, void* dst, RemapFn remap, void* context) {
    for (const FieldDesc& f : record.fields)
        CopyValue(*f.type, static_cast<const char*>(src) + f.offset, static_cast<char*>(dst) + f.offset,
                  remap, context);
}

}  // namespace reflection
// These match the extern declarations in the header. They are made here because the dynamic_cast
// inside needs the full GameObject and Transform definitions, which this file includes.
template const TypeDesc* TypeOf<Ref<GameObject>>();
template const TypeDesc* TypeOf<Ref<Transform>>();
template const TypeDesc* TypeOf<std::vector<Ref<GameObject>>>();
template const TypeDesc* TypeOf<std::vector<Ref<Transform>>>();

}  // namespace engine
