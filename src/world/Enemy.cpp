/*
 * Sets a bot up, steers it and removes it, while the character components beside it do the actual
 * moving and animating. Awake finds those components and links them back to the bot, SetUp applies
 * the settings a frame later, and each physics step FixedUpdate turns the target's position into a
 * heading for MoveTowards. The session is looked up afresh at each use and may be absent, so every
 * path has a branch for that. Once the state is Dead, neither FixedUpdate nor Die acts again.
 */
#include "world/Enemy.h"

#include "core/AnimationManager.h"
#include "core/GameplayManager.h"
#include "core/NameController.h"
#include "core/RootManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/EngineContext.h"
#include "platform/math/Mathf.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "ui/BrekkoExtensions.h"
#include "world/CharActor.h"
#include "world/CharAnimator.h"
#include "world/CharInteractor.h"
#include "world/CharMovement.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

float Enemy::HeadingTo(Vector3 from, Vector3 to)
{
    // Passing x before z puts 0 along +z, and height plays no part. The added 360 lifts negative
    // angles before the wrap: a target straight along -x gives -90, then 270, while +x gives 90,
    // then 450, then 90 again.
    return std::fmod(std::atan2(to.x - from.x, to.z - from.z) * Mathf::RAD2DEG + 360.0f, 360.0f);
}

// The links have to exist before CharMovement checks for a fall: without one, a falling bot would
// count as the player and lose the run.
void Enemy::Awake()
{
    GameObject& go = GetGameObject();
    rigidbody = go.GetComponent<RigidBody>();
    animator = go.GetComponent<CharAnimator>();
    movement = go.GetComponent<CharMovement>();
    actor = go.GetComponent<CharActor>();
    renderer = go.GetComponentInChildren<SkinnedMeshRenderer>(true);
    // The character's other behaviours tell the player from a bot by this link.
    if (CharMovement* move = movement.Get())
        move->enemy = this;
    if (CharInteractor* hole = go.GetComponent<CharInteractor>())
        hole->enemy = this;
    if (CharActor* self = actor.Get())
        self->enemy = this;
}

void Enemy::Start()
{
    StartRoutine(StartUp());
}

Routine Enemy::StartUp()
{
    // Settings assigned during this frame still count, because SetUp first reads them after the
    // wait.
    co_await NextFrame{};
    GameplayManager* session = RootManager::gameplayManager.Get();
    // With rivals switched off a placed bot leaves the world at the end of this frame; it still sets up.
    if (session && !session->gameSettings->UsingEnemies)
        GetScene().Destroy(&GetGameObject());
    SetUp();
}

void Enemy::SetUp()
{
    GameplayManager* session = RootManager::gameplayManager.Get();
    if (!enemySettings && session)
    {
        auto it =
            session->Resources().enemySettings.find(std::string(EnemyTypeName(EnemyType::DefaultEnemy)));
        if (it != session->Resources().enemySettings.end())
            enemySettings = it->second;
    }
    // Last resort after the given settings and the session's default kind, so the reference below
    // always has an object behind it.
    if (!enemySettings)
        enemySettings = std::make_shared<EnemySO>();
    const EnemySO& settings = *enemySettings;
    // Set only when there is a session, so the conditions that test flags first can use session
    // without testing it again.
    const GameSettings* flags = session ? session->gameSettings.get() : nullptr;

    if (flags && flags->UsingEnemyNames && session->Resources().prefabs.count("NameController"))
    {
        std::string name = session->GetUniqueBotName();
        GameObject& tag = LevelWorld::AttachTemplate(session->Resources().prefabs.at("NameController"),
                                                     "NameController", GetTransform());
        if (NameController* plate = tag.GetComponent<NameController>())
        {
            if (CharActor* self = actor.Get())
                self->nameController = plate;
            plate->SetName(name, false);
        }
    }

    Color color = flags && flags->UsingLeaderboard ? session->GetUniqueBotColor() : settings.skinColor;
    if (SkinnedMeshRenderer* body = renderer.Get())
        BrekkoExtensions::SetSkinColor(*body, color);
    // The plates, arrows and the hurt flash follow the colour the bot wears.
    if (CharActor* self = actor.Get())
        self->skinColor = color;

    // This replaces the current speed as well as the default, which matters when CharMovement's
    // Start has already copied the old default.
    if (CharMovement* move = movement.Get())
        move->SetDefaultMoveSpeed(settings.defaultMoveSpeed);
    PopIn(settings.scale);

    if (CharAnimator* anim = animator.Get())
    {
        if (Animator* skeleton = anim->animator.Get())
            skeleton->speed = settings.animatorSpeed;
        anim->SetAnimation(AnimationType::Idle);
    }
    if (SkinnedMeshRenderer* body = renderer.Get())
        body->SetEnabled(true);
    if (session)
        target = session->CurrentPlayer().transform;
    setUp = true;
}

