#include "engine/core/Object.h"

#include <unordered_set>
#include <vector>

#include "engine/core/Assert.h"

namespace engine {
namespace {

struct TableSlot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

// Main thread only, like every scene object. Slot 0 is never used so that a zero handle is empty.
struct ObjectTable {
    std::vector<TableSlot> slots{TableSlot{}};
    std::vector<std::uint32_t> freeSlots;
    std::unordered_set<const Object*> live;  // kept only where the checks are on
};

ObjectTable& Table() {
    static ObjectTable* table = new ObjectTable();  // outlives static objects that may hold handles
    return *table;
}

}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    if (!t.freeSlots.empty()) {
        slot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    TableSlot& s = t.slots[slot_];
    s.generation += 1;
    s.object = this;
    generation_ = s.generation;
    if constexpr (ASSERTS_ON) t.live.insert(this);
}

Object::~Object() {
    ObjectTable& t = Table();
    TableSlot& s = t.slots[slot_];
    s.object = nullptr;
    s.generation += 1;
    t.freeSlots.push_back(slot_);
    if constexpr (ASSERTS_ON) t.live.erase(this);
}

Object* Object::Lookup(std::uint32_t slot, std::uint32_t generation) {
    ObjectTable& t = Table();
    if (slot == 0 || slot >= t.slots.size()) return nullptr;
    const TableSlot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

bool Object::Exists(const Object* p) {
    if (!p) return false;
    const ObjectTable& t = Table();
    if constexpr (ASSERTS_ON) return t.live.contains(p);
    for (const TableSlot& s : t.slots)
        if (s.object == p) return true;
    return false;
}

}  // namespace engine
