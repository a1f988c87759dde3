#pragma once

#include "platform/math/Vector3.h"

namespace swirl
{

class Scene;
class GameObject;
class Transform;
class CameraManager;

// The game's camera rig, for a portrait phone screen over a course that runs along +z from the spawn
// point at the origin.
namespace CameraRig
{
/// Behind and above the player, looking down the course; zooms move it further back along z.
inline constexpr Vector3 DEFAULT_OFFSET{0.0f, 8.0f, -10.0f};
/// In front of the player, low, looking back at it: the win dance faces the camera.
inline constexpr Vector3 WIN_OFFSET{0.0f, 3.0f, 6.5f};
/// Higher and further back than the default view, looking down on the wreck.
inline constexpr Vector3 LOSE_OFFSET{0.0f, 15.0f, -13.0f};
} // namespace CameraRig

/// Makes "Cameras" with the main camera ("Main Camera", tagged "MainCamera": a Camera and a
/// CameraBrain) and the virtual cameras "Default" (live at start), "Win" and "Lose", each with a follow
/// and a hand-held shake noise. Returns the "Cameras" object. Build it before the CameraManager, which
/// finds the cameras when it is created.
GameObject& BuildCameraRig(Scene& scene);

/// Puts the CameraManager on its own object under `parent`; it registers and sets the cameras up as it is
/// created. A camera set-up fault stops start-up: it is thrown from here with the manager's message.
CameraManager& AddCameraManager(Scene& scene, Transform& parent);

} // namespace swirl
