/*
 * Builds GameObjects from JSON text and reports any failure as one error string. ReadScene and
 * ReadTemplate each make a fresh SceneReader and call its Run once. Run parses the text, then
 * walks the document and creates each object, component and field value as it meets them. A
 * reference to an id is only queued during that walk and is set by ResolveFixups once the whole
 * file is built. Any mistake in the content throws a LoadError, which Run catches, so the caller
 * gets either every object of the file or none.
 */
#include "engine/core/SceneIO.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/ColorText.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"

namespace engine {

using nlohmann::json;

namespace {

// Thrown by Fail and caught in Run, so it does not leave this file.
struct LoadError {
    std::string message;
};

// A reference waiting for its target. ref is the address of the field inside an object already
// built, so that storage must not move before ResolveFixups runs. path is finished text because
// the Path chain it came from lives on the stack and is gone by then.
struct Fixup {
    void* ref;
    const TypeDesc* type;
    std::string id;
    std::string path;
};

// What TemplateLibrary::LastParsedScene points to. Run casts that untyped pointer back without a
// check, so nothing of another type may be stored there. The document is reused only when both the
// file label and the full text are equal.
struct ParsedScene {
    std::string file;
    std::string text;
    json doc;
};

// Gives the 1-based line and column of a 0-based byte offset. For the text "{", newline, two
// spaces, "x", offset 4 is the x and gives "2:3". Columns count bytes, so a character of several
// bytes in UTF-8 moves the column by more than one. An offset past the end stops at the end of the
// text.
std::string LineColumn(std::string_view text, std::size_t byte) {
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return std::to_string(line) + ":" + std::to_string(col);
}

// Where a value sits in the file ("/objects/3/components/1/speed"), turned into text only for an
// error message: building that text for every value read was a tenth of loading a scene.
class Path {
public:
    Path() = default;
    // Keeps a pointer to the parent and a view of the key, copying neither, so both must outlive
    // this Path. A temporary passed straight into a call is fine, as it lives until that call
    // returns.
    Path(const Path& parent, std::string_view key) : parent_(&parent), key_(key) {}
    Path(const Path& parent, std::size_t index) : parent_(&parent), index_(index), isIndex_(true) {}
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;

    // Recurses up to the root, which has no parent and gives an empty text, then adds one step on
    // the way back: root, "objects", 3 becomes "/objects/3".
    std::string Str() const {
        if (!parent_) return "";
        return parent_->Str() + "/" + (isIndex_ ? std::to_string(index_) : std::string(key_));
    }

private:
    const Path* parent_ = nullptr;
    std::string_view key_;
    std::size_t index_ = 0;
    bool isIndex_ = false;
};

}  // namespace

// Good for one Run only: the ids, fixups and component count gathered for a file are not reset
// afterwards.
class SceneReader {
public:
    SceneReader(const std::string& file, TemplateLibrary& templates) : file_(file), templates_(templates) {}

