#pragma once

// The time the calling thread spent on a core, and a switch for a waiting profiler.
//
// On a busy machine the wall clock also counts the time the thread waits for a core; the thread's own
// CPU time does not, so per-part figures from it compare across runs while other programs compete.
//
// With SWIRL_PERF_CONTROL naming the control FIFO of `perf record --control=fifo:FIFO -D -1`,
// `ProfileOn()` / `ProfileOff()` switch the recording, so a profile covers the timed frames only.

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace swirl::bench
{

/// CPU time of the calling thread, in milliseconds.
inline double ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

namespace detail
{
inline void ProfileControl(const char* command)
{
    const char* fifo = std::getenv("SWIRL_PERF_CONTROL");
    if (!fifo || !*fifo)
        return;
    int fd = open(fifo, O_WRONLY | O_NONBLOCK);
    if (fd < 0)
        return;
    [[maybe_unused]] ssize_t written = write(fd, command, std::strlen(command));
    close(fd);
}
} // namespace detail

/// Starts a `perf record` waiting on SWIRL_PERF_CONTROL (nothing without it).
inline void ProfileOn()
{
    detail::ProfileControl("enable\n");
}
/// Pauses it again.
inline void ProfileOff()
{
    detail::ProfileControl("disable\n");
}

} // namespace swirl::bench
