#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

#include <span>

namespace swirl
{

class Transform;

// Tweens of a transform's placement. Each one targets the transform (SetTarget), so it dies quietly
// when the transform's object is destroyed, and it can be stopped with TweenManager::KillByTarget.
// World-space shortcuts (Move, Rotate, Path) read and write world values; Local* ones local values.
// The per-axis moves and scales animate one component and leave the others as they are at each update.
class TransformTweens
{
public:
    static Tween Move(Transform& t, Vector3 end, float duration, bool snapping = false);
    static Tween MoveX(Transform& t, float end, float duration);
    static Tween MoveY(Transform& t, float end, float duration);
    static Tween MoveZ(Transform& t, float end, float duration);
    static Tween LocalMove(Transform& t, Vector3 end, float duration, bool snapping = false);
    static Tween LocalMoveX(Transform& t, float end, float duration);
    static Tween LocalMoveY(Transform& t, float end, float duration);
    static Tween LocalMoveZ(Transform& t, float end, float duration);

    /// Local scale.
    static Tween Scale(Transform& t, Vector3 end, float duration);
    static Tween Scale(Transform& t, float uniformEnd, float duration);
    static Tween ScaleX(Transform& t, float end, float duration);
    static Tween ScaleY(Transform& t, float end, float duration);
    static Tween ScaleZ(Transform& t, float end, float duration);

    /// To Euler angles in degrees (Fast: each angle the short way; FastBeyond360: as given).
    static Tween Rotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween Rotate(Transform& t, Quaternion end, float duration);
    static Tween LocalRotate(Transform& t, Vector3 endEuler, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& t, Quaternion end, float duration);

    /// Shakes the local position around where it is when the shake starts, and puts it back at the end.
    static Tween ShakePosition(Transform& t, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true, bool snapping = false);
    static Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true, bool snapping = false);
    /// Shakes the local rotation's Euler angles (degrees) and puts them back at the end.
    static Tween ShakeRotation(Transform& t, float duration, float strength = 90.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);

    /// Along a Catmull-Rom curve from the current position through the waypoints (world or local space).
    static Tween Path(Transform& t, std::span<const Vector3> waypoints, float duration,
                      PathOptions options = {});
    static Tween LocalPath(Transform& t, std::span<const Vector3> waypoints, float duration,
                           PathOptions options = {});
};

} // namespace swirl
