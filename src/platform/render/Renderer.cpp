/*
 * Gives a renderer its own materials on demand: the first call swaps the shared pointer for a
 * clone, or a new Material when none is set, and a flag prevents further copies.
 */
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

Material& Renderer::GetOutlineMaterial()
{
    if (!ownsOutlineInstance)
    {
        sharedOutlineMaterial =
            sharedOutlineMaterial ? sharedOutlineMaterial->Clone() : std::make_shared<Material>();
        ownsOutlineInstance = true;
    }
    return *sharedOutlineMaterial;
}

} // namespace swirl