    SceneData Run(std::string_view text, bool isTemplate) {
        SceneData out;
        // Parsing is most of a reload (GamePlay is ~300 KB of JSON), so the last scene's document is
        // kept and reused while the file's text is unchanged; templates are cached as objects already.
        auto* last = isTemplate ? nullptr : static_cast<ParsedScene*>(templates_.LastParsedScene().get());
        // Templates read while this scene is being built go through Run with isTemplate set and so
        // leave the kept document alone. That is why last stays valid for the whole walk.
        bool reused = last && last->file == file_ && last->text == text;
        json parsed;
        try {
            if (!reused) parsed = json::parse(text.begin(), text.end());
        } catch (const json::parse_error& e) {
            // The parser counts bytes from 1 and LineColumn from 0, hence the subtraction; a byte
            // of 0 is kept at 0 rather than wrapping round.
            out.error = file_ + ":" + LineColumn(text, e.byte > 0 ? e.byte - 1 : 0) +
                        ": syntax error: " + ParseMessage(e.what());
            return out;
        } catch (const json::exception& e) {
            // Not only syntax: a number too large for a double (1e400) is an out_of_range error.
            out.error = file_ + ": " + ParseMessage(e.what());
            return out;
        }
        // A reference, so a reused document is read in place without copying it.
        const json& doc = reused ? last->doc : parsed;
        try {
            if (isTemplate) {
                // In a template the document itself is the one root object, so its errors have
                // paths that start at "/".
                ReadObject(doc, Path(), nullptr);
            } else {
                const Path root, objectsPath(root, "objects");
                if (!doc.is_object()) Fail(root, "a scene is an object with an \"objects\" list");
                for (auto it = doc.begin(); it != doc.end(); ++it)
                    if (it.key() != "objects") Fail(Path(root, it.key()), "unknown key");
                auto objs = doc.find("objects");
                if (objs == doc.end() || !objs->is_array()) Fail(objectsPath, "expected a list of objects");
                for (std::size_t i = 0; i < objs->size(); ++i)
                    ReadObject((*objs)[i], Path(objectsPath, i), nullptr);
            }
            // Has to come after the last object is read: a reference may name an object that
            // stands further down in the file.
            ResolveFixups();
        } catch (const LoadError& e) {
            out.error = e.message;
            objects_.clear();
            return out;
        }
        out.ok = true;
        out.objects = std::move(objects_);
        // Kept only after a full success, so a file that failed is parsed again next time. Moving
        // parsed out must be the last step, because doc refers to it until here.
        if (!isTemplate && !reused)
            templates_.LastParsedScene() =
                std::make_shared<ParsedScene>(ParsedScene{file_, std::string(text), std::move(parsed)});
        return out;
    }

private:
    static constexpr int MAX_DEPTH = 64;

    // The path is turned into text here, when something has already failed. ResolveFixups uses the
    // other overload, as it has only the saved text.
    [[noreturn]] void Fail(const Path& path, const std::string& message) const { Fail(path.Str(), message); }
    [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
        throw LoadError{file_ + ": " + (path.empty() ? "/" : path) + ": " + message};
    }

    // Drops everything up to the first ": ", since the position is already given by the caller; a
    // message without one is returned whole.
    static std::string ParseMessage(const std::string& what) {
        // nlohmann prefixes "[json.exception.parse_error.101] parse error at line 1, column 2: "
        auto pos = what.find(": ");
        return pos == std::string::npos ? what : what.substr(pos + 2);
    }

