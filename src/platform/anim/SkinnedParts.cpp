/*
 * Mirrors one skinned renderer onto a list of part renderers, reading its shared material and
 * enabled state anew on each call and skipping null references.
 */
#include "platform/anim/SkinnedParts.h"

#include "platform/render/Renderer.h"

namespace swirl
{

void SkinnedParts::Sync()
{
    SkinnedMeshRenderer* source = body.Get();
    if (!source)
        return;
    for (const Ref<Renderer>& ref : parts)
        if (Renderer* part = ref.Get())
        {
            if (part->GetSharedMaterial() != source->GetSharedMaterial())
                part->SetSharedMaterial(source->GetSharedMaterial());
            part->SetEnabled(source->IsEnabled());
        }
}

} // namespace swirl
