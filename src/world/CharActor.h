#pragma once

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

namespace swirl
{

class CharAnimator;
class Enemy;
class HPBarController;
class NameController;
class SkinnedMeshRenderer;

// A character's identity for the rest of the game, on the root of the player and of every bot: whether
// it is the player, whether it is dead, its score, its colour, its name plate and health bar, and what
// happens when it is hurt.
class CharActor : public Behaviour
{
public:
    const char* TypeName() const override { return "CharActor"; }
    void Inspect(nlohmann::json& out) const override;
    void Start() override;

    /// The skinned body among the children (taken when the actor starts).
    Ref<SkinnedMeshRenderer> renderer;
    /// The bot behaviour on this object; none for the player.
    Ref<Enemy> enemy;
    Ref<CharAnimator> animator;
    /// What the leaderboard shows; drawn from 1 to 34 a moment after the actor starts.
    int charScore = 0;
    /// The name plate above the head, set by whoever spawns it.
    Ref<NameController> nameController;
    /// The character's own colour, set on the template: plates and arrows are tinted with it and the hurt
    /// flash returns to it.
    Color skinColor = Color::White();
    /// The health bar, when one is attached.
    Ref<HPBarController> hpBarController;

    bool isPlayer() const;
    /// A bot is dead in its Dead state; the player when the session is in its DeadStage.
    bool isDead() const;

    /// Hurts the character: the player's screen pulses red, the character flinches and flashes white,
    /// and a hit that empties the health bar (or any hit without one) kills it.
    void GetHit(int damage);

private:
    Routine StartUp();
    void HandleDeath();
};

} // namespace swirl
