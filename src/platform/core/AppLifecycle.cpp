#include "platform/core/AppLifecycle.h"

#include <csignal>

namespace swirl
{

namespace
{
volatile std::sig_atomic_t signalled = 0;
bool requested = false;
int status = 0;
} // namespace

void AppLifecycle::RequestQuit(int exitStatus)
{
    // The first reason to stop decides the exit status.
    if (!requested)
        status = exitStatus;
    requested = true;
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
}

} // namespace swirl
