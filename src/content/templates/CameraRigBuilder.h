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
/// Behind and above the player, looking down the course. Its offset lies on a slope tilted DEFAULT_TILT
/// degrees above the course, and zooms move it further back along that slope, so the view keeps its
/// angle as the hole grows: steep enough to look over the character's head into the hole's mouth in
/// front of it, the parts flying in, and the course ahead.
inline constexpr Vector3 DEFAULT_OFFSET{0.0f, 0.0f, -12.0f};
inline constexpr float DEFAULT_TILT = 58.0f;
/// Where the default view aims, from the player: a little ahead, so more of the course is in sight.
inline constexpr Vector3 DEFAULT_LOOK{0.0f, 0.0f, 6.0f};
inline constexpr float DEFAULT_FOV = 62.0f;
/// In front of the player, looking back at it: the win dance faces the camera. High enough to look over
/// the hole, which the turned character holds toward the camera, onto its face.
inline constexpr Vector3 WIN_OFFSET{0.0f, 4.2f, 7.5f};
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
