#include "platform/core/AppLifecycle.h"

#include <csignal>

namespace swirl
{

namespace
{
volatile std::sig_atomic_t signalled = 0;
bool requested = false;
int status = 0;

AppLifecycle::QuitVeto& Veto()
{
    static AppLifecycle::QuitVeto veto;
    return veto;
}
} // namespace

void AppLifecycle::RequestQuit(int exitStatus)
{
    // The first reason to stop decides the exit status.
    if (!requested)
        status = exitStatus;
    requested = true;
}

bool AppLifecycle::RequestQuitByPlayer()
{
    // The veto is copied first: it may clear or replace itself while it decides.
    QuitVeto veto = Veto();
    if (veto && veto())
        return false;
    RequestQuit(0);
    return true;
}

void AppLifecycle::SetQuitVeto(QuitVeto veto)
{
    Veto() = std::move(veto);
}

bool AppLifecycle::HasQuitVeto()
{
    return static_cast<bool>(Veto());
}

void AppLifecycle::RequestQuitFromSignal() noexcept
{
    signalled = 1;
}

bool AppLifecycle::QuitRequested()
{
    return requested || signalled != 0;
}

int AppLifecycle::ExitStatus()
{
    return requested ? status : 0;
}

void AppLifecycle::Reset()
{
    signalled = 0;
    requested = false;
    status = 0;
    Veto() = nullptr;
}

} // namespace swirl
