#include "platform/render/Renderer.h"

namespace swirl
{

Material& Renderer::GetMaterial()
{
    if (!ownsInstance)
    {
        sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
        ownsInstance = true;
    }
    return *sharedMaterial;
}

} // namespace swirl
