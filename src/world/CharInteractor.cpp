/*
 * Runs a hole that gathers wall parts, swallows them and grows until its energy is spent. Trigger
 * contacts fill wallsColliding; Update calls Suck, which hands the nearest few to
 * Wall::SwirlToHole and then waits out a cooldown. Each arrival comes back through
 * SwirlEndedForAWallPart, which pays coins and raises subscale, and once that passes explosionMax
 * the hole collapses and the level finishes. canSuck gates both ends of this loop. A rival's hole
 * gathers and scores parts on contact, while coins, jumpers, traps, the finish line and growth
 * answer to the player's hole alone.
 */
#include "world/CharInteractor.h"

#include "core/AnimationManager.h"
#include "core/GameTexts.h"
#include "core/GameplayManager.h"
#include "core/ProgressController.h"
#include "core/RootManager.h"
#include "core/TextKeys.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Saturate.h"
#include "platform/engine/EngineContext.h"
#include "platform/math/Color.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/NumberPopup.h"
#include "platform/ui/RectTransform.h"
#include "ui/GUIManager.h"
#include "ui/HudScreen.h"
#include "world/CameraManager.h"
#include "world/CharActor.h"
#include "world/CharMovement.h"
#include "world/Wall.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

namespace swirl
{

namespace
{

const std::string WALL_TAG = "Wall";
const std::string JUMPER_TAG = "Jumper";
const std::string COIN_TAG = "Coin";
const std::string FINISH_TAG = "FinishLine";
const std::string TRAP_TAG = "Trap";
const std::string COLLECTED_COIN = "CollectedCoin";

constexpr float JUMPER_HEIGHT = 3.0f;
// The two ends of the blackHole particles' colour, blended by GetFill: the first at full energy,
// the second when it is spent.
constexpr Color EMPTY_HOLE{0, 0, 0, 1};
constexpr Color FULL_HOLE{0.04f, 0, 0.075f, 1};

// May be null, so callers test the result before using it.
GameplayManager* Session()
{
    return RootManager::gameplayManager.Get();
}

// Whether a registry entry of a manager this floor does not know yet (the interface) is set.
template <class T> bool Present(const Ref<T>& entry)
{
    return Object::FindUsable(entry.Id()) != nullptr;
}

// Index first, then generation: index 3 generation 9 comes before index 4 generation 1. Suck uses
// it to break ties in distance.
bool IdLess(ObjectId a, ObjectId b)
{
    return a.index != b.index ? a.index < b.index : a.generation < b.generation;
}

} // namespace

// Energy is computed on the spot from subscale and explosionMax. The two list sizes can still
// count objects that have gone, until the next Prune.
void CharInteractor::Inspect(nlohmann::json& out) const
{
    out["str"] = str;
    out["scale"] = scale;
    out["subscale"] = subscale;
    out["explosionMax"] = explosionMax;
    out["income"] = income;
    out["swirlSpeed"] = swirlSpeed;
    out["canSuck"] = canSuck;
    out["isSwirlingActive"] = isSwirlingActive;
    out["energy"] = GetCurEnergyLevel();
    out["wallsColliding"] = wallsColliding.size();
    out["activeSwirlingParts"] = activeSwirlingParts.size();
}

void CharInteractor::Start()
{
    UpdateRegardingUpgrades();
}

// ---- upgrades and derived values ----

void CharInteractor::UpdateRegardingUpgrades()
{
    // Order is size, income, speed. A level the session does not supply stays at 1, as all three
    // do without a session.
    int levels[3] = {1, 1, 1};
    if (GameplayManager* session = Session())
        for (std::size_t i = 0; i < 3 && i < session->Upgrades().Levels().size(); ++i)
            levels[i] = session->Upgrades().Levels()[i];
    ApplyUpgradeLevels(levels[0], levels[1], levels[2]);
}

// Turns levels into working values, raising a level below 1 to 1. Size level 4 gives scale 1.25,
// income level 5 gives a factor of 2, and speed level 10 gives swirlSpeed 20. The cap of 100,
// reached at speed level 50, keeps CoolDown from going below zero.
void CharInteractor::ApplyUpgradeLevels(int sizeLevel, int incomeLevel, int speedLevel)
{
    sizeLevel = std::max(1, sizeLevel);
    incomeLevel = std::max(1, incomeLevel);
    speedLevel = std::max(1, speedLevel);
    str = sizeLevel;
    scale = 1 + 0.0625f * static_cast<float>(sizeLevel);
    income = 1 + static_cast<float>(incomeLevel) / 5.0f;
    swirlSpeed = std::min(2 * speedLevel, 100);
    UpdateScale();
}

// The hole's visual when one is set, otherwise the object's own position.
Vector3 CharInteractor::MouthPosition() const
{
    if (const Transform* mouth = animateHole.Get())
        return mouth->GetPosition();
    return GetTransform().GetPosition();
}

// The share of growth still left: with explosionMax 3, a subscale of 1 reads 1, 2 reads 0.5 and 3
// reads 0. It is not clamped, so a subscale past the limit reads below 0.
float CharInteractor::GetCurEnergyLevel() const
{
    // Before a run has set the limit there is nothing to drain: the energy reads full.
    if (explosionMax - 1 <= 0)
        return 1;
    return 1 - (subscale - 1) / (explosionMax - 1);
}

// The spent share of the energy, clamped because the energy itself can leave the range 0 to 1.
float CharInteractor::GetFill() const
{
    return std::clamp(1 - GetCurEnergyLevel(), 0.0f, 1.0f);
}

// Whole-number division: speeds below 40 take one part at a time, 40 takes two and 100 takes five,
// as far as MAX_BATCH allows.
int CharInteractor::BatchSize() const
{
    return std::min(MAX_BATCH, std::max(1, swirlSpeed / 20));
}

// Seconds between batches, shrinking as speed rises: 0.196 at speed 2, 0.1 at speed 50 and 0 at
// speed 100.
float CharInteractor::CoolDown() const
{
    return (20 - 0.2f * static_cast<float>(swirlSpeed)) / 100;
}

// ---- contacts ----

bool CharInteractor::IsCandidate(const GameObject& object) const
{
    // Compared by identity, so no entry has to resolve to a usable object for the test.
    return std::any_of(wallsColliding.begin(), wallsColliding.end(),
                       [&](const Ref<GameObject>& r) { return r.Id() == object.Id(); });
}

void CharInteractor::ForgetCandidate(const GameObject& object)
{
    std::erase_if(wallsColliding, [&](const Ref<GameObject>& r) { return r.Id() == object.Id(); });
}

void CharInteractor::OnTriggerEnter(Collider& other)
{
    GameObject& go = other.GetGameObject();
    if (go.CompareTag(WALL_TAG) && !IsCandidate(go))
    {
        Wall* wall = go.GetComponent<Wall>();
        if (wall && wall->IsPart() && !wall->isSwirlingToHole)
        {
            wallsColliding.emplace_back(go);
            // A rival scores for every part its hole gathers, once per part.
            if (!IsPlayer())
                ScoreForPart(go);
        }
    }

    // Entering the same object again before leaving it does nothing more. The wall branch stands
    // above this test, so parts are gathered either way.
    if (activeTriggerObject.Id() == go.Id())
        return;
    activeTriggerObject = &go;

    if (!IsPlayer())
        return;
    if (go.CompareTag(JUMPER_TAG))
    {
        if (ParticleSystem* particles = go.GetComponentInChildren<ParticleSystem>())
            particles->Play();
        if (Animator* animator = go.GetComponentInChildren<Animator>())
            animator->SetTrigger("Jump");
        // The movement may sit on this object or on one above it, so both places are searched.
        CharMovement* movement = GetComponent<CharMovement>();
        if (!movement)
            movement = GetGameObject().GetComponentInParent<CharMovement>();
        if (movement)
            movement->Jump(JUMPER_HEIGHT);
    }
    else if (go.CompareTag(COIN_TAG) && go.Name() != COLLECTED_COIN)
    {
        // Renamed so that it counts once, however often it is entered while it shrinks away.
        go.SetName(COLLECTED_COIN);
        // The tween outlives this call and the coin may be torn down before it ends, so the
        // callback holds a reference and checks it instead of keeping a pointer.
        Ref<GameObject> coin(&go);
        TransformTweens::Scale(go.GetTransform(), 0.0f, 0.3f)
            .OnComplete(
                [coin]
                {
                    if (GameObject* c = coin.Get())
                        c->GetScene().Destroy(c);
                });
        // Paid at the touch, without waiting for the 0.3 second shrink.
        if (GameplayManager* session = Session())
            session->GainCoin(1);
    }
    else if (go.CompareTag(FINISH_TAG))
    {
        if (GameplayManager* session = Session())
            session->Win();
    }
}

// The set of index and generation pairs remembers parts already counted, so a part that leaves the
// hole and enters again adds nothing.
void CharInteractor::ScoreForPart(const GameObject& part)
{
    if (!scoredParts.emplace(part.Id().index, part.Id().generation).second)
        return;
    if (CharActor* actor = GetComponent<CharActor>())
        ++actor->charScore;
}

void CharInteractor::OnTriggerStay(Collider& other)
{
    GameObject& go = other.GetGameObject();
    if (!go.CompareTag(WALL_TAG))
        return;
    Wall* wall = go.GetComponent<Wall>();
    if (!wall)
        return;
    // The suction effect is moved to the part and turned towards the hole, so the stream runs from
    // wall to hole. With several parts in contact, the last one handled sets its place.
    if (!wall->isSwirlingToHole)
        if (ParticleSystem* suction = suctionVfx.Get())
        {
            Transform& stream = suction->GetTransform();
            stream.SetPosition(go.GetTransform().GetPosition());
            stream.LookAt(GetTransform().GetPosition());
        }
    wall->HoleInteracted(*this);
}

void CharInteractor::OnTriggerExit(Collider& other)
{
    GameObject& go = other.GetGameObject();
    if (go.CompareTag(WALL_TAG))
    {
        // A part released to the player's hole keeps waiting for it when the player runs on.
        Wall* wall = go.GetComponent<Wall>();
        // ReleaseWallAround sets releasedTo, and those parts must stay in the list until a batch
        // takes them, even out of contact.
        if (!wall || wall->releasedTo.Get() != this)
            ForgetCandidate(go);
    }
    // Leaving an older trigger must not clear a newer one, so only the remembered object resets
    // the field.
    if (activeTriggerObject.Id() == go.Id())
        activeTriggerObject.Reset();
}

void CharInteractor::OnCollisionEnter(Collision& collision)
{
    GameObject* go = collision.gameObject;
    if (!go || activeCollisionObject.Id() == go->Id())
        return;
    // Remembered until its own exit, so a trap that keeps reporting contact ends the run once per
    // touch.
    activeCollisionObject = go;
    if (go->CompareTag(TRAP_TAG) && IsPlayer())
        if (GameplayManager* session = Session())
            session->Lose();
}

void CharInteractor::OnCollisionExit(Collision& collision)
{
    if (collision.gameObject && activeCollisionObject.Id() == collision.gameObject->Id())
        activeCollisionObject.Reset();
}

// ---- swallowing ----

void CharInteractor::Update()
{
    if (!canSuck)
        return;
    Suck();
    if (ParticleSystem* stream = suction2.Get())
    {
        // isSwirlingActive means ready for the next batch, not busy: Suck clears it when it takes
        // one and the cooldown sets it again. The stream therefore plays during the cooldown and
        // stops while the hole waits for parts.
        if (isSwirlingActive)
            stream->Stop();
        else if (!stream->IsPlaying())
            stream->Play();
    }
}

void CharInteractor::Prune()
{
    // Parts on their way out through something else (a torn-down world) are forgotten rather than counted.
    std::erase_if(wallsColliding, [](const Ref<GameObject>& r) { return !r.Get(); });
    std::erase_if(activeSwirlingParts, [](const Ref<Wall>& r) { return !r.Get(); });
}

void CharInteractor::Suck()
{
    // Set before a batch is taken, so emission follows the batch on a later frame, unlike
    // suction2, which Update handles after Suck.
    if (ParticleSystem* suction = suctionVfx.Get())
        suction->emissionEnabled = !isSwirlingActive;

    // Comes before the tests below, so parts that are gone neither use up capacity nor keep an
    // empty list looking full.
    Prune();
    if (wallsColliding.empty())
        return;
    // The limit is tested once per batch, not per part, so one batch can carry the count above
    // capacity.
    if (!isSwirlingActive || static_cast<int>(activeSwirlingParts.size()) > capacity)
        return;

    // Nearest first; equal distances go by object identity, so a seeded run always picks the same parts.
    Vector3 centre = GetTransform().GetPosition();
    // Distances are measured once, before sorting, so the comparison works on fixed values and
    // stays consistent.
    std::vector<std::pair<float, Ref<GameObject>>> byDistance;
    byDistance.reserve(wallsColliding.size());
    for (const Ref<GameObject>& candidate : wallsColliding)
        if (GameObject* part = candidate.Get()) // every one of them, after the prune
            byDistance.emplace_back(Vector3::Distance(centre, part->GetTransform().GetPosition()), candidate);
    std::sort(byDistance.begin(), byDistance.end(),
              [](const auto& a, const auto& b)
              { return a.first != b.first ? a.first < b.first : IdLess(a.second.Id(), b.second.Id()); });
    // The list is rewritten in sorted order so that its front is the batch and the rest keep
    // waiting.
    wallsColliding.clear();
    for (const auto& entry : byDistance)
        wallsColliding.push_back(entry.second);

    std::size_t n = std::min(wallsColliding.size(), static_cast<std::size_t>(BatchSize()));
    // The batch is copied out and erased before any part is handled, because ReleaseWallAround
    // appends to wallsColliding and could invalidate iterators into it.
    std::vector<Ref<GameObject>> batch(wallsColliding.begin(), wallsColliding.begin() + static_cast<long>(n));
    wallsColliding.erase(wallsColliding.begin(), wallsColliding.begin() + static_cast<long>(n));
    for (const Ref<GameObject>& picked : batch)
    {
        GameObject* go = picked.Get();
        Wall* wall = go ? go->GetComponent<Wall>() : nullptr;
        if (!wall)
            continue;
        // Recorded before the swirl starts, so the arrival finds the entry to remove however soon
        // it comes.
        activeSwirlingParts.emplace_back(wall);
        wall->SwirlToHole(*this);
        ReleaseWallAround(*wall);
    }

    // Closes the gate until the delayed call opens it again after CoolDown seconds. The call holds
    // a reference because the hole may be gone by then.
    isSwirlingActive = false;
    Ref<CharInteractor> self(this);
    AnimationManager::CallAfterIfRegistered(
        [self]
        {
            if (CharInteractor* hole = self.Get())
                hole->isSwirlingActive = true;
        },
        CoolDown());
}

// Adds the bitten part's standing siblings near the hole's line to the candidates, so later
// batches take them without contact.
void CharInteractor::ReleaseWallAround(const Wall& bitten)
{
    if (!bitten.siblings)
        return;
    // The wall gives way along the hole's path and a band on each side of it: what the hole passes
    // through it swallows, rather than punching a hole and leaving the rest standing.
    Transform& transform = GetTransform();
    // The band widens with the hole but never narrows below its base: a local x scale of 2 doubles
    // it, while 0.5 leaves it unchanged.
    float band = Wall::RELEASE_BAND * std::max(transform.GetLocalScale().x, 1.0f);
    float holeX = transform.GetPosition().x;
    for (const Ref<GameObject>& sibling : *bitten.siblings)
    {
        GameObject* go = sibling.Get();
        Wall* part = go ? go->GetComponent<Wall>() : nullptr;
        // Skips parts already released to this hole, those that are no longer parts and those
        // already swirling, so repeated bites do not queue a part again.
        if (!part || part->releasedTo.Get() == this || !part->IsPart() || part->isSwirlingToHole)
            continue;
        // Only the sideways distance counts, so parts at any height or depth within the band give
        // way.
        if (std::abs(go->GetTransform().GetPosition().x - holeX) > band)
            continue;
        part->releasedTo = this;
        // The part may already be waiting from a contact, and a second entry could put it in a
        // batch twice.
        if (!IsCandidate(*go))
            wallsColliding.emplace_back(*go);
    }
}

void CharInteractor::SwirlEndedForAWallPart(Wall& wall)
{
    // Once the collapse has begun, late arrivals pay and grow nothing. They stay in
    // activeSwirlingParts, and the delayed step of ExplodeAndFinishSublevel destroys them.
    if (!canSuck)
        return;
    PlayArrivalEffect();

    // Uses the fill before this part's growth is added, so the colour trails the energy bar by one
    // part.
    if (ParticleSystem* body = blackHole.Get())
        body->startColor = Color::Lerp(EMPTY_HOLE, FULL_HOLE, GetFill());

    // Draws 50 to 69. With an income factor of 2, a draw of 55 pays 110 coins; fractions are cut
    // off.
    int k = GetScene().Engine().GetRandom().Range(50, 70);
    if (GameplayManager* session = Session())
        session->GainCoin(TruncateToInt(static_cast<double>(income) * k));
    ShowMoneyPopup();

    std::erase_if(activeSwirlingParts, [&](const Ref<Wall>& r) { return r.Id() == wall.Id(); });
    // Every part swallowed counts on the leaderboard.
    if (CharActor* actor = GetComponent<CharActor>())
        ++actor->charScore;
    // Growth comes before UpdateScale, so the new size, the zoom and the energy bar already
    // include this part, and the limit is tested last.
    subscale += GROWTH_PER_PART;
    UpdateScale();
    if (subscale > explosionMax)
        ExplodeAndFinishSublevel();
}

// Plays at most one shake and pop at a time: arrivals within the next 0.2 to 0.4 seconds are
// skipped. Camera shakes do not replace one another, so a full batch landing together would
// otherwise pile them up.
void CharInteractor::PlayArrivalEffect()
{
    if (isAnimatingHole)
        return;
    isAnimatingHole = true;
    if (CameraManager* camera = RootManager::cameraManager.Get())
        camera->CameraShake(1, 0.8f, 3);
    if (Transform* visual = animateHole.Get())
    {
        // Ends the previous pop first, so two tweens never drive the same scale; the visual then
        // jumps to 0.95 and eases back to 1.
        GetScene().Tweens().KillByTarget(visual, false);
        visual->SetLocalScale(Vector3{0.95f, 0.95f, 0.95f});
        TransformTweens::Scale(*visual, 1.0f, 0.3f);
    }
    if (ParticleSystem* sucked = suckedvfx.Get())
        sucked->Play();
    Ref<CharInteractor> self(this);
    AnimationManager::CallAfterIfRegistered(
        [self]
        {
            if (CharInteractor* hole = self.Get())
                hole->isAnimatingHole = false;
        },
        GetScene().Engine().GetRandom().Range(0.2f, 0.4f));
}

void CharInteractor::ShowMoneyPopup()
{
    // The floating money number lives on the heads-up display, at the screen anchor the canvas gives for
    // it; without one there is nowhere to show it. Its number is a flourish, not the coins paid.
    GUIManager* ui = RootManager::uiManager.Get();
    GameplayManager* session = Session();
    RectTransform* anchor = ui ? ui->Hud().textAnchor.Get() : nullptr;
    if (!anchor || !session || !session->moneyText)
        return;
    int number = GetScene().Engine().GetRandom().Range(1, 100);
    GameObject& popup =
        GetScene().Instantiate(session->moneyText, "MoneyText", Vector3::Zero(), std::nullopt);
    // Spawned at the origin, then pinned to the anchor at anchored position (0, 0): its own placement
    // inside the anchor is reset, not kept from the world origin.
    Transform& t = popup.GetTransform();
    t.SetParent(anchor, false);
    t.SetLocalPosition(Vector3::Zero());
    if (RectTransform* rect = RectTransform::Of(popup))
        rect->SetAnchoredPosition({0, 0});
    if (NumberPopup* numbers = popup.GetComponent<NumberPopup>())
        numbers->SetNumber(number);
}

void CharInteractor::SetEnergyBar(float value)
{
    // The energy bar belongs to the heads-up display; without one there is nothing to fill.
    if (!Present(RootManager::uiManager))
        return;
    if (GUIManager* ui = RootManager::uiManager.Get())
        ui->SetEnergyBar(value);
}

void CharInteractor::UpdateScale()
{
    // A rival's hole never swallows, so it never grows: the bot keeps the size of its kind, and the
    // camera follows the player's hole alone.
    if (!IsPlayer())
        return;
    Transform& transform = GetTransform();
    // The running size tween is completed first, so the new one starts from a settled size and
    // does not compete with it.
    GetScene().Tweens().CompleteByTarget(&transform);
    // Both factors count from 1, so one is taken off: scale 1.25 with subscale 1.5 gives 1.75. The
    // zoom below is then -1.125, measured from the camera's base depth, so it follows the size and
    // does not add up over parts.
    float target = scale + subscale - 1;
    TransformTweens::Scale(transform, target, 0.2f);
    if (CameraManager* camera = RootManager::cameraManager.Get())
        camera->CameraZoom((target - 1) * -1.5f, 0.25f, false);
    // Until a run has set the limit there is no energy to show, and the bar is left as it is.
    if (explosionMax > 0)
        SetEnergyBar(GetCurEnergyLevel());
}

void CharInteractor::ExplodeAndFinishSublevel()
{
    // Cleared first, so Update takes no more batches and later arrivals are ignored during the two
    // seconds of the collapse.
    canSuck = false;
    if (RigidBody* body = GetComponent<RigidBody>())
        body->SetKinematic(true);
    Transform& transform = GetTransform();
    GameplayManager* session = Session();
    if (session)
        session->FloatingText(GameTexts::For(GetScene()).Get(TextKeys::ENERGY_EMPTY), std::nullopt, 3, 1.5f,
                              0, 2, &transform);
    // The delay lets the 0.2 second growth tween just started by UpdateScale finish. Delay and
    // shrink add up to 2 seconds, which is when the call below finishes the level.
    TransformTweens::Scale(transform, 0.1f, 1.25f).SetDelay(0.75f);
    if (session)
        session->SpawnVfx("HoleExplode", transform.GetPosition(), 2.0f, nullptr);

    Ref<CharInteractor> self(this);
    AnimationManager::CallAfterIfRegistered(
        [self]
        {
            // A hole torn down with its level in the meantime has no run left to finish.
            CharInteractor* hole = self.Get();
            if (!hole)
                return;
            // Parts still on their way would have no hole to arrive at, so their objects are
            // destroyed before the level finishes.
            for (const Ref<Wall>& part : hole->activeSwirlingParts)
                if (Wall* wall = part.Get())
                    wall->GetScene().Destroy(&wall->GetGameObject());
            hole->activeSwirlingParts.clear();
            if (GameplayManager* gameplay = RootManager::gameplayManager.Get())
                gameplay->FinishLevel();
        },
        2.0f);
}

// ---- radial progress ----

void CharInteractor::ShowProgress(float duration)
{
    // The ring is optional; without one, showing and ending progress do nothing.
    if (ProgressController* ring = progressCircle.Get())
        ring->StartProgress(duration, 360.0f, 0.0f, nullptr, nullptr, 0);
}

void CharInteractor::EndProgress()
{
    if (ProgressController* ring = progressCircle.Get())
        ring->EndProgress();
}

} // namespace swirl
