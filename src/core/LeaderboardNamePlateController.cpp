/*
 * Presents one character's standing as a coloured plate with a name, flag, score and crown.
 * SetOwner fills in the colours and texts, after which the board calls UpdateNamePlate with a rank
 * at each refresh. That call updates the score, child order and width while the owner lives, and
 * hands over to OwnerDeceased once it is dead or gone, after which the plate ignores further
 * refreshes. Labels and flag may sit outside the plate's own hierarchy, so the plate copies its
 * position and size to them and destroys them with itself.
 */
#include "core/LeaderboardNamePlateController.h"

#include "core/GameplayManager.h"
#include "core/HPBarController.h"
#include "core/Leaderboard.h"
#include "core/NameController.h"
#include "core/RootManager.h"
#include "platform/engine/EngineContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiImage.h"
#include "ui/BrekkoExtensions.h"
#include "world/CharActor.h"

#include <nlohmann/json.hpp>
#include <string>

namespace swirl
{

namespace
{
// The alpha moves toward 1 along with the colour. At p = 0.975 a channel of 0.2 becomes 0.98, so
// only a trace of the tint is left.
Color TowardWhite(Color c, float p)
{
    return Color::Lerp(c, Color{1, 1, 1, 1}, p);
}

// An empty path or one the store has no data for gives null, so a missing icon is settled before
// GetData is called.
std::shared_ptr<const Sprite> SpriteOrNone(const ResourceStore& store, const std::string& path)
{
    return !path.empty() && store.HasData(path) ? store.GetData<Sprite>(path) : nullptr;
}
} // namespace

void LeaderboardNamePlateController::Awake()
{
    if (!rect)
        rect = RectTransform::Of(GetGameObject());
    // The goal starts at the plate's present width, so a first request for that same width starts
    // no tween.
    if (RectTransform* r = rect.Get())
        targetWidth = r->GetSize().x;
}

// A part still under the plate is left alone here, as it goes with the plate's own hierarchy.
void LeaderboardNamePlateController::OnDestroy()
{
    // The labels and the flag live on the board's layers, outside the plate: they go with it.
    for (const Ref<RectTransform>& part : {labels, flagLayer})
        if (RectTransform* layer = part.Get(); layer && !layer->IsChildOf(GetTransform()))
            GetScene().Destroy(&layer->GetGameObject());
}

// Position and size are written only when they differ. The anchored position can be copied as it
// stands because the layers are placed like the plates' column.
void LeaderboardNamePlateController::FollowWithLabels()
{
    RectTransform* plate = rect.Get();
    if (!plate)
        return;
    for (const Ref<RectTransform>& part : {labels, flagLayer})
    {
        RectTransform* layer = part.Get();
        if (!layer)
            continue;
        if (layer->GetAnchoredPosition() != plate->GetAnchoredPosition())
            layer->SetAnchoredPosition(plate->GetAnchoredPosition());
        if (layer->GetSize() != plate->GetSize())
            layer->SetSize(plate->GetSize());
    }
}

void LeaderboardNamePlateController::SetOwner(CharActor* newOwner)
{
    if (!newOwner)
        return;
    owner = newOwner;
    ColorizeNamePlate(newOwner->skinColor);
    GameplayManager* session = RootManager::gameplayManager.Get();
    const GameSettings* flags = session ? session->gameSettings.get() : nullptr;
    bool player = newOwner->isPlayer();
    // Without a session or settings this is false, so the plate falls back to "Player" or "Enemy".
    // The same happens when names are switched on but the character has no name tag.
    bool named = flags && (player ? flags->UsingPlayerNames : flags->UsingEnemyNames);
    NameController* tag = newOwner->nameController.Get();
    if (named && tag)
        SetNameAndIcon(tag->charName, tag->FlagSprite());
    else if (player)
        SetNameAndIcon("Player", SpriteOrNone(GetScene().Engine().GetResources(),
                                              flags ? flags->defaultPlayerIcon : ""));
    else
        SetNameAndIcon(
            "Enemy", SpriteOrNone(GetScene().Engine().GetResources(), flags ? flags->defaultEnemyIcon : ""));
    if (Label* score = playerScore.Get())
        score->SetText("0");
}

void LeaderboardNamePlateController::ColorizeNamePlate(Color color)
{
    // Remembered because OwnerDeceased derives the faded colours from it.
    currentColor = color;
    // Each channel keeps 35 percent of its value: 0.8 becomes 0.28.
    Color dark = HPBarController::TowardBlack(color, 0.65f);
    if (UiImage* shadow = mainBgShadow.Get())
        shadow->SetColor(dark);
    if (Label* score = playerScore.Get())
        score->SetColor(dark);
    if (UiImage* outline = flagOutline.Get())
        outline->SetColor(dark);
    Color pale = TowardWhite(color, 0.975f);
    if (Label* name = playerName.Get())
    {
        name->SetOutlineColor(HPBarController::TowardBlack(color, NAME_OUTLINE_DARKENING).Quantized8());
        name->SetColor(pale);
    }
    if (UiImage* bg = scoreBg.Get())
        bg->SetColor(pale);
    if (UiImage* bg = mainBg.Get())
        bg->SetColor(color);
}

void LeaderboardNamePlateController::SetNameAndIcon(const std::string& charName,
                                                    std::shared_ptr<const Sprite> charIcon)
{
    if (Label* name = playerName.Get())
        name->SetText(charName);
    if (UiImage* icon = flagIcon.Get())
        icon->SetSprite(std::move(charIcon));
}

// Expects the board to call it in rank order, with 0 for the leader, who gets the crown. The dead
// check comes before any write, so a dead owner's plate neither takes the crown nor moves to the
// given rank.
void LeaderboardNamePlateController::UpdateNamePlate(int rank)
{
    if (deActivated)
        return;
    CharActor* actor = owner.Get();
    if (!actor || actor->isDead())
    {
        OwnerDeceased();
        return;
    }
    if (GameObject* c = crown.Get())
        c->SetActive(rank == 0);
    if (Label* score = playerScore.Get())
        score->SetText(std::to_string(actor->charScore));
    // This changes only the order among the children; the board's LateUpdate turns that order into
    // a position.
    GetTransform().SetSiblingIndex(rank);
    if (Leaderboard* board = Leaderboard::control.Get())
        AnimateWidth(board->WidthFor(static_cast<float>(actor->charScore)));
}

// Must run once per plate: ColorizeNamePlate overwrites currentColor with the desaturated colour,
// so a second run would fade it further. Setting deActivated at the end ensures that, as
// UpdateNamePlate returns early from then on.
void LeaderboardNamePlateController::OwnerDeceased()
{
    ColorizeNamePlate(BrekkoExtensions::DeSaturate(*this, currentColor, 0.85f));
    if (GameObject* c = crown.Get())
        c->SetActive(false);
    if (Label* score = playerScore.Get())
        score->SetText("0");
    if (Leaderboard* board = Leaderboard::control.Get())
        AnimateWidth(board->minScoreWidth);
    deActivated = true;
}

void LeaderboardNamePlateController::AnimateWidth(float width)
{
    RectTransform* r = rect.Get();
    // The comparison is with the goal, not the current size, so refreshes that repeat a width
    // leave a running tween to finish instead of restarting it.
    if (!r || width == targetWidth)
        return;
    targetWidth = width;
    // A new width replaces the one still being reached.
    GetScene().Tweens().KillByTarget(r, false);
    // The tween's callbacks go through a Ref, so a rectangle destroyed midway reads as width 0 and
    // is not written to.
    Ref<RectTransform> target = r;
    Tween::To(
        GetScene().Tweens(),
        [target]
        {
            RectTransform* t = target.Get();
            return t ? t->GetSize().x : 0.0f;
        },
        [target](float w)
        {
            // The height is read afresh at each step, so the tween changes the width alone.
            if (RectTransform* t = target.Get())
                t->SetSize({w, t->GetSize().y});
        },
        width, WIDTH_ANIMATION)
        .SetTarget(r);
}

void LeaderboardNamePlateController::Inspect(nlohmann::json& out) const
{
    const Label* name = playerName.Get();
    const Label* score = playerScore.Get();
    out["name"] = name ? name->GetText() : "";
    out["score"] = score ? score->GetText() : "";
    const GameObject* c = crown.Get();
    out["crown"] = c && c->ActiveSelf();
    out["dead"] = deActivated;
    // Reports the width at this moment, which during a tween lies between the old width and
    // targetWidth.
    const RectTransform* r = rect.Get();
    out["width"] = r ? r->GetSize().x : 0.0f;
}

} // namespace swirl
