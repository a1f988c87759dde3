#include "world/Wall.h"

#include "core/AnimationManager.h"
#include "core/GameTexts.h"
#include "core/GameplayManager.h"
#include "core/RootManager.h"
#include "core/TextKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/EngineContext.h"
#include "platform/physics/DemolitionComponent.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "world/AudioManager.h"
#include "world/CharInteractor.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{

int FlyingWallLayer()
{
    int layer = PhysicsLayers::NameToLayer("FlyingWall");
    return layer >= 0 ? layer : PhysicsLayers::FLYING_WALL;
}

} // namespace

void Wall::Inspect(nlohmann::json& out) const
{
    out["str"] = str;
    out["hp"] = hp;
    out["isSwirlingToHole"] = isSwirlingToHole;
    out["isSafeFromSwallow"] = isSafeFromSwallow;
    out["vortexStrength"] = vortexStrength;
    out["hintShown"] = hintShown;
    out["bumps"] = bumps;
}

void Wall::Awake()
{
    rigid = GetComponent<DemolitionComponent>();
    rigidbody = GetComponent<RigidBody>();
    hp = str;
}

void Wall::HoleInteracted(CharInteractor& interactor)
{
    // A part's hp of -1 is below every strength: parts pass the first test and are ignored below.
    if (interactor.str < hp)
    {
        Refuse(interactor);
        return;
    }
    if (hp > 0)
        --hp;
    else if (hp == 0)
    {
        if (DemolitionComponent* demolition = rigid.Get())
            demolition->Demolish();
    }
}

std::string Wall::SizeNeededText() const
{
    return GameTexts::For(GetScene()).Format(TextKeys::SIZE_NEEDED, {std::to_string(str)});
}

void Wall::Refuse(CharInteractor& interactor)
{
    // Only the player needs telling; a rival simply runs on.
    GameplayManager* session = RootManager::gameplayManager.Get();
    if (!session || session->CurrentPlayer().interactor != &interactor)
        return;
    // A hole pressed against the wall meets it every physics step: it bumps once, then again only
    // after a pause, so holding on reads as knocking rather than a buzz.
    if (bumpCooldownSteps > 0)
    {
        --bumpCooldownSteps;
        return;
    }
    bumpCooldownSteps = BUMP_EVERY_STEPS;
    ++bumps;
    Transform& transform = GetTransform();
    GetScene().Tweens().CompleteByTarget(&transform);
    TransformTweens::ShakePosition(transform, 0.3f, Vector3{0.12f, 0.04f, 0.0f}, 18);
    if (AudioManager* audio = RootManager::audioManager.Get())
        audio->PlaySfx("Bump");
    // The hint names what the player can do about it, once per wall of the course as built (a new
    // level, or a retry, builds it afresh).
    if (!hintShown)
    {
        hintShown = true;
        if (GameplayManager* session = RootManager::gameplayManager.Get())
            session->RaisePlayerHint(SizeNeededText(), HINT_COLOUR);
    }
}

void Wall::BecomeWallPart()
{
    madeAhead = false;
    hp = -1;
    // Hanging parts stand in the way of the characters until the hole takes them.
    GetGameObject().SetLayer(PhysicsLayers::WALL);
    if (RigidBody* body = rigidbody.Get())
        body->SetConstraints(RigidBodyConstraints::FreezeAll);

    if (GameObject* trail = preparedTrail.Get())
    {
        // Placed the way a trail made now would be: on the part, square to the world.
        Transform& t = trail->GetTransform();
        t.SetRotation(Quaternion::Identity());
        t.SetPosition(GetTransform().GetPosition());
        preparedTrail.Reset();
    }
    else if (GameplayManager* session = RootManager::gameplayManager.Get())
    {
        auto trail = session->Resources().prefabs.find("TrailVfx");
        if (trail != session->Resources().prefabs.end() && trail->second)
            GetScene().Instantiate(trail->second, "TrailVfx", GetTransform().GetPosition(),
                                   Quaternion::Identity(), &GetTransform());
    }

    if (GetScene().Engine().GetRandom().Value() > 0.9f)
        SpawnDustPoofLater(1.0f);
}

void Wall::BecomeWallParts(const std::vector<Ref<GameObject>>& fragments)
{
    // The parts know each other, so a hole that bites into the wall can take the wall round its path.
    auto siblings = std::make_shared<const std::vector<Ref<GameObject>>>(fragments);
    for (const Ref<GameObject>& fragment : fragments)
    {
        GameObject* go = fragment.Get();
        if (!go)
            continue;
        // A Wall made with the fragment ahead of the break is not a part until now.
        Wall* part = go->GetComponent<Wall>();
        if (part && !part->madeAhead)
            continue;
        if (!part)
            part = &go->AddComponent<Wall>();
        part->siblings = siblings;
        part->BecomeWallPart();
    }
}

void Wall::PrepareWallParts(const std::vector<Ref<GameObject>>& pooledFragments)
{
    GameplayManager* session = RootManager::gameplayManager.Get();
    if (!session)
        return;
    auto trail = session->Resources().prefabs.find("TrailVfx");
    if (trail == session->Resources().prefabs.end() || !trail->second)
        return;
    for (const Ref<GameObject>& fragment : pooledFragments)
    {
        GameObject* go = fragment.Get();
        if (!go || !go->IsPooled() || go->GetComponent<Wall>())
            continue;
        Wall& part = go->AddComponent<Wall>();
        part.madeAhead = true;
        part.preparedTrail = go->GetScene().Instantiate(trail->second, "TrailVfx", {}, Quaternion::Identity(),
                                                        &go->GetTransform());
    }
}

