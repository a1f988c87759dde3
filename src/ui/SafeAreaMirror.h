#pragma once

#include "platform/scene/Behaviour.h"

namespace swirl
{

// Keeps a module's own frame on the canvas's safe area: modules are instantiated straight under the
// canvas root (beside "SafeArea", not in it), so a rectangle carrying this copies the anchors and
// offsets of the canvas's "SafeArea" every frame, and whatever is placed inside it stays clear of
// notches and rounded corners as the canvas's own sections do. Without a canvas or a "SafeArea" it
// keeps its own placement.
class SafeAreaMirror : public Behaviour
{
public:
    const char* TypeName() const override { return "SafeAreaMirror"; }
    void Start() override;
    void LateUpdate() override;

    /// Copies the safe area's placement now.
    void Follow();
};

} // namespace swirl
