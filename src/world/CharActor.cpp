#include "world/CharActor.h"

#include "core/GameplayManager.h"
#include "core/HPBarController.h"
#include "core/RootManager.h"
#include "platform/core/Random.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "ui/BrekkoExtensions.h"
#include "ui/GUIManager.h"
#include "world/CharAnimator.h"
#include "world/Enemy.h"

#include <nlohmann/json.hpp>

namespace swirl
{

void CharActor::Start()
{
    StartRoutine(StartUp());
}

Routine CharActor::StartUp()
{
    renderer = GetGameObject().GetComponentInChildren<SkinnedMeshRenderer>(true);
    enemy = GetComponent<Enemy>();
    animator = GetComponent<CharAnimator>();
    co_await WaitSeconds{0.05f};
    charScore = GetScene().Engine().GetRandom().Range(1, 35);
}

bool CharActor::isPlayer() const
{
    // Who a character is does not change while it is on its way out: a bot being removed is still a bot.
    return enemy.Id().IsNone();
}

bool CharActor::isDead() const
{
    if (!isPlayer())
    {
        // A bot being removed from the course counts as dead.
        Enemy* bot = enemy.Get();
        return !bot || bot->state == EnemyState::Dead;
    }
    GameplayManager* session = RootManager::gameplayManager.Get();
    return session && session->CurrentGameState() == GameState::DeadStage;
}

void CharActor::GetHit(int damage)
{
    if (isPlayer())
        if (GUIManager* ui = RootManager::uiManager.Get())
            ui->Pulse(Color{1, 0, 0, 1}, true, 0.5f, 0.5f);
    if (CharAnimator* anim = animator.Get())
        anim->SetAnimation(AnimationType::GetHit);
    if (SkinnedMeshRenderer* body = renderer.Get())
        BrekkoExtensions::AnimateSkinColorFrom(*body, skinColor, Color::White(), 0.25f);

    // Without a health bar every hit kills; with one, the bar says whether this hit emptied it.
    HPBarController* bar = hpBarController.Get();
    if (!bar || bar->GetHit(damage))
        HandleDeath();
}

void CharActor::HandleDeath()
{
    if (!isPlayer())
    {
        if (Enemy* bot = enemy.Get())
            bot->Die();
    }
    else if (GameplayManager* session = RootManager::gameplayManager.Get())
        session->Lose();
}

void CharActor::Inspect(nlohmann::json& out) const
{
    out["charScore"] = charScore;
    out["isPlayer"] = isPlayer();
    out["isDead"] = isDead();
    out["skinColor"] = {skinColor.r, skinColor.g, skinColor.b, skinColor.a};
}

} // namespace swirl
