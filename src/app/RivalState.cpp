/*
 * Builds the rivals' part of a state report as JSON. Three helpers each start from a globally
 * reachable object, the gameplay manager, the leaderboard or the pointer panel, and turn what it
 * holds into an array. When that object is missing the helper returns its empty array, so the
 * three keys are written in every case and a reader can loop over them without checking.
 */
#include "app/RivalState.h"

#include "core/GameplayManager.h"
#include "core/HPBarController.h"
#include "core/Leaderboard.h"
#include "core/LeaderboardNamePlateController.h"
#include "core/NameController.h"
#include "core/PointerPanel.h"
#include "core/RootManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "world/CharActor.h"
#include "world/Enemy.h"

#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
nlohmann::json Bots()
{
    nlohmann::json bots = nlohmann::json::array();
    GameplayManager* session = RootManager::gameplayManager.Get();
    if (!session)
        return bots;
    for (const Ref<Enemy>& ref : session->Enemies())
    {
        // The list holds references, so an entry may lead to nothing and is skipped; the array can
        // be shorter than the session's list.
        Enemy* bot = ref.Get();
        if (!bot)
            continue;
        // A bot without an actor is still reported: its name is empty, its score 0 and its colour
        // white, while kind, position and state come from the bot itself.
        CharActor* actor = bot->actor.Get();
        NameController* tag = actor ? actor->nameController.Get() : nullptr;
        HPBarController* bar = actor ? actor->hpBarController.Get() : nullptr;
        Vector3 p = bot->GetTransform().GetPosition();
        nlohmann::json entry;
        entry["name"] = tag ? tag->charName : "";
        entry["kind"] = bot->KindName();
        entry["position"] = {p.x, p.y, p.z};
        entry["state"] = EnemyStateName(bot->state);
        entry["charScore"] = actor ? actor->charScore : 0;
        // Both branches must be JSON values for the conditional to have one type. A default-built
        // one is null, which keeps "no bar" distinct from 0 hp.
        entry["hp"] = bar ? nlohmann::json(bar->currentHp) : nlohmann::json();
        Color c = actor ? actor->skinColor : Color::White();
        entry["skinColor"] = {c.r, c.g, c.b, c.a};
        bots.push_back(entry);
    }
    return bots;
}

nlohmann::json Plates()
{
    nlohmann::json plates = nlohmann::json::array();
    Leaderboard* board = Leaderboard::control.Get();
    Transform* column = board ? board->namePlateContainer.Get() : nullptr;
    if (!column)
        return plates;
    // Walking the children by index gives the array the column's own child order.
    for (int i = 0; i < column->ChildCount(); ++i)
    {
        GameObject& go = column->GetChild(i)->GetGameObject();
        auto* plate = go.GetComponent<LeaderboardNamePlateController>();
        // A plate marked for destruction can still be a child of the column, so it is left out
        // here.
        if (!plate || go.IsPendingDestroy())
            continue;
        nlohmann::json entry;
        plate->Inspect(entry);
        plates.push_back(entry);
    }
    return plates;
}

nlohmann::json Arrows()
{
    nlohmann::json arrows = nlohmann::json::array();
    PointerPanel* panel = PointerPanel::control.Get();
    if (!panel)
        return arrows;
    for (const PointerPanel::PointerArrow& arrow : panel->arrows)
    {
        RectTransform* root = arrow.root.Get();
        // Hidden arrows are dropped, so an index in the result need not match the index in the
        // panel's list.
        if (!arrow.visible || !root)
            continue;
        Vector3 p = root->GetPosition();
        const Label* score = arrow.score.Get();
        // The three braced pairs become one object because each starts with a string, while the
        // two bare numbers become an array.
        arrows.push_back({{"position", {p.x, p.y}},
                          {"angle", arrow.angle},
                          {"score", score ? score->GetText() : std::string()}});
    }
    return arrows;
}
} // namespace

void AddRivalState(nlohmann::json& out)
{
    out["bots"] = Bots();
    out["leaderboard"] = Plates();
    out["arrows"] = Arrows();
}

} // namespace swirl
