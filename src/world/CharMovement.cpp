#include "world/CharMovement.h"

#include "core/GameplayManager.h"
#include "core/RootManager.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "world/AudioManager.h"
#include "world/CharAnimator.h"
#include "world/CharInteractor.h"
#include "world/Enemy.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{

// One axis of the steering: reach the target when it is within this step's change, else move toward it.
float Approach(float current, float target, float maxDelta)
{
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

} // namespace

void CharMovement::Inspect(nlohmann::json& out) const
{
    out["rotation"] = rotation;
    out["moveSpeed"] = moveSpeed;
    out["velocity"] = {velocity.x, velocity.y, velocity.z};
}

void CharMovement::Awake()
{
    GameObject& go = GetGameObject();
    rigidbody = go.GetComponent<RigidBody>();
    animator = go.GetComponent<CharAnimator>();
    if (!animator)
        animator = go.GetComponentInChildren<CharAnimator>(true);
    interactor = go.GetComponent<CharInteractor>();
    if (!interactor)
        interactor = go.GetComponentInChildren<CharInteractor>(true);
}

void CharMovement::Start()
{
    moveSpeed = defaultMoveSpeed;
}

void CharMovement::SetDefaultMoveSpeed(float value)
{
    defaultMoveSpeed = value;
    moveSpeed = value;
}

void CharMovement::MoveTowards(bool isMoving, float joystickRotation)
{
    rotation = joystickRotation;
    AudioManager* audio = IsPlayer() ? RootManager::audioManager.Get() : nullptr;
    CharAnimator* anim = animator.Get();
    if (isMoving)
    {
        if (audio)
            audio->PlayFootSteps();
        float radians = joystickRotation * Mathf::DEG2RAD;
        targetVelocity = Vector3{moveSpeed * std::sin(radians), 0, moveSpeed * std::cos(radians)};
        if (anim)
            anim->SetAnimation(AnimationType::Run);
    }
    else
    {
        if (audio)
            audio->StopFootSteps();
        targetVelocity = Vector3::Zero();
        if (anim)
            anim->SetAnimation(AnimationType::Idle);
    }

    RigidBody* body = rigidbody.Get();
    if (!body)
        return;
    velocity = body->GetVelocity();
    float a = acceleration * GetScene().Time().DeltaTime();
    // The ground plane is x and z; the vertical speed belongs to gravity and jumps.
    velocity.x = Approach(velocity.x, targetVelocity.x, a);
    velocity.z = Approach(velocity.z, targetVelocity.z, a);
    body->SetVelocity(velocity);
}

void CharMovement::Jump(float jumpHeight)
{
    if (AudioManager* audio = RootManager::audioManager.Get())
    {
        audio->PlaySfx("JumpPlayer");
        audio->StopFootSteps();
    }
    if (CharAnimator* anim = animator.Get())
        anim->SetAnimation(AnimationType::Jump);
    float gravityY = PhysicsWorld::For(GetScene()).GetGravity().y;
    // Under no or upward gravity there is no height to reach: the jump adds nothing.
    velocity.y += std::sqrt(std::max(0.0f, -2 * gravityY * jumpHeight));
    if (RigidBody* body = rigidbody.Get())
        body->SetVelocity(velocity);
}

void CharMovement::Update()
{
    CheckFall();
}

void CharMovement::CheckFall()
{
    GameplayManager* session = RootManager::gameplayManager.Get();
    if (!session || session->CurrentGameState() != GameState::InGame)
        return;
    if (GetTransform().GetPosition().y >= FALL_HEIGHT)
        return;
    // The player's loss leaves InGame, so it happens once; a bot ignores its death when it is repeated.
    if (Enemy* bot = enemy.Get())
        bot->Die();
    else
        session->Lose();
}

} // namespace swirl
