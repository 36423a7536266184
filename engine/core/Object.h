// Base of everything that lives in a scene: game objects and their components.
// Each object holds a slot in a process-wide table; Ref<T> handles test that slot, so a handle to a
// destroyed object reads as empty instead of dangling.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::string name;

    // Unique among live objects; reused slots get a new generation, so ids of dead objects never match.
    std::uint64_t GetInstanceID() const { return (static_cast<std::uint64_t>(generation_) << 32) | slot_; }
    std::uint32_t Slot() const { return slot_; }
    std::uint32_t Generation() const { return generation_; }

    // Looks a handle up; null once the object has been destroyed.
    static Object* Lookup(std::uint32_t slot, std::uint32_t generation);
    // Whether p points at an object not yet freed, without reading it: for checks on raw pointers.
    // Quick only where TRAILTOWN_ASSERT is on; elsewhere it walks the whole table.
    static bool Exists(const Object* p);

protected:
    Object();

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

}  // namespace engine
