/*
 * Turns moves, scales, rotations, shakes and paths of a transform into generic tweens on its
 * scene's manager. The public functions mostly pick a field, an axis or a space and hand over to a
 * few local helpers. Each helper builds a getter that reads the transform and a setter that writes
 * it, then calls SetTarget so that the tween is tied to the transform. When the weak reference is
 * empty, getters return a default value and setters do nothing.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/core/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace swirl
{
namespace
{
// Getters and setters hold the transform by weak reference; the tween's target check already stops them
// once it is gone, and the reference makes sure nothing is ever written through a stale pointer.
struct Placement
{
    Ref<Transform> ref;
    Transform* Get() const { return ref.Get(); }
};

// Picks the property that Read and Write work on, so the vector, axis and path helpers need no
// copy for each property. A new value needs a case in both switches.
enum class Field
{
    Position,
    LocalPosition,
    LocalScale,
};

Vector3 Read(const Transform& t, Field f)
{
    switch (f)
    {
    case Field::Position:
        return t.GetPosition();
    case Field::LocalPosition:
        return t.GetLocalPosition();
    case Field::LocalScale:
        return t.GetLocalScale();
    }
    // Reached only by a value outside the enum; the cases above all return.
    return {};
}

void Write(Transform& t, Field f, Vector3 v)
{
    switch (f)
    {
    case Field::Position:
        t.SetPosition(v);
        return;
    case Field::LocalPosition:
        t.SetLocalPosition(v);
        return;
    case Field::LocalScale:
        t.SetLocalScale(v);
        return;
    }
}

// Animates all three components at once. The lambdas capture the weak reference and the field by
// value because they are kept by the tween after this call returns; capturing the parameters by
// reference would leave them dangling.
Tween Vector(Transform& t, Field f, Vector3 end, float duration)
{
    Placement p{&t};
    return Tween::To(
               t.GetScene().Tweens(), [p, f] { return p.Get() ? Read(*p.Get(), f) : Vector3{}; },
               [p, f](Vector3 v)
               {
                   if (Transform* tr = p.Get())
                       Write(*tr, f, v);
               },
               end, duration)
        .SetTarget(t);
}

// Animates one component as a float tween; axis is 0 for x, 1 for y and 2 for z, and is used as an
// index without a range check.
Tween Axis(Transform& t, Field f, int axis, float end, float duration)
{
    Placement p{&t};
    return Tween::To(
               t.GetScene().Tweens(), [p, f, axis] { return p.Get() ? Read(*p.Get(), f)[axis] : 0.0f; },
               [p, f, axis](float v)
               {
                   if (Transform* tr = p.Get())
                   {
                       // The vector is read afresh at every write, so changes made to the other
                       // two components since the last update survive and tweens on different axes
                       // can run together. With a current value of (1, 2, 3), axis 1 and v = 5, it
                       // writes back (1, 5, 3).
                       Vector3 current = Read(*tr, f);
                       current[axis] = v;
                       Write(*tr, f, current);
                   }
               },
               end, duration)
        .SetTarget(t);
}

// Takes the end as Euler angles while the getter and setter work in quaternions. The angles and
// the mode go on to Tween::Rotate unchanged; local decides which rotation is both read and
// written, so the two cannot disagree about the space.
Tween Rotation(Transform& t, bool local, Vector3 endEuler, float duration, RotateMode mode)
{
    Placement p{&t};
    return Tween::Rotate(
               t.GetScene().Tweens(),
               [p, local]
               {
                   Transform* tr = p.Get();
                   // The reference is resolved once and then tested, so the check and the read use
                   // the same pointer.
                   return tr ? (local ? tr->GetLocalRotation() : tr->GetRotation()) : Quaternion{};
               },
               [p, local](Quaternion q)
               {
                   if (Transform* tr = p.Get())
                       local ? tr->SetLocalRotation(q) : tr->SetRotation(q);
               },
               endEuler, duration, mode)
        .SetTarget(t);
}

// With a quaternion as the end there are no angles to choose a way round for, so this overload
// takes no RotateMode and uses the general Tween::To.
Tween Rotation(Transform& t, bool local, Quaternion end, float duration)
{
    Placement p{&t};
    return Tween::To(
               t.GetScene().Tweens(),
               [p, local]
               {
                   Transform* tr = p.Get();
                   return tr ? (local ? tr->GetLocalRotation() : tr->GetRotation()) : Quaternion{};
               },
               [p, local](Quaternion q)
               {
                   if (Transform* tr = p.Get())
                       local ? tr->SetLocalRotation(q) : tr->SetRotation(q);
               },
               end, duration)
        .SetTarget(t);
}

// The waypoints are taken to be in the space of the field: world points for Position, local points
// for LocalPosition. No conversion happens here, so mixing the two bends the path under a moved,
// turned or scaled parent.
Tween PathOf(Transform& t, Field f, std::span<const Vector3> waypoints, float duration, PathOptions options)
{
    Placement p{&t};
    return Tween::Path(
               t.GetScene().Tweens(), [p, f] { return p.Get() ? Read(*p.Get(), f) : Vector3{}; },
               [p, f](Vector3 v)
               {
                   if (Transform* tr = p.Get())
                       Write(*tr, f, v);
               },
               waypoints, duration, options)
        .SetTarget(t);
}
} // namespace

Tween TransformTweens::Move(Transform& t, Vector3 end, float duration, bool snapping)
{
    // Snapping is a setting on the finished tween, not something the setter does, so the lambdas
    // in Vector stay the same with or without it.
    return Vector(t, Field::Position, end, duration).SetSnapping(snapping);
}
Tween TransformTweens::MoveX(Transform& t, float end, float duration)
{
    return Axis(t, Field::Position, 0, end, duration);
}
Tween TransformTweens::MoveY(Transform& t, float end, float duration)
{
    return Axis(t, Field::Position, 1, end, duration);
}
Tween TransformTweens::MoveZ(Transform& t, float end, float duration)
{
    return Axis(t, Field::Position, 2, end, duration);
}
Tween TransformTweens::LocalMove(Transform& t, Vector3 end, float duration, bool snapping)
{
    return Vector(t, Field::LocalPosition, end, duration).SetSnapping(snapping);
}
Tween TransformTweens::LocalMoveX(Transform& t, float end, float duration)
{
    return Axis(t, Field::LocalPosition, 0, end, duration);
}
Tween TransformTweens::LocalMoveY(Transform& t, float end, float duration)
{
    return Axis(t, Field::LocalPosition, 1, end, duration);
}
Tween TransformTweens::LocalMoveZ(Transform& t, float end, float duration)
{
    return Axis(t, Field::LocalPosition, 2, end, duration);
}

Tween TransformTweens::Scale(Transform& t, Vector3 end, float duration)
{
    return Vector(t, Field::LocalScale, end, duration);
}
Tween TransformTweens::Scale(Transform& t, float uniformEnd, float duration)
{
    // One number becomes the same end for all three axes, but each axis still starts from its own
    // scale: from (1, 2, 1) to 3, y covers a distance of 1 while x and z cover 2.
    return Vector(t, Field::LocalScale, {uniformEnd, uniformEnd, uniformEnd}, duration);
}
Tween TransformTweens::ScaleX(Transform& t, float end, float duration)
{
    return Axis(t, Field::LocalScale, 0, end, duration);
}
Tween TransformTweens::ScaleY(Transform& t, float end, float duration)
{
    return Axis(t, Field::LocalScale, 1, end, duration);
}
Tween TransformTweens::ScaleZ(Transform& t, float end, float duration)
{
    return Axis(t, Field::LocalScale, 2, end, duration);
}

Tween TransformTweens::Rotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode)
{
    // The false selects world rotation; the LocalRotate pair passes true.
    return Rotation(t, false, endEuler, duration, mode);
}
Tween TransformTweens::Rotate(Transform& t, Quaternion end, float duration)
{
    return Rotation(t, false, end, duration);
}
Tween TransformTweens::LocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode)
{
    return Rotation(t, true, endEuler, duration, mode);
}
Tween TransformTweens::LocalRotate(Transform& t, Quaternion end, float duration)
{
    return Rotation(t, true, end, duration);
}

Tween TransformTweens::ShakePosition(Transform& t, float duration, float strength, int vibrato,
                                     float randomness, bool fadeOut, bool snapping)
{
    return ShakePosition(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut,
                         snapping);
}
Tween TransformTweens::ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato,
                                     float randomness, bool fadeOut, bool snapping)
{
    // Works on the local position although the name does not say so, unlike Move, which uses the
    // world position. The offsets are therefore along the parent's axes, and a parent that moves
    // during the shake still carries the transform along.
    Placement p{&t};
    return Tween::Shake(
               t.GetScene().Tweens(), [p] { return p.Get() ? p.Get()->GetLocalPosition() : Vector3{}; },
               [p](Vector3 v)
               {
                   if (Transform* tr = p.Get())
                       tr->SetLocalPosition(v);
               },
               duration, strength, vibrato, randomness, fadeOut, snapping)
        .SetTarget(t);
}

Tween TransformTweens::ShakeRotation(Transform& t, float duration, float strength, int vibrato,
                                     float randomness, bool fadeOut)
{
    return ShakeRotation(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}
// Shakes the three local Euler angles as a plain vector, so strength is in degrees for each axis
// and may differ between them: (0, 0, 20) shakes z alone. There is no snapping parameter here, so
// Tween::Shake falls back to its default.
Tween TransformTweens::ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato,
                                     float randomness, bool fadeOut)
{
    Placement p{&t};
    return Tween::Shake(
               t.GetScene().Tweens(), [p] { return p.Get() ? p.Get()->GetLocalEulerAngles() : Vector3{}; },
               [p](Vector3 euler)
               {
                   if (Transform* tr = p.Get())
                       tr->SetLocalEulerAngles(euler);
               },
               duration, strength, vibrato, randomness, fadeOut)
        .SetTarget(t);
}

Tween TransformTweens::Path(Transform& t, std::span<const Vector3> waypoints, float duration,
                            PathOptions options)
{
    return PathOf(t, Field::Position, waypoints, duration, options);
}
Tween TransformTweens::LocalPath(Transform& t, std::span<const Vector3> waypoints, float duration,
                                 PathOptions options)
{
    return PathOf(t, Field::LocalPosition, waypoints, duration, options);
}

} // namespace swirl
