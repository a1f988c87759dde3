#pragma once

#include <functional>

namespace swirl
{

// Whether the program should stop at the end of the current frame, and with which exit status. The
// application's frame loop and the automation driver stop when it is set. Safe to set from a signal handler
// through RequestQuitFromSignal.
//
// The player leaves with Escape (a phone's back button), but only from the main menu: the application
// passes the key to RequestQuitByPlayer, and the game's interface, which knows what is on screen, may
// refuse through its quit veto (and use the key itself, say to close a panel). Without a veto the key quits.
class AppLifecycle
{
public:
    using QuitVeto = std::function<bool()>;

    static void RequestQuit(int exitStatus = 0);
    /// The player asked to leave; quits (status 0) unless the veto refuses. Returns whether it quits.
    static bool RequestQuitByPlayer();
    /// The interface's say over the player's quit requests: returns true to keep the game running. The
    /// interface sets it when it starts and clears it (an empty function) when it goes; a relaunch and
    /// Reset clear it too.
    static void SetQuitVeto(QuitVeto veto);
    static bool HasQuitVeto();
    /// Only touches a lock-free flag, so a SIGINT/SIGTERM handler may call it.
    static void RequestQuitFromSignal() noexcept;
    static bool QuitRequested();
    static int ExitStatus();
    /// A new run: nobody has asked to quit, and there is no veto.
    static void Reset();
};

} // namespace swirl
