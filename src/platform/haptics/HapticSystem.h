#pragma once

#include "platform/haptics/HapticBackend.h"
#include "platform/scene/SceneSystem.h"

#include <memory>

namespace swirl
{

class Scene;

// The scene's vibration output. The default is SDL; when SDL's haptic layer cannot start, the null output
// (nothing is logged for it: a phone without a vibrator or a desktop without a controller is normal).
class HapticSystem : public SceneSystem
{
public:
    explicit HapticSystem(std::unique_ptr<HapticBackend> backend);

    /// Installs (or replaces the backend of) the scene's haptic system.
    static HapticSystem& Install(Scene& scene, std::unique_ptr<HapticBackend> backend);
    /// The scene's haptic system; one with the default output is installed when there is none.
    static HapticSystem& Of(Scene& scene);
    static std::unique_ptr<HapticBackend> OpenDefaultBackend();

    HapticBackend& Backend() { return *backend; }
    void Play(HapticType type) { backend->Play(type); }

private:
    std::unique_ptr<HapticBackend> backend;
};

} // namespace swirl
