#include "world/Slicer.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "world/SliceLedger.h"
#include "world/Sliceable.h"

#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
// Motion shorter than this over a frame has no trustworthy direction.
constexpr float MIN_MOVE = 0.00001f;
} // namespace

void Slicer::Inspect(nlohmann::json& out) const
{
    Vector3 m = GetMoveDirection();
    out["moveDirection"] = {m.x, m.y, m.z};
    out["curSliceId"] = curSliceId;
}

void Slicer::Start()
{
    // Starting from where it stands: a blade's first frame is not a leap from the world's origin.
    pos = GetTransform().GetPosition();
    prevPos = pos;
}

void Slicer::Update()
{
    prevPos = pos;
    pos = GetTransform().GetPosition();
}

Vector3 Slicer::GetOrigin() const
{
    return GetTransform().TransformPoint(origin);
}

Vector3 Slicer::GetDirection() const
{
    if (direction.SqrMagnitude() < MIN_MOVE * MIN_MOVE)
        return {};
    return GetTransform().GetRotation() * direction.Normalized();
}

Vector3 Slicer::GetMoveDirection() const
{
    Vector3 step = pos - prevPos;
    if (step.Magnitude() < MIN_MOVE)
        return {};
    return step.Normalized();
}

int Slicer::GetNextSliceId()
{
    curSliceId = SliceLedger::For(GetScene()).NextSliceId();
    return curSliceId;
}

void Slicer::OnTriggerEnter(Collider& other)
{
    if (Sliceable* prop = other.GetGameObject().GetComponent<Sliceable>())
        prop->GetSlicedBy(*this);
}

} // namespace swirl
