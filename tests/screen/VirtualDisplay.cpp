#include "screen/VirtualDisplay.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace swirl::test
{

namespace
{
// Asks Xvfb to end, and ends it for sure if it hasn't within two seconds: a loaded machine has seen an
// Xvfb ignore SIGTERM, and waiting on it for ever stalled the whole test run.
void EndServer(pid_t child)
{
    kill(child, SIGTERM);
    for (int i = 0; i < 200; ++i)
    {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return;
        usleep(10'000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}
} // namespace

VirtualDisplay::VirtualDisplay(const std::string& screen)
{
    if (access("/usr/bin/Xvfb", X_OK) != 0)
    {
        why = "Xvfb is not installed (tools/deps.txt lists xvfb)";
        return;
    }
    int fds[2];
    if (pipe(fds) != 0)
    {
        why = "no pipe for Xvfb";
        return;
    }
    pid_t child = fork();
    if (child == 0)
    {
        // Xvfb picks a free display itself and writes its number to the pipe.
        close(fds[0]);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        std::string fd = std::to_string(fds[1]);
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
              "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (child < 0)
    {
        close(fds[0]);
        why = "can't start Xvfb";
        return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty())
    {
        EndServer(child);
        why = "Xvfb did not report a display";
        return;
    }
    pid = child;
    display = ":" + number;
    if (const char* d = std::getenv("DISPLAY"))
    {
        previous = d;
        hadPrevious = true;
    }
    setenv("DISPLAY", display.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay()
{
    if (pid <= 0)
        return;
    EndServer(pid);
    if (hadPrevious)
        setenv("DISPLAY", previous.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

} // namespace swirl::test
