#pragma once

#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

#include <set>
#include <utility>
#include <vector>

namespace swirl
{

class GameObject;
class ParticleSystem;
class ProgressController;
class RigidBody;
class Transform;
class Wall;

// The black-hole suction field every character carries, on the character's root (character and hole
// grow together). It keeps track of what touches the character: wall parts inside its trigger wait to
// be swallowed; traps, jumpers, coins and the finish line act on the player. While `canSuck` (the
// player's hole, from the start of a run) it pulls the nearest waiting parts in, in batches with a
// cool-down between them; each arrival pays coins, grows the hole, zooms the camera out and drains the
// energy. Past `explosionMax` the hole explodes and the run ends. A bot's interactor collects candidates
// and wears intact walls down but never swallows, and the player-only reactions ignore it.
class CharInteractor : public Behaviour
{
public:
    static constexpr int MAX_BATCH = 5;
    static constexpr float GROWTH_PER_PART = 0.005f;

    const char* TypeName() const override { return "CharInteractor"; }
    void Inspect(nlohmann::json& out) const override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(Collision& collision) override;
    void OnCollisionExit(Collision& collision) override;

    /// Radial progress above the player, attached by the session when radial progress is on.
    Ref<ProgressController> progressCircle;
    /// The object of the last collision entered, cleared when that collision ends.
    Ref<GameObject> activeCollisionObject;
    /// The object of the last trigger entered, cleared when it leaves.
    Ref<GameObject> activeTriggerObject;
    /// Factor of the explosion limit.
    float explosionScaleOffset = 0.3f;
    /// Strength against intact walls; the Size level.
    int str = 1;
    /// The most parts that may be swirling at once.
    int capacity = 500;
    /// Pull rate, 0 to 100.
    int swirlSpeed = 1;
    /// Coin multiplier.
    float income = 1;
    /// The hole's body; its start colour shows how full the hole is.
    Ref<ParticleSystem> blackHole;
    /// Base scale of the hole from the Size level.
    float scale = 1;
    /// Growth from swallowed parts; starts at 1 with each character.
    float subscale = 1;
    /// The subscale at which the hole explodes; set by the session when a run starts.
    float explosionMax = 0;
    /// False during the cool-down after a batch was started.
    bool isSwirlingActive = true;
    /// Parts flying into the hole.
    std::vector<Ref<Wall>> activeSwirlingParts;
    /// Wall parts inside the trigger, waiting to be swallowed.
    std::vector<Ref<GameObject>> wallsColliding;
    /// The arrival effect is playing (blocks a second one).
    bool isAnimatingHole = false;
    /// Swallowing enabled (the player's hole during a run).
    bool canSuck = false;
    /// The bot behaviour on the same object; empty for the player.
    Ref<Behaviour> enemy;
    /// Kept for the content; nothing plays it.
    Ref<ParticleSystem> coinVfx;
    /// Played when a part arrives.
    Ref<ParticleSystem> suckedvfx;
    /// The suction stream, put onto the wall being touched and turned toward the hole.
    Ref<ParticleSystem> suctionVfx;
    /// Played during each cool-down between batches.
    Ref<ParticleSystem> suction2;
    /// The hole's visual, which pops when a part arrives.
    Ref<Transform> animateHole;

    bool IsPlayer() const { return !enemy; }
    /// The centre of the hole's mouth in the world, where swallowed parts fly: the hole's visual when the
    /// character has one, else the character itself.
    Vector3 MouthPosition() const;

    /// Recomputes strength, size, income and pull rate from the session's upgrade levels.
    void UpdateRegardingUpgrades();
    /// The same from given levels (each at least 1; lower values count as 1).
    void ApplyUpgradeLevels(int sizeLevel, int incomeLevel, int speedLevel);
    /// A part has reached the hole.
    void SwirlEndedForAWallPart(Wall& wall);
    /// 1 at the start of a run, 0 at the explosion limit.
    float GetCurEnergyLevel() const;
    /// How full the hole is, in [0, 1].
    float GetFill() const;
    /// Parts started per batch: 1 below pull rate 40, up to 5 at 100.
    int BatchSize() const;
    /// Seconds between batches: 0.2 at pull rate 0, 0 at 100.
    float CoolDown() const;
    /// Runs the radial indicator from full to empty over `duration`.
    void ShowProgress(float duration);
    /// Ends the radial indicator early (nothing when it is not shown).
    void EndProgress();
    /// Rescales the hole to its base scale plus its growth, zooms the camera with it and shows the
    /// energy left.
    void UpdateScale();
    /// The explosion: swallowing stops for good, the hole shrinks away and, 2 s later, the parts still
    /// flying are cleared and the run ends.
    void ExplodeAndFinishSublevel();

    /// Drops an object from the waiting parts (a part that arrived).
    void ForgetCandidate(const GameObject& object);
    /// Whether an object waits among the parts to swallow.
    bool IsCandidate(const GameObject& object) const;

private:
    void Suck();
    /// Releases the parts of the bitten part's wall that lie along the hole's path to this hole.
    void ReleaseWallAround(const Wall& bitten);
    void PlayArrivalEffect();
    void ShowMoneyPopup();
    void SetEnergyBar(float value);
    void Prune();
    void ScoreForPart(const GameObject& part);

    // The parts a bot's hole has already scored for (index and generation of each).
    std::set<std::pair<std::uint32_t, std::uint32_t>> scoredParts;
};

} // namespace swirl