    // Builds one object and, by recursion, its children. The keys are first gathered and then
    // applied in a fixed order, whatever their order in the file, because later steps need earlier
    // ones: the transform goes into the GameObject's constructor, and components and children need
    // the finished object.
    void ReadObject(const json& j, const Path& path, GameObject* parent, int depth = 0) {
        // Real trees are a few levels deep; a hostile one must not overflow the stack.
        if (depth > MAX_DEPTH)
            Fail(path, "objects nested too deeply (more than " + std::to_string(MAX_DEPTH) + " levels)");
        if (!j.is_object()) Fail(path, "expected an object");
        // A file under its size cap can still hold hundreds of thousands of empty objects, each far
        // larger built than written.
        if (objects_.size() >= MAX_SCENE_OBJECTS)
            Fail(path, "more than " + std::to_string(MAX_SCENE_OBJECTS) + " objects in one file");
        // One pass over the keys finds every known one: a scene has thousands of objects, and a lookup
        // per key name was a large part of reading them.
        enum Key {
            ID,
            NAME,
            TAG,
            ACTIVE,
            POSITION,
            ROTATION,
            SCALE,
            TRANSFORM,
            COMPONENTS,
            CHILDREN,
            KEY_COUNT
        };
        // In the same order as Key: the position of a name in this table is used as its enum
        // value, so a new key must be added at the same place in both.
        static constexpr std::string_view KEYS[KEY_COUNT] = {"id",         "name",     "tag",   "active",
                                                             "position",   "rotation", "scale", "transform",
                                                             "components", "children"};
        // An entry left null means the key is absent, and the object keeps what its constructor
        // gave it.
        const json* at[KEY_COUNT] = {};
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string_view key = it.key();
            int found = -1;
            for (int k = 0; k < KEY_COUNT && found < 0; ++k)
                if (key == KEYS[k]) found = k;
            if (found < 0) Fail(Path(path, it.key()), "unknown key of an object");
            at[found] = &it.value();
        }
        std::unique_ptr<Transform> transform;
        const ComponentType* transformType = nullptr;
        const json* transformFields = nullptr;
        if (const json* t = at[TRANSFORM]) {
            // The order of the tests matters: looking up a missing key with [] on a const json is
            // undefined behaviour, so contains comes first.
            if (!t->is_object() || !t->contains("type") || !(*t)["type"].is_string())
                Fail(Path(path, "transform"), "expected {\"type\": \"...\", fields...}");
            std::string typeName = (*t)["type"];
            transformType = Registry::Find(typeName);
            const ComponentType* base = Registry::Find(std::type_index(typeid(Transform)));
            // The static_cast below does no checking of its own. It is valid only because IsA has
            // shown that the registered type derives from Transform.
            if (!transformType || !base || !transformType->IsA(*base))
                Fail(Path(Path(path, "transform"), "type"), "unknown transform type '" + typeName + "'");
            transform.reset(static_cast<Transform*>(transformType->create().release()));
            transformFields = t;
        }
        std::string name = "GameObject";
        if (const json* n = at[NAME]) {
            if (!n->is_string()) Fail(Path(path, "name"), "expected a text");
            name = n->get_ref<const std::string&>();
        }
        auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), std::move(transform)));
        GameObject* go = owned.get();
        // Stored before the children are read, which puts parents ahead of children and the root
        // of a template at the front, where TemplateLibrary looks for it. go stays valid as the
        // vector grows, since only the owning pointers move.
        objects_.push_back(std::move(owned));
        if (const json* id = at[ID]) RegisterId(*id, Path(path, "id"), go);
        if (const json* t = at[TAG]) {
            if (!t->is_string()) Fail(Path(path, "tag"), "expected a text");
            go->tag = t->get_ref<const std::string&>();
        }
        if (const json* a = at[ACTIVE]) {
            if (!a->is_boolean()) Fail(Path(path, "active"), "expected true or false");
            go->activeSelf_ = a->get<bool>();
        }
        Transform* tr = go->transform;
        if (const json* p = at[POSITION]) {
            Vector3 v;
            ReadValue(*p, *TypeOf<Vector3>(), &v, Path(path, "position"));
            tr->SetLocalPosition(v);
        }
        if (const json* r = at[ROTATION]) {
            Quaternion q;
            ReadValue(*r, *TypeOf<Quaternion>(), &q, Path(path, "rotation"));
            tr->SetLocalRotation(q);
        }
        if (const json* sc = at[SCALE]) {
            Vector3 v;
            ReadValue(*sc, *TypeOf<Vector3>(), &v, Path(path, "scale"));
            tr->SetLocalScale(v);
        }
        // Read after position, rotation and scale, so a field given inside "transform" is written
        // last. The cast to Component matters: ReadFields adds offsets to an untyped address, and
        // ReadComponent also hands it a Component pointer.
        if (transformFields)
            ReadFields(*transformFields, transformType->record, static_cast<Component*>(tr),
                       Path(path, "transform"), {"type"});
        if (parent) tr->SetParent(parent->transform, false);

        if (const json* cs = at[COMPONENTS]) {
            if (!cs->is_array()) Fail(Path(path, "components"), "expected a list");
            // A named variable because the Path of each list entry points to it.
            const Path components(path, "components");
            for (std::size_t i = 0; i < cs->size(); ++i)
                ReadComponent((*cs)[i], Path(components, i), *go);
        }
        if (const json* ch = at[CHILDREN]) {
            if (!ch->is_array()) Fail(Path(path, "children"), "expected a list");
            const Path children(path, "children");
            for (std::size_t i = 0; i < ch->size(); ++i)
                ReadObject((*ch)[i], Path(children, i), go, depth + 1);
        }
    }

    // Creates a component by its type name, hands it to the object and then fills it in. Ownership
    // passes to go, and raw is used from there on. The enabled flag is set before the fields are
    // read.
    void ReadComponent(const json& j, const Path& path, GameObject& go) {
        if (!j.is_object()) Fail(path, "expected an object");
        // Counts over the whole file, not per object.
        if (++components_ > MAX_SCENE_COMPONENTS)
            Fail(path, "more than " + std::to_string(MAX_SCENE_COMPONENTS) + " components in one file");
        auto t = j.find("type");
        if (t == j.end() || !t->is_string()) Fail(Path(path, "type"), "missing component type");
        std::string typeName = *t;
        const ComponentType* type = Registry::Find(typeName);
        if (!type) Fail(Path(path, "type"), "unknown component type '" + typeName + "'");
        std::unique_ptr<Component> c = type->create();
        Component* raw = c.get();
        // Refused before it is added, so a type derived from Transform cannot arrive by this way
        // either.
        if (dynamic_cast<Transform*>(raw))
            Fail(Path(path, "type"), "a transform is given with \"transform\", not as a component");
        go.AddComponent(std::move(c));
        if (auto e = j.find("enabled"); e != j.end()) {
            if (!e->is_boolean()) Fail(Path(path, "enabled"), "expected true or false");
            raw->SetEnabled(*e);
        }
        if (auto id = j.find("id"); id != j.end()) RegisterId(*id, Path(path, "id"), raw);
        ReadFields(j, type->record, raw, path, {"type", "enabled", "id"});
    }

    // Writes each key of j into the field of that name, at base plus the field's offset. Fields
    // not mentioned keep the value they had, and an unknown name is an error rather than being
    // ignored. Names in reserved are skipped because the caller handles them itself.
    void ReadFields(const json& j, const RecordDesc& record, void* base, const Path& path,
                    std::initializer_list<std::string_view> reserved) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool skip = false;
            const std::string_view key = it.key();
            for (std::string_view r : reserved)
                skip = skip || key == r;
            if (skip) continue;
            const FieldDesc* f = record.FindField(it.key());
            if (!f) Fail(Path(path, it.key()), "unknown field '" + it.key() + "' of " + record.name);
            ReadValue(it.value(), *f->type, static_cast<char*>(base) + f->offset, Path(path, it.key()));
        }
    }

    // Integer ids are stored as text, so 7 and "7" are the same id and clash when both are given.
    // Objects and components share one set of ids. ReadRef builds its keys in the same way, and
    // the two must stay in step.
    void RegisterId(const json& id, const Path& path, Object* object) {
        if (!id.is_string() && !id.is_number_integer()) Fail(path, "an id is a text or an integer");
        std::string key = id.is_string() ? id.get<std::string>() : std::to_string(id.get<long long>());
        if (!ids_.emplace(key, object).second) Fail(path, "duplicate id '" + key + "'");
    }

    float Number(const json& j, const Path& path) {
        if (!j.is_number()) Fail(path, "expected a number");
        double d = j.get<double>();
        if (!std::isfinite(d)) Fail(path, "expected a finite number");
        return static_cast<float>(d);
    }

    // The list must have exactly n numbers; what describes the expected form for the error
    // message. Each element gets its own path, so a bad second number is reported at ".../1".
    void Floats(const json& j, float* out, std::size_t n, const Path& path, const char* what) {
        if (!j.is_array() || j.size() != n) Fail(path, std::string("expected ") + what);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = Number(j[i], Path(path, i));
    }

    // Converts one JSON value to the kind named by type and stores it at dst, which must already
    // hold a live object of that C++ type: the casts below trust the kind. Lists and records come
    // back here for their parts.
    void ReadValue(const json& j, const TypeDesc& type, void* dst, const Path& path) {
        switch (type.kind) {
            case FieldKind::Bool:
                if (!j.is_boolean()) Fail(path, "expected true or false");
                *static_cast<bool*>(dst) = j.get<bool>();
                break;
            case FieldKind::Int: {
                if (!j.is_number_integer()) Fail(path, "expected an integer");
                // Read as 64 bits first so that a value such as 3000000000 is seen to exceed the
                // int range and is refused instead of being cut down.
                long long v = j.get<long long>();
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                    Fail(path, "integer out of range");
                *static_cast<int*>(dst) = static_cast<int>(v);
                break;
            }
            case FieldKind::Float:
                *static_cast<float*>(dst) = Number(j, path);
                break;
            case FieldKind::Double:
                if (!j.is_number()) Fail(path, "expected a number");
                *static_cast<double*>(dst) = j.get<double>();
                break;
            case FieldKind::String:
                if (!j.is_string()) Fail(path, "expected a text");
                *static_cast<std::string*>(dst) = j.get<std::string>();
                break;
            // The vector kinds are filled as a run of floats, so their members must lie one after
            // another in the order of the list.
            case FieldKind::Vector2:
                Floats(j, static_cast<float*>(dst), 2, path, "[x, y]");
                break;
            case FieldKind::Vector3:
                Floats(j, static_cast<float*>(dst), 3, path, "[x, y, z]");
                break;
            case FieldKind::Vector4:
                Floats(j, static_cast<float*>(dst), 4, path, "[x, y, z, w]");
                break;
            case FieldKind::Quaternion: {
                float f[4];
                // The length decides the meaning: three numbers are Euler angles, four are the
                // quaternion itself. Any other value takes the second branch, whose error names
                // both forms.
                if (j.is_array() && j.size() == 3) {
                    Floats(j, f, 3, path, "Euler angles [x, y, z]");
                    *static_cast<Quaternion*>(dst) = Quaternion::Euler(f[0], f[1], f[2]);
                } else {
                    Floats(j, f, 4, path, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
                    *static_cast<Quaternion*>(dst) = Quaternion{f[0], f[1], f[2], f[3]}.Normalized();
                }
                break;
            }
            case FieldKind::Color:
                *static_cast<Color*>(dst) = ReadColor(j, path);
                break;
            case FieldKind::Enum:
                ReadEnum(j, type, dst, path);
                break;
            case FieldKind::Ref:
                ReadRef(j, type, dst, path);
                break;
            case FieldKind::Array: {
                if (!j.is_array()) Fail(path, "expected a list");
                // Resized once, before any element is read. A reference in the list queues the
                // address of its element, and a later resize could move it.
                type.array.resize(dst, j.size());
                for (std::size_t i = 0; i < j.size(); ++i)
                    ReadValue(j[i], *type.element, type.array.at(dst, i), Path(path, i));
                break;
            }
            case FieldKind::Record:
                if (!j.is_object()) Fail(path, "expected an object");
                // Nothing is reserved inside a record, so a key such as "type" or "id" is an
                // ordinary field there.
                ReadFields(j, *type.record, dst, path, {});
                break;
        }
    }

    Color ReadColor(const json& j, const Path& path) {
        if (j.is_string()) {
            Color c;
            if (!ParseHexColor(j.get<std::string>(), c)) Fail(path, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
            return c;
        }
        // Alpha starts at 1 and stays so when only three numbers are given: [1, 0, 0] becomes {1,
        // 0, 0, 1}.
        float f[4] = {1, 1, 1, 1};
        if (j.is_array() && j.size() == 3)
            Floats(j, f, 3, path, "[r, g, b]");
        else
            Floats(j, f, 4, path, "a colour \"#RRGGBB\", [r, g, b] or [r, g, b, a]");
        return {f[0], f[1], f[2], f[3]};
    }

    void ReadEnum(const json& j, const TypeDesc& type, void* dst, const Path& path) {
        long long v = 0;
        if (j.is_string()) {
            // A type without an enum description knows no names, so any text fails for it while
            // integers are still accepted.
            const long long* found = type.enumDesc ? type.enumDesc->ValueOf(j.get<std::string>()) : nullptr;
            if (!found) Fail(path, "unknown value '" + j.get<std::string>() + "' of " + type.name);
            v = *found;
        } else if (j.is_number_integer()) {
            v = j.get<long long>();
        } else {
            Fail(path, "expected a name of " + type.name + " or an integer");
        }
        // The enum's C++ type is not known here, only its size. Writing exactly that many bytes
        // keeps the neighbouring fields intact; a size other than 1, 2 or 8 is written as 4 bytes.
        switch (type.size) {
            case 1: {
                auto x = static_cast<std::int8_t>(v);
                std::memcpy(dst, &x, 1);
                break;
            }
            case 2: {
                auto x = static_cast<std::int16_t>(v);
                std::memcpy(dst, &x, 2);
                break;
            }
            case 8:
                std::memcpy(dst, &v, 8);
                break;
            default: {
                auto x = static_cast<std::int32_t>(v);
                std::memcpy(dst, &x, 4);
            }
        }
    }

    // A template reference is set at once, since its tree is complete, while an id waits in
    // fixups_. The field is cleared first, so a JSON null leaves it empty.
    void ReadRef(const json& j, const TypeDesc& type, void* dst, const Path& path) {
        reflection::SetRef(dst, nullptr);
        if (j.is_null()) return;
        // With exactly one key allowed, "ref" and "template" cannot both be given.
        if (!j.is_object() || j.size() != 1)
            Fail(path, "expected null, {\"ref\": id} or {\"template\": name}");
        if (auto r = j.find("ref"); r != j.end()) {
            if (!r->is_string() && !r->is_number_integer())
                Fail(Path(path, "ref"), "an id is a text or an integer");
            std::string key = r->is_string() ? r->get<std::string>() : std::to_string(r->get<long long>());
            fixups_.push_back({dst, &type, key, path.Str()});
            return;
        }
        if (auto t = j.find("template"); t != j.end()) {
            if (!t->is_string()) Fail(Path(path, "template"), "expected a template name");
            std::string err;
            // May read another file through a new SceneReader with its own ids, so ids in a
            // template and in the file that uses it do not clash. A circle of templates comes back
            // as null with the reason in err.
            GameObject* root = templates_.Get(t->get<std::string>(), &err);
            if (!root) Fail(Path(path, "template"), err);
            Object* target = type.refResolve(*root);
            if (!target)
                Fail(Path(path, "template"),
                     "template '" + t->get<std::string>() + "' has no object of the referenced type");
            reflection::SetRef(dst, target);
            return;
        }
        Fail(path, "expected null, {\"ref\": id} or {\"template\": name}");
    }

    // Sets each queued reference. An id may name an object, and then the field's type picks its
    // target from it. If it names a component the field accepts, that one is used; if it does not
    // fit, the search goes on from the object that component belongs to. The first reference
    // without a target fails the whole file.
    void ResolveFixups() {
        for (const Fixup& f : fixups_) {
            auto it = ids_.find(f.id);
            if (it == ids_.end()) Fail(f.path, "dangling reference: no object with id '" + f.id + "'");
            Object* target = it->second;
            if (auto* go = dynamic_cast<GameObject*>(target)) {
                target = f.type->refResolve(*go);
            } else if (!f.type->refAccepts(target)) {
                auto* c = dynamic_cast<Component*>(target);
                target = c ? f.type->refResolve(*c->gameObject) : nullptr;
            }
            if (!target) Fail(f.path, "object '" + f.id + "' has no component of the referenced type");
            reflection::SetRef(f.ref, target);
        }
    }

    std::string file_;
    TemplateLibrary& templates_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::size_t components_ = 0;
    // Plain pointers into what objects_ owns, usable only while those objects live.
    std::map<std::string, Object*> ids_;
    std::vector<Fixup> fixups_;
};

SceneData ReadScene(std::string_view text, const std::string& fileLabel, TemplateLibrary& templates) {
    return SceneReader(fileLabel, templates).Run(text, false);
}

// The result has a single root, which is the first of its objects.
SceneData ReadTemplate(std::string_view text, const std::string& fileLabel, TemplateLibrary& templates) {
    return SceneReader(fileLabel, templates).Run(text, true);
}

}  // namespace engine
