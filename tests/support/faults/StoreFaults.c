// Preloaded into the real game by storage tests (LD_PRELOAD) to stand in for the disk failing in ways a
// test cannot arrange for real (a root user ignores read-only permissions; mounting a full disk needs
// privileges). It only looks at the preference store's files, "prefs.*" in the profile folder.
//
//   SWIRL_FAULT_KILL_AT_WAL_WRITE=N  the process kills itself (SIGKILL) just before its N-th write to the
//                                    store's write-ahead log ("prefs.db-wal"), counted from 1
//   SWIRL_FAULT_ARM_FILE=PATH        log writes only count while PATH exists
//   SWIRL_FAULT_COUNT_FILE=PATH      PATH holds the number of counted log writes so far
//   SWIRL_FAULT_FAIL_FLAG=PATH       while PATH exists, writes to prefs.* fail with SWIRL_FAULT_FAIL_ERRNO
//   SWIRL_FAULT_FAIL_ERRNO=NAME      ENOSPC (a full disk: writes fail) or EROFS (a read-only profile:
//                                    opening prefs.* for writing fails too)
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

static ssize_t (*realWrite)(int, const void*, size_t);
static ssize_t (*realPwrite64)(int, const void*, size_t, off_t);
static ssize_t (*realPwrite)(int, const void*, size_t, off_t);
static int (*realOpen)(const char*, int, ...);
static int (*realOpen64)(const char*, int, ...);
static int (*realOpenat)(int, const char*, int, ...);
static long walWrites;

static void Resolve(void)
{
    if (realWrite)
        return;
    realWrite = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    realPwrite64 = (ssize_t(*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, "pwrite64");
    realPwrite = (ssize_t(*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, "pwrite");
    realOpen = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    realOpen64 = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open64");
    realOpenat = (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, "openat");
}

static const char* BaseName(const char* path)
{
    const char* slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

static int IsStoreFile(const char* path)
{
    return strncmp(BaseName(path), "prefs.", 6) == 0;
}

static int FdPath(int fd, char* path, size_t size)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, size - 1);
    if (n < 0)
        return 0;
    path[n] = 0;
    return 1;
}

static int Exists(const char* variable)
{
    const char* path = getenv(variable);
    struct stat info;
    return path && *path && stat(path, &info) == 0;
}

static int FailErrno(void)
{
    const char* name = getenv("SWIRL_FAULT_FAIL_ERRNO");
    if (!name || !Exists("SWIRL_FAULT_FAIL_FLAG"))
        return 0;
    if (strcmp(name, "EROFS") == 0)
        return EROFS;
    return ENOSPC;
}

static void CountLogWrite(void)
{
    const char* at = getenv("SWIRL_FAULT_KILL_AT_WAL_WRITE");
    if (getenv("SWIRL_FAULT_ARM_FILE") && !Exists("SWIRL_FAULT_ARM_FILE"))
        return;
    ++walWrites;
    if (at && walWrites >= atol(at))
        raise(SIGKILL);
    const char* countFile = getenv("SWIRL_FAULT_COUNT_FILE");
    if (countFile && *countFile)
    {
        int fd = realOpen(countFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0)
        {
            char text[32];
            int n = snprintf(text, sizeof text, "%ld\n", walWrites);
            ssize_t written = realWrite(fd, text, (size_t)n);
            (void)written; // a count that is not written only weakens the test's report
            close(fd);
        }
    }
}

// 0 to go ahead, else the errno the write fails with.
static int BeforeWrite(int fd)
{
    char path[4096];
    if (fd <= 2 || !FdPath(fd, path, sizeof path) || !IsStoreFile(path))
        return 0;
    int failure = FailErrno();
    if (failure)
        return failure;
    size_t length = strlen(path);
    if (length >= 4 && strcmp(path + length - 4, "-wal") == 0)
        CountLogWrite();
    return 0;
}

// The three write calls SQLite and the game use, each failing or counting as BeforeWrite decides.
#define WRITE_BODY(call)                                                                                     \
    Resolve();                                                                                               \
    int failure = BeforeWrite(fd);                                                                           \
    if (failure)                                                                                             \
    {                                                                                                        \
        errno = failure;                                                                                     \
        return -1;                                                                                           \
    }                                                                                                        \
    return call;

ssize_t write(int fd, const void* data, size_t size){WRITE_BODY(realWrite(fd, data, size))}

ssize_t pwrite64(int fd, const void* data, size_t size,
                 off_t offset){WRITE_BODY(realPwrite64(fd, data, size, offset))}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset)
{
    WRITE_BODY(realPwrite(fd, data, size, offset))
}

static int RefuseOpen(const char* path, int flags)
{
    if (!path || !IsStoreFile(path) || (flags & (O_WRONLY | O_RDWR | O_CREAT)) == 0)
        return 0;
    return FailErrno() == EROFS;
}

#define OPEN_BODY(call)                                                                                      \
    Resolve();                                                                                               \
    mode_t mode = 0;                                                                                         \
    if (flags & (O_CREAT | O_TMPFILE))                                                                       \
    {                                                                                                        \
        va_list args;                                                                                        \
        va_start(args, flags);                                                                               \
        mode = (mode_t)va_arg(args, int);                                                                    \
        va_end(args);                                                                                        \
    }                                                                                                        \
    if (RefuseOpen(path, flags))                                                                             \
    {                                                                                                        \
        errno = EROFS;                                                                                       \
        return -1;                                                                                           \
    }                                                                                                        \
    return call;

int open(const char* path, int flags, ...)
{
    OPEN_BODY(realOpen(path, flags, mode))
}

int open64(const char* path, int flags, ...)
{
    OPEN_BODY(realOpen64(path, flags, mode))
}

int openat(int dir, const char* path, int flags, ...)
{
    OPEN_BODY(realOpenat(dir, path, flags, mode))
}
