// Relaxed atomic access to a plain object: std::atomic_ref, or the compiler's own atomics where the
// library lacks it (clang 14's libc++).
#pragma once

#include <atomic>

namespace engine {

template <class T>
T RelaxedLoad(T& object) {
#if defined(__cpp_lib_atomic_ref)
    return std::atomic_ref<T>(object).load(std::memory_order_relaxed);
#else
    T value;
    __atomic_load(&object, &value, __ATOMIC_RELAXED);
    return value;
#endif
}

template <class T>
void RelaxedStore(T& object, T value) {
#if defined(__cpp_lib_atomic_ref)
    std::atomic_ref<T>(object).store(value, std::memory_order_relaxed);
#else
    __atomic_store(&object, &value, __ATOMIC_RELAXED);
#endif
}

}  // namespace engine