void Enemy::PopIn(Vector3 size)
{
    // The axes settle one after another, z at 0.25 s, y at 0.35 s and x at 0.45 s, so the body
    // wobbles as it grows from nothing.
    Transform& t = GetTransform();
    t.SetLocalScale(Vector3::Zero());
    TransformTweens::ScaleX(t, size.x, 0.45f).SetEase(Ease::OutBounce);
    TransformTweens::ScaleY(t, size.y, 0.35f).SetEase(Ease::OutBounce);
    TransformTweens::ScaleZ(t, size.z, 0.25f).SetEase(Ease::OutBounce);
}

void Enemy::FixedUpdate()
{
    if (!isActive || state == EnemyState::Dead)
        return;
    GameplayManager* session = RootManager::gameplayManager.Get();
    if (!session || session->CurrentGameState() != GameState::InGame)
        return;
    // The player is replaced after an explosion: the bots take up the new one.
    if (!target.Get())
        target = session->CurrentPlayer().transform;
    Transform* goal = target.Get();
    CharMovement* move = movement.Get();
    if (!goal || !move)
        return;
    Vector3 from = GetTransform().GetPosition();
    Vector3 to = goal->GetPosition();
    float heading = HeadingTo(from, to);
    // Unlike the heading, this distance includes height: a player 1.2 away on the ground and 1
    // higher is about 1.56 away, so the bot still runs.
    bool moving = Vector3::Distance(from, to) > STOP_DISTANCE;
    if (!moving)
        heading = move->rotation;
    // Called for a standing bot too, since this call is what brakes the body.
    move->MoveTowards(moving, heading);
    // The model faces where the bot runs; a bot that stands keeps its last facing.
    if (moving)
        if (Transform* model = GetTransform().Find("Model"))
            model->SetRotation(Quaternion::Euler(0, heading, 0));
}

void Enemy::Die()
{
    // A fallen bot stays frozen below the fall height until its removal, so CharMovement calls
    // this every frame meanwhile.
    if (state == EnemyState::Dead)
        return;
    if (SkinnedMeshRenderer* body = renderer.Get())
        BrekkoExtensions::AnimateSkinColorFrom(*body, Color{0.5f, 0.5f, 0.5f, 1}, Color::White(), 0.25f);
    if (CharAnimator* anim = animator.Get())
        anim->SetAnimation(AnimationType::Death);
    if (RigidBody* body = rigidbody.Get())
    {
        body->SetConstraints(RigidBodyConstraints::FreezeAll);
        body->SetDetectCollisions(false);
    }
    // Set before the session is told, so a call back into Die from there returns at once.
    state = EnemyState::Dead;
    if (GameplayManager* session = RootManager::gameplayManager.Get())
        session->HandleEnemyDeath(this);
    // The object may be gone before the delay ends, so the callback holds a Ref and checks it.
    Ref<GameObject> self = &GetGameObject();
    auto remove = [self]
    {
        if (GameObject* go = self.Get())
            go->GetScene().Destroy(go);
    };
    if (AnimationManager* calls = RootManager::animManager.Get())
        calls->CallAfter(remove, REMOVAL_DELAY);
    else
        GetScene().Destroy(&GetGameObject(), REMOVAL_DELAY);
}

std::string Enemy::KindName() const
{
    return enemySettings ? std::string(EnemyTypeName(enemySettings->type)) : std::string();
}

void Enemy::Inspect(nlohmann::json& out) const
{
    out["state"] = EnemyStateName(state);
    out["kind"] = KindName();
    out["isActive"] = isActive;
}

} // namespace swirl
