// The type-and-field registry: component types by name, their serialised fields, plain records and
// enums. One description drives scene loading, copying (Instantiate) and inspection.
//
//   struct Spinner : Component {
//       float speed = 90;
//       static void Reflect(Reflector<Spinner>& r) { r.Field("speed", &Spinner::speed); }
//   };
//   Registry::RegisterComponent<Spinner>("Spinner");
//
// Field types: bool, int, float, double, std::string, Vector2/3/4, Quaternion, Color, registered enums,
// Ref<GameObject>/Ref<Transform>/Ref<any component>, std::vector of any of these, and plain records
// that have a static Reflect (fields of record type, vectors of records).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class Component;
class GameObject;
class Transform;

enum class FieldKind {
    Bool,
    Int,
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Enum,
    Ref,
    Array,
    Record
};

struct EnumDesc {
    std::string name;
    std::vector<std::pair<std::string, long long>> values;
    const std::string* NameOf(long long v) const;
    const long long* ValueOf(std::string_view n) const;
};

struct TypeDesc;

struct FieldDesc {
    std::string name;
    std::size_t offset;  // from the start of the record (for components: from the Component base)
    const TypeDesc* type;
};

struct RecordDesc {
    std::string name;
    std::vector<FieldDesc> fields;
    const FieldDesc* FindField(std::string_view n) const;
};

struct ArrayOps {
    std::size_t (*size)(const void*);
    void (*resize)(void*, std::size_t);
    void* (*at)(void*, std::size_t);
};

struct TypeDesc {
    FieldKind kind;
    std::size_t size = 0;
    std::string name;
    const EnumDesc* enumDesc = nullptr;  // Enum: filled by Registry::RegisterEnum
    // Ref: which object a reference may hold; resolve picks the right object from a GameObject.
    bool refIsGameObject = false;
    Object* (*refResolve)(GameObject&) = nullptr;
    bool (*refAccepts)(Object*) = nullptr;
    const TypeDesc* element = nullptr;  // Array
    ArrayOps array{};
    const RecordDesc* record = nullptr;  // Record
};

template <class T>
const TypeDesc* TypeOf();

template <class T>
class Reflector {
public:
    explicit Reflector(RecordDesc& desc, const T& sample, std::size_t baseOffset)
        : desc_(desc), sample_(sample), base_(baseOffset) {}
    template <class C, class F>
    Reflector& Field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        auto at = reinterpret_cast<const char*>(&(sample_.*member));
        auto start = reinterpret_cast<const char*>(&sample_);
        desc_.fields.push_back({std::move(name), static_cast<std::size_t>(at - start) + base_, TypeOf<F>()});
        return *this;
    }

private:
    RecordDesc& desc_;
    const T& sample_;
    std::size_t base_;
};

struct ComponentType {
    std::string name;
    std::type_index type;
    const ComponentType* base = nullptr;
    std::unique_ptr<Component> (*create)() = nullptr;
    RecordDesc record;  // all serialised fields, base fields first
    bool IsA(const ComponentType& other) const;
};

template <class T>
concept Reflectable = requires(Reflector<T>& r) {
    T::Reflect(r);
};

class Registry {
public:
    template <class T, class Base = Component>
    static const ComponentType& RegisterComponent(std::string name);

    template <class E>
    static void RegisterEnum(std::string name, std::vector<std::pair<std::string, long long>> values) {
        static_assert(std::is_enum_v<E>);
        EnumDesc* d = StoreEnum(std::move(name), std::move(values));
        const_cast<TypeDesc*>(TypeOf<E>())->enumDesc = d;
        const_cast<TypeDesc*>(TypeOf<E>())->name = d->name;
    }
    template <class E>
    static std::string EnumName(E value) {
        const EnumDesc* d = TypeOf<E>()->enumDesc;
        long long v = static_cast<long long>(value);
        const std::string* n = d ? d->NameOf(v) : nullptr;
        return n ? *n : std::to_string(v);
    }

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    static const ComponentType* TypeOfComponent(const Component& c);
    static std::vector<const ComponentType*> All();

private:
    static ComponentType& Store(std::string name, std::type_index type);
    static EnumDesc* StoreEnum(std::string name, std::vector<std::pair<std::string, long long>> values);
};

// Reads and writes field values through a TypeDesc. Ref remapping is supplied by the caller.
namespace reflection {

using RemapFn = Object* (*)(Object*, void* context);
// Copies one value of the described type; references are passed through remap.
void CopyValue(const TypeDesc& type, const void* src, void* dst, RemapFn remap, void* context);
void CopyFields(const RecordDesc& record, const void* src, void* dst, RemapFn remap, void* context);

// Raw access to a Ref<T> of any T (all have the same layout).
Object* GetRef(const void* ref);
void SetRef(void* ref, Object* object);

// What a Ref field's resolve returns: the object itself, or its first component the field accepts.
Object* ObjectItself(GameObject& go);
Object* FirstComponent(GameObject& go, bool (*accepts)(Object*));

}  // namespace reflection

