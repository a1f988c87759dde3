#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace swirl
{

class CharInteractor;
class DemolitionComponent;
class RigidBody;

// A breakable wall, and every part it breaks into. An intact wall stands with a strength `str`; a hole at
// least that strong wears it down one hit point per physics step of contact and then breaks it through
// its demolition component. Each fragment gets a fresh Wall and becomes a part: it hangs frozen where it
// broke (solid to the characters, so a wall is eaten through, not walked through) until the player's
// hole picks it. It then swirls sideways about the world z axis, is pulled in by a force that grows
// every step, and lands in the hole, which pays for it, and sinks out of sight.
class Wall : public Behaviour
{
public:
    static constexpr float SAFE_WINDOW = 0.5f;
    static constexpr float LANDING_DISTANCE = 0.5f;
    static constexpr float MAX_VORTEX_STRENGTH = 10.0f;
    static constexpr float VORTEX_GROWTH = 0.1f;

    const char* TypeName() const override { return "Wall"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;
    void FixedUpdate() override;

    /// The pull toward the hole; grows while the part flies.
    float vortexStrength = 2;
    /// Speed of the first sideways swirl.
    float swirlStrength = 5;
    /// Strength of an intact wall (fragments keep 1).
    int str = 1;
    /// Hit points; -1 marks a wall part.
    int hp = 0;
    Ref<RigidBody> rigidbody;
    Ref<DemolitionComponent> rigid;
    /// Kept for the content; nothing reads them.
    float angle = 0;
    float vortexRadius = 0;
    bool isSwirlingToHole = false;
    /// Cleared when the part starts flying; nothing else reads it.
    bool canShake = true;
    /// While set the part can neither land nor gather pull: the first half second of a flight, and for
    /// good once it has landed.
    bool isSafeFromSwallow = false;

    /// A part (as opposed to an intact wall).
    bool IsPart() const { return hp == -1; }

    /// Called every physics step while this object is inside a hole's trigger (any character's).
    void HoleInteracted(CharInteractor& interactor);
    /// Turns a fresh fragment into a hanging part.
    void BecomeWallPart();
    /// Turns every fragment of one broken wall into hanging parts that know each other (fragments that
    /// already are parts are left as they are).
    static void BecomeWallParts(const std::vector<Ref<GameObject>>& fragments);
    /// Gives fragments made ahead of the break (still pooled) their Wall and trail now, so that the break
    /// only wakes them.
    static void PrepareWallParts(const std::vector<Ref<GameObject>>& pooledFragments);
    /// Starts the flight into the session player's hole.
    void SwirlToHole();
    /// Starts the flight into this hole (the interactor that picked the part).
    void SwirlToHole(CharInteractor& hole);
    /// No effect.
    void Shake() {}
    /// The hint shown when the player's hole is too weak for this wall ("SIZE 3 NEEDED").
    std::string SizeNeededText() const;

    /// Physics steps of contact between two bumps of a hole too weak for the wall.
    static constexpr int BUMP_EVERY_STEPS = 45;
    static constexpr const char* HINT_COLOUR = "#FFD45C";
    /// The player's too-weak hole has been told what Size this wall needs.
    bool hintShown = false;
    /// How often the player's too-weak hole has bumped into this wall.
    int bumps = 0;
    /// Lands the part in its hole: pays through the hole and runs the sinking animation. Ignored while
    /// safe from swallowing, so it happens once.
    void CompleteSwirling();

    /// The hole this part flies into, empty while hanging.
    CharInteractor* Hole() const { return hole.Get(); }

    /// How far to each side of the hole, along the wall, a bite releases the wall's other parts, per unit
    /// of the hole's scale: a hole that eats into a wall takes the wall round its path, not a tunnel.
    static constexpr float RELEASE_BAND = 2.5f;
    /// Every part the same wall broke into (this one included), shared by them; empty for an intact wall.
    std::shared_ptr<const std::vector<Ref<GameObject>>> siblings;
    /// The player's hole the part was released to: it waits for that hole even outside its reach.
    Ref<CharInteractor> releasedTo;

private:
    void SpawnDustPoofLater(float maxDelay);
    /// The player's hole is too weak: shake, bump and, the first time, say what Size it takes.
    void Refuse(CharInteractor& interactor);

    int bumpCooldownSteps = 0;
    /// Made with the fragment ahead of the break, and not yet a part.
    bool madeAhead = false;
    /// The trail made with the fragment ahead of the break, waiting to be placed on it.
    Ref<GameObject> preparedTrail;

    Ref<CharInteractor> hole;
};

} // namespace swirl
