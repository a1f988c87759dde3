#pragma once

#include "platform/math/Matrix4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

#include <string_view>
#include <vector>

namespace swirl
{

enum class Space
{
    World,
    Self,
};

class Transform;

// Something that mirrors a transform's world placement elsewhere (the physics world does) and wants to
// hear when it changes instead of comparing matrices every step. It is told once per change since it
// last read LocalToWorld(): when the transform, an ancestor, or its parent changes.
class TransformWatcher
{
public:
    virtual void WorldPlacementChanged(Transform& transform) = 0;

protected:
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher = nullptr;
};

// Placement of a game object: local position, rotation and scale relative to its parent, ordered children.
// World values are derived through the parent chain and cached until something above changes.
class Transform : public Component
{
public:
    const char* TypeName() const override { return "Transform"; }

    Vector3 GetLocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 GetLocalScale() const { return localScale; }
    void SetLocalScale(Vector3 s);
    Vector3 GetLocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 GetPosition() const { return LocalToWorld().GetTranslation(); }
    void SetPosition(Vector3 p);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion q);
    /// SetPosition then SetRotation, telling the children and watchers once.
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    /// SetLocalPosition then SetLocalRotation, telling the children and watchers once.
    void SetLocalPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    /// World scale, approximated as the product of the local scales up the chain.
    Vector3 GetLossyScale() const;

    Vector3 Forward() const { return GetRotation() * Vector3::Forward(); }
    Vector3 Right() const { return GetRotation() * Vector3::Right(); }
    Vector3 Up() const { return GetRotation() * Vector3::Up(); }

    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal().MultiplyPoint(world); }
    /// Rotates a direction from local to world (no scale).
    Vector3 TransformDirection(Vector3 d) const { return GetRotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return GetRotation().Inverse() * d; }
    /// Rotates and scales a vector from local to world.
    Vector3 TransformVector(Vector3 v) const { return LocalToWorld().MultiplyVector(v); }

    /// Turns the object so its forward points at a world point, keeping its up as close to `up` as it can.
    void LookAt(Vector3 worldPoint, Vector3 up = Vector3::Up());
    void LookAt(const Transform& target, Vector3 up = Vector3::Up()) { LookAt(target.GetPosition(), up); }
    void Translate(Vector3 delta, Space space = Space::Self);
    /// Rotates by Euler degrees about the object's own axes (Self) or the world axes.
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);

    Transform* GetParent() const { return parent; }
    /// Re-parents (null = top level). With worldPositionStays the world placement is kept, else the local
    /// one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* GetRoot();
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const { return children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& Children() const { return children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A descendant by child path relative to this one ("SafeArea/LevelsSection"); null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    /// Starts telling a watcher about changes of the world placement (see TransformWatcher).
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

protected:
    /// Called once the transform has been placed under a parent (or at the top level): when its object is
    /// made and after every SetParent. `keptWorldPlacement` tells whether the world placement was kept.
    /// Interface rectangles re-anchor themselves to the new parent here.
    virtual void ParentAssigned(bool /*keptWorldPlacement*/) {}

private:
    friend class Scene;
    friend class GameObject;
    void MarkDirty();
    void DetachFromParent();

    Vector3 localPosition{};
    Quaternion localRotation{};
    Vector3 localScale{1, 1, 1};
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    mutable Matrix4 localToWorld;
    mutable bool dirty = true;
    // Every child is known to be dirty already (none has worked out its matrix since the last walk), so
    // marking this one need not visit them: a part moved twice a step reaches its trail once.
    mutable bool childrenDirty = false;
    TransformWatcher* watchers = nullptr;
};

} // namespace swirl
