/*
 * Keeps the records of ranked characters and turns their order into a column of plates.
 * Registration makes a plate, hands its labels and flag to separate layers and adds a record. A
 * throttled refresh sorts the records by their stored scores, stores the current ones for the next
 * sort and passes each plate its rank, which becomes its child index. The late step then turns
 * child indices into positions and makes the labels and flags follow. Plates find the board
 * through the static control reference, so they can ask for their width.
 */
#include "core/Leaderboard.h"

#include "core/AnimationManager.h"
#include "core/LeaderboardNamePlateController.h"
#include "core/RootManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "world/CharActor.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace swirl
{

Ref<Leaderboard> Leaderboard::control;

void Leaderboard::Awake()
{
    control = this;
}

void Leaderboard::OnDestroy()
{
    // The reference is cleared only while it still names this board, so a newer board that has
    // already taken it over stays registered.
    if (control.Id() == Id())
        control.Reset();
}

// With the default fields a score of 12 gives 150 + 10 x 12 = 270, and from 25 upward the width
// stays at 400. A negative score is held at the minimum. The minimum must not exceed the maximum,
// or std::clamp has undefined behaviour.
float Leaderboard::WidthFor(float score) const
{
    return std::clamp(minScoreWidth + scoreToWidthMultiplier * score, minScoreWidth, maxScoreWidth);
}

void Leaderboard::ResetLeaderboard()
{
    // A record whose plate is already gone is skipped. The labels and flag need no handling here,
    // since each plate's OnDestroy removes them from the layers.
    for (const LeaderboardPlayer& record : leaderboardList)
        if (LeaderboardNamePlateController* plate = record.namePlate.Get())
            GetScene().Destroy(&plate->GetGameObject());
    leaderboardList.clear();
}

void Leaderboard::RegisterPlayer(CharActor& actor, float score)
{
    Transform* container = namePlateContainer.Get();
    if (!container)
        container = &GetTransform();
    GameObject& go = GetScene().Instantiate(namePlatePrefab, "NamePlate", container->GetPosition(),
                                            std::nullopt, container);
    // The plate's root stands for the whole column, so it sits at the column's centre (its origin is the
    // column's pivot); the plate's rectangle then keeps to the column's edge.
    Vector3 centre = Vector3::Zero();
    if (RectTransform* column = RectTransform::Of(container))
    {
        Rect r = column->GetRect();
        centre = {r.x + r.width / 2, r.y + r.height / 2, 0};
    }
    go.GetTransform().SetLocalPosition(centre);
    LeaderboardNamePlateController* plate = go.GetComponent<LeaderboardNamePlateController>();
    if (!plate)
        plate = &go.AddComponent<LeaderboardNamePlateController>();
    // The labels and the flag move to their layers, keeping their place relative to the column.
    auto moveTo = [](RectTransform* part, Transform* layer)
    {
        if (part && layer)
            part->SetParent(layer, false);
    };
    moveTo(plate->labels.Get(), labelContainer.Get());
    moveTo(plate->flagLayer.Get(), flagContainer.Get());
    // Done once the parts are on their layers, so they start with the plate's position and size
    // instead of waiting for the next late step.
    plate->FollowWithLabels();
    plate->SetOwner(&actor);
    // The given score affects only the first sort; the label shows the "0" written by SetOwner
    // until a refresh reaches the plate.
    leaderboardList.push_back({plate, score});
}

void Leaderboard::UpdateLeaderboard()
{
    if (isUpdated)
        return;
    isUpdated = true;
    // Dropping records without a plate first is what lets the loop below use each plate pointer
    // unchecked.
    std::erase_if(leaderboardList, [](const LeaderboardPlayer& r) { return !r.namePlate.Get(); });
    // The sort is stable, so characters with equal scores keep their order and their plates don't
    // swap places at each refresh.
    std::stable_sort(leaderboardList.begin(), leaderboardList.end(),
                     [](const LeaderboardPlayer& a, const LeaderboardPlayer& b)
                     { return a.score > b.score; });
    int rank = 0;
    for (LeaderboardPlayer& record : leaderboardList)
    {
        LeaderboardNamePlateController* plate = record.namePlate.Get();
        CharActor* actor = plate->owner.Get();
        // The value stored here counts at the next sort. In the refresh that discovers a death,
        // deActivated is still false at this point, so the old score is stored once more and the
        // zero follows one refresh later.
        record.score = plate->deActivated || !actor ? 0.0f : static_cast<float>(actor->charScore);
        // Ranks are handed out in ascending order, so each plate moved to its child index stays
        // there while later ones are placed behind it.
        plate->UpdateNamePlate(rank++);
    }
    // The delayed call may run after the board is destroyed, so it holds a Ref and checks it
    // rather than capturing a bare pointer.
    Ref<Leaderboard> self = this;
    auto due = [self]
    {
        if (Leaderboard* board = self.Get())
            board->isUpdated = false;
    };
    // Without an animation manager the flag is released at once, and the refresh then runs on
    // every Update.
    if (AnimationManager* calls = RootManager::animManager.Get())
        calls->CallAfter(due, leaderBoardUpdateFreq);
    else
        due();
}

void Leaderboard::Update()
{
    UpdateLeaderboard();
}

void Leaderboard::LateUpdate()
{
    // The module lies on the canvas beside the safe-area frame and takes its anchors.
    RectTransform* area = frame.Get();
    Transform* canvasRoot = GetTransform().GetParent();
    Transform* safeFrame = canvasRoot ? canvasRoot->Find("SafeArea") : nullptr;
    if (RectTransform* safe = RectTransform::Of(safeFrame); area && safe)
        if (area->GetAnchorMin() != safe->GetAnchorMin() || area->GetAnchorMax() != safe->GetAnchorMax())
        {
            // The anchors are copied and both offsets zeroed, so the module fills exactly the safe
            // area's rectangle; it is written only when the anchors differ.
            area->SetAnchors(safe->GetAnchorMin(), safe->GetAnchorMax());
            area->SetOffsetMin({});
            area->SetOffsetMax({});
        }
    // The column: each plate one spacing below the one before it, in child order.
    Transform* container = namePlateContainer.Get();
    if (!container)
        return;
    for (int i = 0; i < container->ChildCount(); ++i)
        if (auto* controller =
                container->GetChild(i)->GetGameObject().GetComponent<LeaderboardNamePlateController>())
        {
            RectTransform* plate = controller->rect.Get();
            if (!plate)
                continue;
            Vector2 at = plate->GetAnchoredPosition();
            // With the default spacing of 52 the third child, i = 2, sits at -104. The index
            // counts every child, so one without a plate controller would leave a gap.
            float y = -plateSpacing * static_cast<float>(i);
            if (at.y != y)
                plate->SetAnchoredPosition({at.x, y});
            // Called even when the plate has not moved, because its width may be changing through
            // a tween.
            controller->FollowWithLabels();
        }
}

void Leaderboard::Inspect(nlohmann::json& out) const
{
    out["plates"] = leaderboardList.size();
    out["isUpdated"] = isUpdated;
}

} // namespace swirl
