#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace swirl
{

// Keeps a second copy of the game off a profile that one copy is playing: both would save over each
// other's coins. An advisory lock (flock) on "prefs.lock" in the profile folder, which holds the owner's
// process id so a refusal can name it. The kernel drops the lock when the process ends, however it ends,
// so a killed game never leaves a profile locked.
class ProfileLock
{
public:
    static constexpr const char* FILE_NAME = "prefs.lock";

    enum class Outcome
    {
        Held,       // this process owns the profile (perhaps through another lock of its own)
        Taken,      // another process owns it (see OwnerPid)
        Unlockable, // the lock file cannot be made or opened (a read-only or missing folder)
    };

    ProfileLock() = default;
    ~ProfileLock() { Release(); }
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    /// Tries to take the lock of a profile folder without waiting; a lock already held is kept.
    Outcome Acquire(const std::filesystem::path& profileDir);
    /// Lets go of the lock (the file stays, it only names the last owner).
    void Release();
    bool IsHeld() const { return fd >= 0; }
    /// The process id written by the owner that refused the last Acquire, 0 when unknown.
    pid_t OwnerPid() const { return owner; }

private:
    int fd = -1;
    pid_t owner = 0;
};

} // namespace swirl