void Wall::SpawnDustPoofLater(float maxDelay)
{
    float delay = GetScene().Engine().GetRandom().Range(0.0f, maxDelay);
    Ref<Wall> self(this);
    AnimationManager::CallAfterIfRegistered(
        [self]
        {
            Wall* wall = self.Get();
            GameplayManager* session = RootManager::gameplayManager.Get();
            if (wall && session)
                session->SpawnVfx("DustPoof", wall->GetTransform().GetPosition(), 1.5f, nullptr);
        },
        delay);
}

void Wall::SwirlToHole()
{
    GameplayManager* session = RootManager::gameplayManager.Get();
    CharInteractor* interactor = session ? session->CurrentPlayer().interactor.Get() : nullptr;
    if (interactor)
        SwirlToHole(*interactor);
}

void Wall::SwirlToHole(CharInteractor& picker)
{
    hole = &picker;
    Random& random = GetScene().Engine().GetRandom();
    if (AudioManager* audio = RootManager::audioManager.Get())
        audio->PlaySfx(Str("Break", random.Range(1, 6)));
    if (random.Value() > 0.7f)
        SpawnDustPoofLater(0.3f);

    GetGameObject().SetLayer(FlyingWallLayer());
    isSwirlingToHole = true;
    canShake = false;

    Transform& transform = GetTransform();
    GetScene().Tweens().KillByTarget(&transform, false);
    TransformTweens::Scale(transform, 0.85f, 0.5f);

    Transform& vortex = picker.GetTransform();
    if (RigidBody* body = rigidbody.Get())
    {
        body->SetConstraints(RigidBodyConstraints::None);
        body->SetUseGravity(false);
        // Sideways about the running axis (world z), so the part spirals around the hole's front.
        Vector3 toHole = picker.MouthPosition() - transform.GetPosition();
        Vector3 d = toHole.Magnitude() < 0.00001f ? Vector3::Zero() : toHole.Normalized();
        Vector3 w = Vector3::Cross(d, Vector3{0, 0, 1}).Normalized();
        body->SetVelocity(w * swirlStrength * (vortex.GetLocalScale().x / 2.6f));
    }

    isSafeFromSwallow = true;
    Ref<Wall> self(this);
    AnimationManager::CallAfterIfRegistered(
        [self]
        {
            if (Wall* wall = self.Get())
                wall->isSafeFromSwallow = false;
        },
        SAFE_WINDOW);
}

void Wall::FixedUpdate()
{
    if (!isSwirlingToHole)
        return;
    CharInteractor* interactor = hole.Get();
    if (!interactor)
    {
        // The hole it flew to is gone (the character was replaced): nothing can take the part any more,
        // and with gravity off it would drift forever.
        GetScene().Destroy(&GetGameObject());
        return;
    }
    if (!isSafeFromSwallow)
    {
        if (vortexStrength < MAX_VORTEX_STRENGTH)
            vortexStrength += VORTEX_GROWTH;
        else
            CompleteSwirling();
    }

    Transform& transform = GetTransform();
    // Into the hole's mouth, which the camera sees, rather than the character's feet behind it.
    Vector3 target = interactor->MouthPosition();
    Vector3 toHole = target - transform.GetPosition();
    if (RigidBody* body = rigidbody.Get())
        body->AddForce(toHole.Normalized() * vortexStrength);
    if (toHole.Magnitude() > 0.00001f)
        transform.LookAt(target);

    if (toHole.Magnitude() < LANDING_DISTANCE && !isSafeFromSwallow)
        CompleteSwirling();
}

void Wall::CompleteSwirling()
{
    if (isSafeFromSwallow)
        return;
    isSafeFromSwallow = true;
    if (RigidBody* body = rigidbody.Get())
        body->SetKinematic(true);

    CharInteractor* interactor = hole.Get();
    if (!interactor)
        return;
    Ref<Transform> vortexRef(&interactor->GetTransform());

    // Pays, grows the hole and may explode it: everything the player gets comes before the animation.
    interactor->SwirlEndedForAWallPart(*this);
    if (CharInteractor* still = hole.Get())
        still->ForgetCandidate(GetGameObject());

    Transform& transform = GetTransform();
    if (transform.ChildCount() > 0)
        GetScene().Destroy(&transform.GetChild(0)->GetGameObject());

    Transform* vortex = vortexRef.Get();
    if (!vortex)
        return;
    float m = vortex->GetLocalScale().x * 0.3f;
    Random& random = GetScene().Engine().GetRandom();
    float rx = random.Range(-m, m);
    float ry = random.Range(-m, m);
    CharInteractor* picker = hole.Get();
    Vector3 mouth = picker ? picker->MouthPosition() : vortex->GetPosition();
    Vector3 landing = vortex->InverseTransformPoint(mouth + Vector3{rx, ry, 0});

    transform.SetParent(vortex, true);

    Ref<Wall> self(this);
    Sequence::Create(GetScene().Tweens())
        .Append(TransformTweens::LocalMove(transform, landing, 0.25f)
                    .OnComplete(
                        [self, vortexRef]
                        {
                            Wall* wall = self.Get();
                            GameplayManager* session = RootManager::gameplayManager.Get();
                            if (wall && session)
                                session->SpawnVfx("SuckedVfx", wall->GetTransform().GetPosition(), 1.0f,
                                                  vortexRef.Get());
                        }))
        .Append(TransformTweens::LocalMove(transform, landing + Vector3{0, 0, 0.35f}, 1.5f))
        .Join(TransformTweens::Scale(transform, 0.25f, 1.5f))
        .SetTarget(&transform)
        .OnComplete(
            [self]
            {
                if (Wall* wall = self.Get())
                    wall->GetScene().Destroy(&wall->GetGameObject());
            });
}

} // namespace swirl
