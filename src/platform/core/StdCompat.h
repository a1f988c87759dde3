#pragma once

#include <cstring>
#include <memory>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif

// Stand-ins for the few C++20 library pieces the web toolchain's standard library (LLVM 13's libc++)
// lacks. Where the library has them they are the library's own.
namespace swirl::compat
{

#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::suspend_always;
#else
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
#endif

/// The bits of `from` read as a To of the same size.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) To BitCast(const From& from)
noexcept
{
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

/// An array of `count` default-initialised (for plain types: uninitialised) elements.
template <class T>
requires std::is_unbounded_array_v<T> std::unique_ptr<T> MakeUniqueForOverwrite(std::size_t count)
{
    return std::unique_ptr<T>(new std::remove_extent_t<T>[count]);
}

} // namespace swirl::compat
