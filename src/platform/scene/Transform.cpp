/*
 * Keeps a tree of placements, storing local values and working out world matrices on demand.
 * Setters write local values and then call MarkDirty, which tells the watchers and passes the mark
 * down; LocalToWorld later rebuilds and caches what is dirty, ancestors first. Setters that take
 * world values convert them into the parent's space beforehand. World rotation and scale come from
 * multiplying up the parent chain, not from the cached matrix.
 */
#include "platform/scene/Transform.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace swirl
{

void Transform::MarkDirty()
{
    // Invariant: a dirty transform's descendants are all dirty, so the walk stops at the first dirty one.
    if (dirty)
        return;
    dirty = true;
    for (TransformWatcher* w = watchers; w; w = w->nextWatcher)
        w->WorldPlacementChanged(*this);
    if (childrenDirty)
        return;
    childrenDirty = true;
    for (Transform* c : children)
        c->MarkDirty();
}

void Transform::AddWatcher(TransformWatcher& watcher)
{
    // Each watcher has a single link, so adding it twice would tie the list into a loop. For the
    // same reason it can be on only one transform's list at a time.
    for (TransformWatcher* w = watchers; w; w = w->nextWatcher)
        if (w == &watcher)
            return;
    watcher.nextWatcher = watchers;
    watchers = &watcher;
}

void Transform::RemoveWatcher(TransformWatcher& watcher)
{
    for (TransformWatcher** link = &watchers; *link; link = &(*link)->nextWatcher)
        if (*link == &watcher)
        {
            *link = watcher.nextWatcher;
            watcher.nextWatcher = nullptr;
            return;
        }
}

void Transform::SetLocalPosition(Vector3 p)
{
    localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q)
{
    // GetRotation multiplies these up the chain, so a length other than one would build up.
    localRotation = q.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s)
{
    localScale = s;
    MarkDirty();
}

const Matrix4& Transform::LocalToWorld() const
{
    if (dirty)
    {
        Matrix4 local = Matrix4::TRS(localPosition, localRotation, localScale);
        localToWorld = parent ? parent->LocalToWorld() * local : local;
        dirty = false;
        // This child is clean now, so the parent's next MarkDirty has to visit its children again.
        if (parent)
            parent->childrenDirty = false;
    }
    return localToWorld;
}

Quaternion Transform::GetRotation() const
{
    // Each ancestor goes on the left, giving root * parent * child. No cached matrix is read, so a
    // dirty transform stays dirty.
    Quaternion q = localRotation;
    for (const Transform* p = parent; p; p = p->parent)
        q = p->localRotation * q;
    return q;
}

void Transform::SetPosition(Vector3 p)
{
    // The inverse covers the parent's scale too: under an unrotated parent at x = 10 with scale 2,
    // world x = 16 becomes local x = 3.
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q)
{
    SetLocalRotation(parent ? parent->GetRotation().Inverse() * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q)
{
    SetLocalPositionAndRotation(parent ? parent->InverseTransformPoint(p) : p,
                                parent ? parent->GetRotation().Inverse() * q : q);
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q)
{
    localPosition = p;
    localRotation = q.Normalized();
    MarkDirty();
}

Vector3 Transform::GetLossyScale() const
{
    Vector3 s = localScale;
    for (const Transform* p = parent; p; p = p->parent)
        s = Vector3::Scale(s, p->localScale);
    return s;
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up)
{
    Vector3 d = worldPoint - GetPosition();
    // Closer than a millionth of a unit there is no usable direction, so the rotation is left
    // alone.
    if (d.SqrMagnitude() < 1e-12f)
        return;
    SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::Translate(Vector3 delta, Space space)
{
    SetPosition(GetPosition() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space)
{
    Quaternion r = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's;
    // SetRotation then takes the parent's rotation out again.
    if (space == Space::Self)
        SetLocalRotation(localRotation * r);
    else
        SetRotation(r * GetRotation());
}

void Transform::DetachFromParent()
{
    if (!parent)
        return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parent)
        return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this)))
        return; // a transform can't become its own descendant
    if (GetGameObject().IsPooled() || (newParent && newParent->GetGameObject().IsPooled()))
    {
        // The pool is out of the world: objects enter it through Scene::Unpool only.
        Log::Warning(Str("'", Name(), "' can't be moved in or out of a pool by a change of parent"));
        return;
    }
    // Read while the old parent is still linked, since all three depend on it.
    Vector3 worldPos = GetPosition();
    Quaternion worldRot = GetRotation();
    Vector3 worldScale = GetLossyScale();

    Scene& scene = GetScene();
    bool wasRoot = parent == nullptr;
    DetachFromParent();
    if (wasRoot)
        scene.RemoveRoot(this);
    parent = newParent;
    if (parent)
        parent->children.push_back(this);
    else
        scene.AddRoot(this);

    if (worldPositionStays)
    {
        localRotation = parent ? (parent->GetRotation().Inverse() * worldRot).Normalized() : worldRot;
        Vector3 ps = parent ? parent->GetLossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 becomes 3; on an axis where the parent's
        // scale is 0 the world value is kept.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        localPosition = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
    }
    dirty = false; // force the walk below to reach every descendant
    MarkDirty();
    if (parent && parent->IsPendingDestroy())
        scene.MarkForDestroy(GetGameObject()); // goes with its new parent at the sweep
    ParentAssigned(worldPositionStays);
    GetGameObject().OnParentChanged();
}

Transform* Transform::GetRoot()
{
    Transform* t = this;
    while (t->parent)
        t = t->parent;
    return t;
}

int Transform::GetSiblingIndex() const
{
    const auto& list = parent ? parent->children : GetScene().Roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index)
{
    auto& list = parent ? parent->children : GetScene().MutableRoots();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end())
        return;
    list.erase(it);
    // Clamped after the erase, so the index counts the other siblings: moving A to 5 in A, B, C
    // clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling()
{
    const auto& list = parent ? parent->children : GetScene().Roots();
    SetSiblingIndex(static_cast<int>(list.size()));
}

Transform* Transform::Find(std::string_view path) const
{
    // An empty path gives this transform itself, and empty parts are skipped, so "/A//B/" finds
    // the same as "A/B".
    const Transform* current = this;
    while (!path.empty())
    {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty())
            continue;
        const Transform* next = nullptr;
        // Only the first live child of that name is followed; the search doesn't come back to try
        // a later namesake.
        for (const Transform* c : current->children)
            if (!c->IsPendingDestroy() && c->Name() == part)
            {
                next = c;
                break;
            }
        if (!next)
            return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// A transform doesn't count as its own child, so SetParent tests for that case separately.
bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* p = parent; p; p = p->parent)
        if (p == &ancestor)
            return true;
    return false;
}

} // namespace swirl
