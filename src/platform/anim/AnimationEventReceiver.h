#pragma once

#include "platform/anim/AnimationClip.h"

namespace swirl
{

// Implemented by components that want the events of the clips an animator on their object plays (a
// character's foot contacts). The animator finds them on its object when it dispatches, so nothing is
// registered and nothing can dangle.
class AnimationEventReceiver
{
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

} // namespace swirl
