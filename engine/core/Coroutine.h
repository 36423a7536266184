// <coroutine>, or on an older library (clang 14's libc++) the Coroutines TS names brought into std:
// clang 14 accepts the TS's types for C++20 coroutines.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
// Every routine would warn that LLVM 15 drops the TS's names; by then <coroutine> is there.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
