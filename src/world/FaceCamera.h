#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"

namespace swirl
{

class GameObject;

// Keeps a label or plate turned to the viewer: after the camera has moved each frame, the object looks
// at the main camera and turns half round about its own y, so its front (the side text reads from)
// faces the camera, upright and never mirrored.
class FaceCamera : public Behaviour
{
public:
    const char* TypeName() const override { return "FaceCamera"; }
    /// Turns to the camera (runs after the camera brain, among the late steps).
    void LateUpdate() override;

private:
    /// The main camera's object: the one seen before while it still qualifies, else searched by tag.
    GameObject* MainCamera();

    Ref<GameObject> camera;
};

} // namespace swirl
