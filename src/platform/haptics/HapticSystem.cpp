/*
 * Gives a scene one vibration system and picks its output. Install sets a chosen backend, Of
 * creates the default on first use, and a null backend is always swapped for the silent one, so
 * Play can dereference it unchecked.
 */
#include "platform/haptics/HapticSystem.h"

#include "platform/haptics/NullHapticBackend.h"
#include "platform/haptics/SdlHapticBackend.h"
#include "platform/scene/Scene.h"

namespace swirl
{

HapticSystem::HapticSystem(std::unique_ptr<HapticBackend> output) : backend(std::move(output))
{
    if (!backend)
        backend = std::make_unique<NullHapticBackend>();
}

HapticSystem& HapticSystem::Install(Scene& scene, std::unique_ptr<HapticBackend> output)
{
    if (HapticSystem* existing = scene.GetSystem<HapticSystem>())
    {
        // The system object stays in place, so references to it remain valid, while one obtained
        // earlier from Backend() dangles.
        existing->backend = output ? std::move(output) : std::make_unique<NullHapticBackend>();
        return *existing;
    }
    return scene.AddSystem(std::make_unique<HapticSystem>(std::move(output)));
}

HapticSystem& HapticSystem::Of(Scene& scene)
{
    if (HapticSystem* existing = scene.GetSystem<HapticSystem>())
        return *existing;
    return scene.AddSystem(std::make_unique<HapticSystem>(OpenDefaultBackend()));
}

std::unique_ptr<HapticBackend> HapticSystem::OpenDefaultBackend()
{
    if (auto sdl = SdlHapticBackend::Open())
        return sdl;
    return std::make_unique<NullHapticBackend>();
}

} // namespace swirl
