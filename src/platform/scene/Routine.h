#pragma once

#include "platform/core/StdCompat.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace swirl
{

// What a suspended routine waits for.
enum class RoutineWait : std::uint8_t
{
    None,        // runnable now
    GameSeconds, // until game time (scaled) reaches wakeTime
    RealSeconds, // until real time reaches wakeTime
    NextFrame,   // until the next frame's routine phase
    Condition,   // until the predicate holds (checked once per frame)
};

// A timed routine: a coroutine a behaviour starts with StartRoutine. It may co_await
// WaitSeconds{s}, WaitRealSeconds{s}, NextFrame{} or WaitUntil{predicate}.
// Frames are pooled, so starting routines at a steady rate allocates nothing once warm.
class Routine
{
public:
    struct promise_type
    {
        RoutineWait wait = RoutineWait::None;
        double waitSeconds = 0;
        std::function<bool()> condition;
        std::exception_ptr error;

        Routine get_return_object()
        {
            return Routine(compat::coroutine_handle<promise_type>::from_promise(*this));
        }
        compat::suspend_always initial_suspend() noexcept { return {}; }
        compat::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = compat::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o)
        {
            if (handle)
                handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        if (handle)
            handle.destroy();
    }

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle, {}); }
    bool Valid() const { return static_cast<bool>(handle); }

private:
    Handle handle;
};

/// Waits the given seconds of game time (scaled by the time scale).
struct WaitSeconds
{
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept
    {
        h.promise().wait = RoutineWait::GameSeconds;
        h.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

/// Waits the given seconds of real (unscaled) time.
struct WaitRealSeconds
{
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept
    {
        h.promise().wait = RoutineWait::RealSeconds;
        h.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

/// Waits until the next frame.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::NextFrame; }
    void await_resume() const noexcept {}
};

/// Waits until the predicate holds; checked once per frame.
struct WaitUntil
{
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h)
    {
        h.promise().wait = RoutineWait::Condition;
        h.promise().condition = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

// Names one started routine; stale once the routine ended or was stopped.
struct RoutineHandle
{
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool IsNone() const { return generation == 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace swirl
