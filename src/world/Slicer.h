#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace swirl
{

// A blade: its edge is a line in its own space, and it cuts whatever sliceable prop enters its trigger
// along the plane swept by that edge as the blade moves. It tracks its own motion frame to frame.
class Slicer : public Behaviour
{
public:
    const char* TypeName() const override { return "Slicer"; }
    void Inspect(nlohmann::json& out) const override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    /// The edge line's point in world space.
    Vector3 GetOrigin() const;
    /// The edge's world direction (unit), zero when `direction` has none.
    Vector3 GetDirection() const;
    /// Which way the blade moved over the last frame (unit), zero when it stood still.
    Vector3 GetMoveDirection() const;
    /// A fresh slice id from the scene's ledger, kept as the blade's current one.
    int GetNextSliceId();
    /// The id handed out last (0 before the first).
    int CurrentSliceId() const { return curSliceId; }

    /// A point of the edge line, in the blade's local space.
    Vector3 origin{0, -1, 0};
    /// The edge's direction, in the blade's local space.
    Vector3 direction{0, 1, 0};

private:
    int curSliceId = 0;
    Vector3 prevPos;
    Vector3 pos;
};

} // namespace swirl
