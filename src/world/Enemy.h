#pragma once

#include "core/EnemySO.h"
#include "platform/scene/Behaviour.h"
#include "world/WorldEnums.h"

#include <memory>

namespace swirl
{

class CharActor;
class CharAnimator;
class CharMovement;
class RigidBody;
class SkinnedMeshRenderer;
class Transform;

// A computer-driven rival. A frame after it starts it sets itself up from its kind's settings (name
// tag, colour, speed, size popping in), then, every physics step of a running game, heads for the
// player and runs while it is farther than STOP_DISTANCE away. Falling off the course or a hit that
// empties its health bar kills it: it greys out, plays its death, freezes and is gone 2.5 s later.
class Enemy : public Behaviour
{
public:
    /// Closer to its target than this, a bot stands still.
    static constexpr float STOP_DISTANCE = 1.5f;
    /// How long a dead bot stays in the world.
    static constexpr float REMOVAL_DELAY = 2.5f;

    const char* TypeName() const override { return "Enemy"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    /// Kept for the content; nothing reads it.
    Ref<Transform> centerPosition;
    Ref<RigidBody> rigidbody;
    Ref<CharAnimator> animator;
    Ref<CharMovement> movement;
    Ref<CharActor> actor;
    /// The skinned body among the children.
    Ref<SkinnedMeshRenderer> renderer;
    /// What the bot runs to: the player, once it is set up.
    Ref<Transform> target;
    /// Its kind's settings; the session's DefaultEnemy settings when none was given.
    std::shared_ptr<const EnemySO> enemySettings;
    EnemyState state = EnemyState::Idle;
    /// The bot moves only while set.
    bool isActive = true;

    /// Kills the bot (once; a second call does nothing).
    void Die();
    /// The name of its kind ("FasterEnemy"), "" before its settings are known.
    std::string KindName() const;
    /// Whether set-up ran.
    bool IsSetUp() const { return setUp; }

    /// The heading from one ground point to another: 0 along +z, 90 along +x, in [0, 360).
    static float HeadingTo(Vector3 from, Vector3 to);

private:
    Routine StartUp();
    void SetUp();
    void PopIn(Vector3 size);

    bool setUp = false;
};

} // namespace swirl