// ---- implementation details ----

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

TypeDesc* MakeScalar(FieldKind kind, std::size_t size, const char* name);

template <class T>
TypeDesc* MakeTypeDesc() {
    if constexpr (std::is_same_v<T, bool>)
        return MakeScalar(FieldKind::Bool, sizeof(T), "bool");
    else if constexpr (std::is_enum_v<T>)
        return MakeScalar(FieldKind::Enum, sizeof(T), "enum");
    else if constexpr (std::is_same_v<T, int>)
        return MakeScalar(FieldKind::Int, sizeof(T), "int");
    else if constexpr (std::is_same_v<T, float>)
        return MakeScalar(FieldKind::Float, sizeof(T), "float");
    else if constexpr (std::is_same_v<T, double>)
        return MakeScalar(FieldKind::Double, sizeof(T), "double");
    else if constexpr (std::is_same_v<T, std::string>)
        return MakeScalar(FieldKind::String, sizeof(T), "string");
    else if constexpr (std::is_same_v<T, Vector2>)
        return MakeScalar(FieldKind::Vector2, sizeof(T), "Vector2");
    else if constexpr (std::is_same_v<T, Vector3>)
        return MakeScalar(FieldKind::Vector3, sizeof(T), "Vector3");
    else if constexpr (std::is_same_v<T, Vector4>)
        return MakeScalar(FieldKind::Vector4, sizeof(T), "Vector4");
    else if constexpr (std::is_same_v<T, Quaternion>)
        return MakeScalar(FieldKind::Quaternion, sizeof(T), "Quaternion");
    else if constexpr (std::is_same_v<T, Color>)
        return MakeScalar(FieldKind::Color, sizeof(T), "Color");
    else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        auto* d = MakeScalar(FieldKind::Ref, sizeof(T), "Ref");
        d->refIsGameObject = std::is_same_v<Target, GameObject>;
        d->refAccepts = [](Object* o) -> bool { return dynamic_cast<Target*>(o) != nullptr; };
        if constexpr (std::is_same_v<Target, GameObject>)
            d->refResolve = &reflection::ObjectItself;
        else
            d->refResolve = [](GameObject& go) {
                return reflection::FirstComponent(
                    go, [](Object* o) { return dynamic_cast<Target*>(o) != nullptr; });
            };
        return d;
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        auto* d = MakeScalar(FieldKind::Array, sizeof(T), "array");
        d->element = TypeOf<E>();
        d->array.size = [](const void* v) { return static_cast<const T*>(v)->size(); };
        d->array.resize = [](void* v, std::size_t n) { static_cast<T*>(v)->resize(n); };
        d->array.at = [](void* v, std::size_t i) -> void* { return &(*static_cast<T*>(v))[i]; };
        return d;
    } else if constexpr (Reflectable<T>) {
        auto* d = MakeScalar(FieldKind::Record, sizeof(T), "record");
        auto* rec = new RecordDesc();  // lives for the process, like every type description
        T sample{};
        Reflector<T> r(*rec, sample, 0);
        T::Reflect(r);
        d->record = rec;
        return d;
    } else {
        static_assert(sizeof(T) == 0, "type cannot be a serialised field");
        return nullptr;
    }
}

}  // namespace detail

template <class T>
const TypeDesc* TypeOf() {
    static const TypeDesc* desc = detail::MakeTypeDesc<T>();
    return desc;
}

// Made once, in Reflection.cpp: a field of these types then needs only the declaration of its target.
extern template const TypeDesc* TypeOf<Ref<GameObject>>();
extern template const TypeDesc* TypeOf<Ref<Transform>>();
extern template const TypeDesc* TypeOf<std::vector<Ref<GameObject>>>();
extern template const TypeDesc* TypeOf<std::vector<Ref<Transform>>>();

template <class T, class Base>
const ComponentType& Registry::RegisterComponent(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(std::is_base_of_v<Base, T>);
    if (const ComponentType* existing = Find(std::type_index(typeid(T)))) return *existing;
    ComponentType& ct = Store(std::move(name), std::type_index(typeid(T)));
    ct.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    if constexpr (!std::is_same_v<Base, Component>) {
        const ComponentType* b = Find(std::type_index(typeid(Base)));
        ct.base = b;
        if (b) ct.record.fields = b->record.fields;
    }
    if constexpr (Reflectable<T>) {
        T sample{};
        std::size_t base =
            static_cast<std::size_t>(reinterpret_cast<const char*>(&sample) -
                                     reinterpret_cast<const char*>(static_cast<Component*>(&sample)));
        Reflector<T> r(ct.record, sample, base);
        T::Reflect(r);
    }
    return ct;
}

}  // namespace engine
