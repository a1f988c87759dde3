#pragma once

// Runs the real game binary from tests: whole runs with a given standard input, or an interactive child
// that a test talks to line by line (and may kill).

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace swirl::testing
{

/// Environment changes for a child: a value sets the variable, nullopt removes it.
using EnvChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct ProcessResult
{
    int exitCode = -1; // -1 when killed by a signal
    int signal = 0;
    bool timedOut = false;
    std::string out;
    std::string err;
};

class ChildProcess
{
public:
    ChildProcess(const std::vector<std::string>& args, const EnvChanges& env = {})
    {
        int in[2], out[2], err[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        std::vector<std::string> envStrings = Environment(env);
        std::vector<char*> envp;
        for (auto& s : envStrings)
            envp.push_back(s.data());
        envp.push_back(nullptr);
        std::vector<std::string> argStrings = args;
        std::vector<char*> argv;
        for (auto& s : argStrings)
            argv.push_back(s.data());
        argv.push_back(nullptr);
        int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        close(err[1]);
        toChild = in[1];
        fromChild = out[0];
        errFromChild = err[0];
        if (rc != 0)
        {
            pid = -1;
            throw std::runtime_error(std::string("cannot start ") + args[0] + ": " + std::strerror(rc));
        }
        // A child that dies must not kill the test with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
    }
    ~ChildProcess()
    {
        if (pid > 0 && !exited)
        {
            kill(pid, SIGKILL);
            Wait();
        }
        CloseInput();
        if (fromChild >= 0)
            close(fromChild);
        if (errFromChild >= 0)
            close(errFromChild);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid; }

    bool Write(const std::string& text)
    {
        std::size_t done = 0;
        while (done < text.size())
        {
            ssize_t n = write(toChild, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    void CloseInput()
    {
        if (toChild >= 0)
            close(toChild);
        toChild = -1;
    }

    /// The next line of standard output, or nothing when the child closed it or the time ran out.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout)
    {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (true)
        {
            if (auto nl = outBuffer.find('\n'); nl != std::string::npos)
            {
                std::string line = outBuffer.substr(0, nl);
                outBuffer.erase(0, nl + 1);
                return line;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || fromChild < 0)
                return std::nullopt;
            pollfd fds[2] = {{fromChild, POLLIN, 0}, {errFromChild, POLLIN, 0}};
            int ready = poll(fds, errFromChild >= 0 ? 2 : 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR)
                continue;
            // A standard error closed before the output (the child sent it elsewhere) would wake every poll.
            if (fds[1].revents && !Drain(errFromChild, errBuffer))
            {
                close(errFromChild);
                errFromChild = -1;
            }
            if (fds[0].revents && !Drain(fromChild, outBuffer))
            {
                close(fromChild);
                fromChild = -1;
            }
        }
    }

    /// Waits until the child's standard error contains `needle`; false when the time ran out or it closed.
    bool WaitForErrorText(const std::string& needle, std::chrono::milliseconds timeout)
    {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (errBuffer.find(needle) == std::string::npos)
        {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || errFromChild < 0)
                return false;
            pollfd fds[1] = {{errFromChild, POLLIN, 0}};
            int ready = poll(fds, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR)
                continue;
            if (fds[0].revents && !Drain(errFromChild, errBuffer))
            {
                close(errFromChild);
                errFromChild = -1;
            }
        }
        return true;
    }

    /// Feeds `input` (then closes standard input), reads both outputs to their end and waits for the child;
    /// kills it when the time runs out.
    ProcessResult Finish(std::chrono::milliseconds timeout, const std::string& input = "")
    {
        ProcessResult result;
        auto deadline = std::chrono::steady_clock::now() + timeout;
        std::size_t written = 0;
        if (toChild >= 0)
            fcntl(toChild, F_SETFL, fcntl(toChild, F_GETFL) | O_NONBLOCK);
        if (input.empty())
            CloseInput();
        while (fromChild >= 0 || errFromChild >= 0)
        {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
            {
                result.timedOut = true;
                kill(pid, SIGKILL);
                break;
            }
            pollfd fds[3] = {{fromChild, POLLIN, 0}, {errFromChild, POLLIN, 0}, {toChild, POLLOUT, 0}};
            int ready = poll(fds, 3, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR)
                continue;
            if (toChild >= 0 && fds[2].revents)
            {
                ssize_t n = write(toChild, input.data() + written, input.size() - written);
                if (n > 0)
                    written += static_cast<std::size_t>(n);
                if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size())
                    CloseInput();
            }
            if (fds[0].revents && !Drain(fromChild, outBuffer))
            {
                close(fromChild);
                fromChild = -1;
            }
            if (fds[1].revents && !Drain(errFromChild, errBuffer))
            {
                close(errFromChild);
                errFromChild = -1;
            }
        }
        int status = Wait();
        if (WIFEXITED(status))
            result.exitCode = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            result.signal = WTERMSIG(status);
        result.out = std::move(outBuffer);
        result.err = std::move(errBuffer);
        return result;
    }

    void Kill(int signal) { kill(pid, signal); }

    int Wait()
    {
        if (exited)
            return status;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
        exited = true;
        return status;
    }

    const std::string& ErrorOutput() const { return errBuffer; }

private:
    static std::vector<std::string> Environment(const EnvChanges& changes)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
        {
            std::string entry = *e;
            std::string name = entry.substr(0, entry.find('='));
            bool replaced = false;
            for (const auto& [key, value] : changes)
                replaced = replaced || key == name;
            if (!replaced)
                env.push_back(entry);
        }
        for (const auto& [key, value] : changes)
            if (value)
                env.push_back(key + "=" + *value);
        return env;
    }
    // Appends what is ready; false at the end of the stream.
    static bool Drain(int fd, std::string& into)
    {
        char buffer[4096];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            return true;
        if (n <= 0)
            return false;
        into.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid = -1;
    int toChild = -1;
    int fromChild = -1;
    int errFromChild = -1;
    int status = 0;
    bool exited = false;
    std::string outBuffer;
    std::string errBuffer;
};

/// Runs a program to its end with the given standard input.
inline ProcessResult RunProcess(const std::vector<std::string>& args, const std::string& input = "",
                                const EnvChanges& env = {},
                                std::chrono::milliseconds timeout = std::chrono::seconds(60))
{
    ChildProcess child(args, env);
    return child.Finish(timeout, input);
}

/// A fresh empty folder under the temporary directory, removed by the caller.
inline std::string MakeTempFolder(const char* stem)
{
    // Appended piece by piece: GCC 12 warns falsely on `string + "..."` here once <string> is precompiled.
    std::string pattern = "/tmp/";
    pattern += stem;
    pattern += "-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

} // namespace swirl::testing
