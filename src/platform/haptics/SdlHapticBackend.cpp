/*
 * Plays haptic patterns through SDL as plain rumbles. Open starts the SDL subsystems or returns
 * null; each Play then looks for a device through Acquire, which keeps the one it opened, so
 * hardware may appear after start-up.
 */
#include "platform/haptics/SdlHapticBackend.h"

#include <SDL.h>
#include <algorithm>

namespace swirl
{
namespace
{
constexpr Uint32 SUBSYSTEMS = SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER;
}

std::unique_ptr<SdlHapticBackend> SdlHapticBackend::Open()
{
    if (SDL_InitSubSystem(SUBSYSTEMS) != 0)
        return nullptr;
    return std::unique_ptr<SdlHapticBackend>(new SdlHapticBackend());
}

SdlHapticBackend::~SdlHapticBackend()
{
    // Devices are closed while their subsystems are still running.
    Release();
    SDL_QuitSubSystem(SUBSYSTEMS);
}

void SdlHapticBackend::Release()
{
    if (controller)
        SDL_GameControllerClose(controller);
    if (haptic)
        SDL_HapticClose(haptic);
    controller = nullptr;
    haptic = nullptr;
}

bool SdlHapticBackend::Acquire()
{
    // An unplugged controller leaves its handle behind; dropping it lets the search below start
    // afresh.
    if (controller && !SDL_GameControllerGetAttached(controller))
        Release();
    if (controller || haptic)
        return true;
    // A controller is preferred: it is what a player holding one feels.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            if ((controller = SDL_GameControllerOpen(i)))
                return true;
    for (int i = 0; i < SDL_NumHaptics(); ++i)
    {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (!device)
            continue;
        // A device that can't do simple rumble is closed again and the next one tried.
        if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0)
        {
            haptic = device;
            return true;
        }
        SDL_HapticClose(device);
    }
    return false;
}

void SdlHapticBackend::Play(HapticType type)
{
    if (!Acquire())
        return;
    RumblePattern rumble = RumbleFor(type);
    float strength = std::clamp(rumble.strength, 0.0f, 1.0f);
    if (controller)
    {
        // Scales to SDL's 16-bit motor range: 0.55 becomes 36044 of 65535, sent to both motors.
        auto motor = static_cast<Uint16>(strength * 0xFFFF);
        SDL_GameControllerRumble(controller, motor, motor, static_cast<Uint32>(rumble.milliseconds));
    }
    else if (haptic)
        SDL_HapticRumblePlay(haptic, strength, static_cast<Uint32>(rumble.milliseconds));
}

} // namespace swirl
