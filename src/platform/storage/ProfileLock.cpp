#include "platform/storage/ProfileLock.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace swirl
{
namespace
{
pid_t ReadPid(int fd)
{
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0)
        return 0;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(text, text + n, pid);
    return error == std::errc() && end != text && pid > 0 ? pid : 0;
}
} // namespace

ProfileLock::Outcome ProfileLock::Acquire(const std::filesystem::path& profileDir)
{
    if (fd >= 0)
        return Outcome::Held;
    owner = 0;
    const std::string path = (profileDir / FILE_NAME).string();
    bool writable = true;
    int handle = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (handle < 0)
    {
        // A read-only folder still takes a lock on a lock file that is there already.
        writable = false;
        handle = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (handle < 0)
        return Outcome::Unlockable;
    int rc;
    while ((rc = flock(handle, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR)
    {
    }
    if (rc != 0)
    {
        const bool taken = errno == EWOULDBLOCK;
        owner = taken ? ReadPid(handle) : 0;
        close(handle);
        // This very process holds it through another store (a tool or test reading the file it writes):
        // that is no second copy of the game.
        if (taken && owner == getpid())
            return Outcome::Held;
        return taken ? Outcome::Taken : Outcome::Unlockable;
    }
    if (writable)
    {
        const std::string pid = std::to_string(getpid()) + "\n";
        if (ftruncate(handle, 0) == 0 && pwrite(handle, pid.data(), pid.size(), 0) < 0)
        {
            // The lock holds without the pid; a refusal then just cannot name this process.
        }
    }
    fd = handle;
    return Outcome::Held;
}

void ProfileLock::Release()
{
    if (fd < 0)
        return;
    flock(fd, LOCK_UN);
    close(fd);
    fd = -1;
}

} // namespace swirl
