#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace swirl
{

// The action of a scheduler timer: a move-only callable taking nothing. A callable of up to CAPACITY bytes
// (a lambda capturing a few pointers, handles or values) is kept inside, so that starting a timer never
// touches the heap; larger ones are kept on the heap, as a std::function would keep them.
//
// Laid out for the scheduler's entries: the two function pointers come first, so that a timer with a small
// capture finds everything it needs in the first cache line of its entry. A callable made of plain bytes
// needs no manager at all: it moves as bytes and has nothing to release.
class TimerAction
{
public:
    static constexpr std::size_t CAPACITY = 48;
    /// True when a callable of type F is kept inside the action rather than on the heap.
    template <class F>
    static constexpr bool
        FITS_INLINE = sizeof(F) <= CAPACITY &&
                      alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

    TimerAction() noexcept = default;
    TimerAction(std::nullptr_t) noexcept {}

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TimerAction> && std::is_invocable_v<std::decay_t<F>&>)
        TimerAction(F&& f)
    {
        Emplace(std::forward<F>(f));
    }

    /// Leaves the action empty.
    void Emplace(std::nullptr_t) noexcept {}
    /// Puts a callable into this action, which must be empty. If making the copy throws, it stays empty.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TimerAction> &&
             std::is_invocable_v<std::decay_t<F>&>) void Emplace(F&& f)
    {
        using Fn = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn> ||
                      std::is_same_v<Fn, std::function<void()>>)
        {
            if (!f)
                return; // an empty function pointer or std::function makes an empty action
        }
        if constexpr (FITS_INLINE<Fn>)
        {
            ::new (static_cast<void*>(storage)) Fn(std::forward<F>(f));
            invoke = &InvokeInline<Fn>;
            if constexpr (!std::is_trivially_copyable_v<Fn>)
                manage = &ManageInline<Fn>;
        }
        else
        {
            *reinterpret_cast<Fn**>(storage) = new Fn(std::forward<F>(f));
            invoke = &InvokeHeap<Fn>;
            manage = &ManageHeap<Fn>;
        }
    }

    TimerAction(TimerAction&& other) noexcept { TakeFrom(other); }
    TimerAction& operator=(TimerAction&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    TimerAction& operator=(std::nullptr_t) noexcept
    {
        Reset();
        return *this;
    }
    TimerAction(const TimerAction&) = delete;
    TimerAction& operator=(const TimerAction&) = delete;
    ~TimerAction() { Reset(); }

    explicit operator bool() const noexcept { return invoke != nullptr; }
    /// Calls the stored callable; it must not be empty.
    void operator()() { invoke(storage); }
    /// Destroys the stored callable (its captures are released now).
    void Reset() noexcept
    {
        if (manage)
            manage(Op::Destroy, storage, nullptr);
        invoke = nullptr;
        manage = nullptr;
    }

private:
    enum class Op
    {
        Move,
        Destroy
    };
    using Invoker = void (*)(void*);
    using Manager = void (*)(Op, void* self, void* from);

    template <class Fn> static void InvokeInline(void* s) { std::invoke(*static_cast<Fn*>(s)); }
    template <class Fn> static void InvokeHeap(void* s) { std::invoke(**static_cast<Fn**>(s)); }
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

    void TakeFrom(TimerAction& other) noexcept
    {
        if (!other.invoke)
            return;
        if (other.manage)
            other.manage(Op::Move, storage, other.storage);
        else
            std::memcpy(storage, other.storage, CAPACITY);
        invoke = std::exchange(other.invoke, nullptr);
        manage = std::exchange(other.manage, nullptr);
    }

    Invoker invoke = nullptr;
    Manager manage = nullptr;
    alignas(std::max_align_t) unsigned char storage[CAPACITY];
};

} // namespace swirl
