#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace swirl
{

/// Where a SmallFunction keeps its two function pointers: after the capture, or before it (for holders
/// that want the pointers in the same cache line as their own fields in front of it).
enum class SmallFunctionLayout
{
    CaptureFirst,
    PointersFirst
};

namespace small_function_detail
{
template <class Invoker, class Manager, std::size_t Capacity, SmallFunctionLayout> struct Fields
{
    alignas(std::max_align_t) unsigned char storage[Capacity];
    Invoker invoke = nullptr;
    Manager manage = nullptr;
};
template <class Invoker, class Manager, std::size_t Capacity>
struct Fields<Invoker, Manager, Capacity, SmallFunctionLayout::PointersFirst>
{
    Invoker invoke = nullptr;
    Manager manage = nullptr;
    alignas(std::max_align_t) unsigned char storage[Capacity];
};
} // namespace small_function_detail

template <class Signature, std::size_t Capacity = 48,
          SmallFunctionLayout Layout = SmallFunctionLayout::CaptureFirst>
class SmallFunction;

// A move-only callable that keeps callables of up to Capacity bytes (a lambda capturing a few pointers,
// handles or values) inside itself, so storing one never touches the heap. Larger callables still work:
// they are kept on the heap, as a std::function would keep them. Timers, deferred calls and tween setters
// and callbacks are made by the thousand and must not allocate once their pools are warm.
//
// Every callable moves through its own manager, plain bytes included: copying the whole buffer instead
// reads bytes just written in smaller pieces, which stalls the processor on every tween made. Tweens
// measure faster with the capture first; the timer scheduler puts the pointers first, so that an entry
// with a small capture finds everything it needs in its first cache line.
template <class R, class... Args, std::size_t Capacity, SmallFunctionLayout Layout>
class SmallFunction<R(Args...), Capacity, Layout>
{
public:
    static constexpr std::size_t CAPACITY = Capacity;
    /// True when a callable of type F is kept inside the object rather than on the heap.
    template <class F>
    static constexpr bool
        FITS_INLINE = sizeof(F) <= Capacity &&
                      alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

    SmallFunction() noexcept = default;
    SmallFunction(std::nullptr_t) noexcept {}

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, SmallFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) SmallFunction(F&& f)
    {
        Emplace(std::forward<F>(f));
    }

    /// Leaves the callable empty.
    void Emplace(std::nullptr_t) noexcept {}
    /// Puts a callable into this object, which must be empty. If making the copy throws, it stays empty.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, SmallFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) void Emplace(F&& f)
    {
        using Fn = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn> ||
                      std::is_same_v<Fn, std::function<R(Args...)>>)
        {
            if (!f)
                return; // an empty function pointer or std::function makes an empty callable
        }
        if constexpr (FITS_INLINE<Fn>)
        {
            ::new (static_cast<void*>(fields.storage)) Fn(std::forward<F>(f));
            fields.invoke = &InvokeInline<Fn>;
            fields.manage = &ManageInline<Fn>;
        }
        else
        {
            *reinterpret_cast<Fn**>(fields.storage) = new Fn(std::forward<F>(f));
            fields.invoke = &InvokeHeap<Fn>;
            fields.manage = &ManageHeap<Fn>;
        }
    }

    SmallFunction(SmallFunction&& other) noexcept { TakeFrom(other); }
    SmallFunction& operator=(SmallFunction&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    SmallFunction& operator=(std::nullptr_t) noexcept
    {
        Reset();
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    explicit operator bool() const noexcept { return fields.invoke != nullptr; }

    /// Calls the stored callable; it must not be empty.
    R operator()(Args... args) { return fields.invoke(fields.storage, std::forward<Args>(args)...); }

    /// Destroys the stored callable (its captures are released now).
    void Reset() noexcept
    {
        if (fields.manage)
            fields.manage(Op::Destroy, fields.storage, nullptr);
        fields.invoke = nullptr;
        fields.manage = nullptr;
    }

private:
    enum class Op
    {
        Move,
        Destroy
    };
    using Invoker = R (*)(void*, Args&&...);
    using Manager = void (*)(Op, void* self, void* from);

    template <class Fn> static R InvokeInline(void* s, Args&&... args)
    {
        return std::invoke(*static_cast<Fn*>(s), std::forward<Args>(args)...);
    }
    template <class Fn> static R InvokeHeap(void* s, Args&&... args)
    {
        return std::invoke(**static_cast<Fn**>(s), std::forward<Args>(args)...);
    }
    template <class Fn> static void ManageInline(Op op, void* self, void* from)
    {
        if (op == Op::Move)
        {
            ::new (self) Fn(std::move(*static_cast<Fn*>(from)));
            static_cast<Fn*>(from)->~Fn();
        }
        else
            static_cast<Fn*>(self)->~Fn();
    }
    template <class Fn> static void ManageHeap(Op op, void* self, void* from)
    {
        if (op == Op::Move)
            *static_cast<Fn**>(self) = *static_cast<Fn**>(from);
        else
            delete *static_cast<Fn**>(self);
    }

    void TakeFrom(SmallFunction& other) noexcept
    {
        if (!other.fields.manage)
            return;
        other.fields.manage(Op::Move, fields.storage, other.fields.storage);
        fields.invoke = std::exchange(other.fields.invoke, nullptr);
        fields.manage = std::exchange(other.fields.manage, nullptr);
    }

    small_function_detail::Fields<Invoker, Manager, Capacity, Layout> fields;
};

} // namespace swirl
