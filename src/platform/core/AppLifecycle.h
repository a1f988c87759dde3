#pragma once

namespace swirl
{

// Whether the program should stop at the end of the current frame, and with which exit status. Game code
// asks to quit here (Escape on the main menu); the application's frame loop and the automation driver
// stop when it is set. Safe to set from a signal handler through RequestQuitFromSignal.
class AppLifecycle
{
public:
    static void RequestQuit(int exitStatus = 0);
    /// Only touches a lock-free flag, so a SIGINT/SIGTERM handler may call it.
    static void RequestQuitFromSignal() noexcept;
    static bool QuitRequested();
    static int ExitStatus();
    /// A new run: nobody has asked to quit.
    static void Reset();
};

} // namespace swirl
