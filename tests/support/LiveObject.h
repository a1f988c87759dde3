#pragma once

#include "platform/core/Object.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace swirl
{

/// The object behind a handle that a test expects to be alive. A handle that reads as empty (never set,
/// marked for destruction or freed) throws, so the test fails with a message naming the type rather than
/// crashing on a null pointer.
template <class T> T& LiveObject(const Ref<T>& ref)
{
    if (T* object = ref.Get())
        return *object;
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), &std::free);
    throw std::logic_error(std::string("expected a live ") +
                           (status == 0 ? readable.get() : typeid(T).name()) +
                           " but its handle reads as empty");
}

} // namespace swirl
