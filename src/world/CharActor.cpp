#include "world/CharActor.h"

#include "core/GameplayManager.h"
#include "core/RootManager.h"
#include "platform/core/Random.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "ui/BrekkoExtensions.h"
#include "world/CharAnimator.h"

#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
// Present without naming the type: the bot and health bar classes join the game later, and until then
// these references are never set.
bool Exists(ObjectId id)
{
    return Object::Find(id) != nullptr;
}
} // namespace

void CharActor::Start()
{
    StartRoutine(StartUp());
}

Routine CharActor::StartUp()
{
    renderer = GetGameObject().GetComponentInChildren<SkinnedMeshRenderer>(true);
    // The bot behaviour is taken here once bots exist: enemy = GetComponent<Enemy>().
    animator = GetComponent<CharAnimator>();
    co_await WaitSeconds{0.05f};
    charScore = Random::Shared().Range(1, 35);
}

bool CharActor::isPlayer() const
{
    return !Exists(enemy.Id());
}

bool CharActor::isDead() const
{
    if (!isPlayer())
    {
        // A bot's own state decides once bots exist: enemy->state == EnemyState::Dead.
        return false;
    }
    GameplayManager* session = RootManager::gameplayManager.Get();
    return session && session->gameState == GameState::DeadStage;
}

void CharActor::GetHit([[maybe_unused]] int damage)
{
    if (isPlayer())
    {
        // The heads-up display's red pulse with a camera shake, once the display exists:
        // RootManager::uiManager->Pulse(Color{1, 0, 0, 1}, true, 0.5f, 0.5f).
    }
    if (CharAnimator* anim = animator.Get())
        anim->SetAnimation(AnimationType::GetHit);
    if (SkinnedMeshRenderer* body = renderer.Get())
        BrekkoExtensions::AnimateSkinColorFrom(*body, skinColor, Color::White(), 0.25f);

    // Without a health bar every hit kills. With one, the bar says whether this hit emptied it
    // (hpBarController->GetHit(damage)) once health bars exist; until then no bar is ever attached.
    bool emptied = !Exists(hpBarController.Id());
    if (emptied)
        HandleDeath();
}

void CharActor::HandleDeath()
{
    if (isPlayer())
    {
        // The session's loss, once the session has one: RootManager::gameplayManager->Lose().
        return;
    }
    // A bot dies through its own behaviour, once bots exist: enemy->Die().
}

void CharActor::Inspect(nlohmann::json& out) const
{
    out["charScore"] = charScore;
    out["isPlayer"] = isPlayer();
    out["isDead"] = isDead();
    out["skinColor"] = {skinColor.r, skinColor.g, skinColor.b, skinColor.a};
}

} // namespace swirl
