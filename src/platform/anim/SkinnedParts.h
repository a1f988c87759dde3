#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"

#include <vector>

namespace swirl
{

class Renderer;
class SkinnedMeshRenderer;

// A skinned body made of rigid parts: the body's SkinnedMeshRenderer is the one the game recolours and
// re-skins, and the other parts (limbs, head) draw with whatever material it has at the moment (its own
// instance once it has one, or a new skin's material) and are shown or hidden with it. The parts follow
// in the late step, before anything is drawn.
class SkinnedParts : public Behaviour
{
public:
    const char* TypeName() const override { return "SkinnedParts"; }
    void Start() override { Sync(); }
    void LateUpdate() override { Sync(); }

    Ref<SkinnedMeshRenderer> body;
    std::vector<Ref<Renderer>> parts;

    /// Gives every part the body's current material and enabled state.
    void Sync();
};

} // namespace swirl
