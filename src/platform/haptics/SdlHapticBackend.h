#pragma once

#include "platform/haptics/HapticBackend.h"

#include <memory>

struct _SDL_Haptic;
struct _SDL_GameController;

namespace swirl
{

// Vibrations through SDL2: a game controller's rumble when one is connected, otherwise the rumble of the
// first haptic device. Devices are looked for when a vibration is asked for and none is open (controllers
// come and go); with none, a request does nothing and writes nothing.
class SdlHapticBackend : public HapticBackend
{
public:
    /// Starts SDL's haptic and game-controller subsystems; null when SDL cannot start them.
    static std::unique_ptr<SdlHapticBackend> Open();
    ~SdlHapticBackend() override;
    SdlHapticBackend(const SdlHapticBackend&) = delete;
    SdlHapticBackend& operator=(const SdlHapticBackend&) = delete;

    std::string_view Name() const override { return "sdl"; }
    void Play(HapticType type) override;

    /// Whether a controller or haptic device is open right now.
    bool HasDevice() const { return controller || haptic; }

private:
    SdlHapticBackend() = default;
    bool Acquire();
    void Release();

    _SDL_Haptic* haptic = nullptr;
    _SDL_GameController* controller = nullptr;
};

} // namespace swirl
