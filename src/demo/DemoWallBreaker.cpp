/*
 * Runs the wall's cycle on one countdown: Update calls Break when a standing wall's time is up and
 * Rebuild when the rubble's is, and each sets the time for the next. Break demolishes the slabs
 * and keeps references to the fragments, which Rebuild destroys before building anew.
 */
#include "demo/DemoWallBreaker.h"

#include "demo/DemoDirector.h"
#include "platform/physics/DemolitionComponent.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

#include <nlohmann/json.hpp>

namespace swirl
{

void DemoWallBreaker::Start()
{
    Rebuild();
}

void DemoWallBreaker::Update()
{
    left -= GetScene().Time().DeltaTime();
    if (left > 0)
        return;
    if (standing)
        Break();
    else
        Rebuild();
}

bool DemoWallBreaker::Break()
{
    // Break is public, so a call can come while the wall is down; it then changes nothing, not
    // even the countdown.
    if (!standing)
        return false;
    Transform& wall = GetTransform();
    // Gathered before any is demolished, so the child list is not being walked while Demolish
    // runs.
    std::vector<DemolitionComponent*> slabs;
    for (Transform* child : wall.Children())
        if (auto* d = child->GetGameObject().GetComponent<DemolitionComponent>(); d && !d->IsDemolished())
            slabs.push_back(d);
    Vector3 center = wall.GetPosition() + Vector3{0, 0.8f, 0};
    // The burst leaves the wall on its front side, towards the course.
    Vector3 out = wall.Forward() * -1.0f;
    rubble.clear();
    for (DemolitionComponent* slab : slabs)
        for (const Ref<GameObject>& f : slab->Demolish())
        {
            GameObject* fragment = f.Get();
            if (!fragment)
                continue;
            rubble.push_back(f);
            if (auto* body = fragment->GetComponent<RigidBody>())
            {
                Vector3 away = fragment->GetTransform().GetPosition() - center;
                // With burst at 2.5 a fragment gets 2.5 out from the front, 2 upwards and 1.5 away
                // from the centre, so the pieces fan out.
                body->SetVelocity((away.Normalized() * 0.6f + out + Vector3{0, 0.8f, 0}) * burst);
                body->SetAngularVelocity(away * 3.0f);
            }
        }
    standing = false;
    left = rubbleSeconds;
    ++breaks;
    if (DemoDirector* d = director.Get())
        d->Shake();
    return true;
}

void DemoWallBreaker::Rebuild()
{
    for (const Ref<GameObject>& f : rubble)
        if (GameObject* fragment = f.Get())
            GetScene().Destroy(fragment);
    rubble.clear();
    Transform& wall = GetTransform();
    // Walks a copy, as destroying a child may change the list. It has to come before build, or it
    // would take the new slabs too.
    for (Transform* child : std::vector<Transform*>(wall.Children().begin(), wall.Children().end()))
        GetScene().Destroy(&child->GetGameObject());
    if (build)
        build(wall);
    // Pops up from the ground.
    wall.SetLocalScale({1, 0.01f, 1});
    TransformTweens::Scale(wall, 1.0f, 0.45f).SetEase(Ease::OutBack);
    standing = true;
    left = standSeconds;
}

int DemoWallBreaker::FragmentCount() const
{
    int n = 0;
    // A fragment that no longer exists leaves an empty reference, which adds 0.
    for (const Ref<GameObject>& f : rubble)
        n += f.Get() != nullptr;
    return n;
}

void DemoWallBreaker::Inspect(nlohmann::json& out) const
{
    out["standing"] = standing;
    out["breaks"] = breaks;
    out["fragments"] = FragmentCount();
}

} // namespace swirl
