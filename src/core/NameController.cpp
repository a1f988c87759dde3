/*
 * Fills a character's name tag and picks its flag from the icons held by the current session.
 * SetName stores the name, rebuilds the text and moves the flag beside it, then either saves the
 * name for the player or draws a new flag. The draw is kept as an index in flagIndex, which
 * FlagSprite turns back into a sprite. Without a session or icons, a draw leaves index and picture
 * as they were.
 */
#include "core/NameController.h"

#include "core/GameplayManager.h"
#include "core/PlayerPreferences.h"
#include "core/RootManager.h"
#include "platform/core/Random.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Sprite.h"

#include <nlohmann/json.hpp>

namespace swirl
{

void NameController::Start()
{
    if (randomizeFlag)
        RandomizeFlag();
}

void NameController::RandomizeFlag()
{
    GameplayManager* session = RootManager::gameplayManager.Get();
    if (!session || session->Resources().flagIcons.empty())
        return;
    // The upper bound is exclusive: with 5 icons the draw is 0 to 4. The index is stored even if
    // the sprite or its renderer turns out to be missing.
    flagIndex =
        GetScene().Engine().GetRandom().Range(0, static_cast<int>(session->Resources().flagIcons.size()));
    const Sprite* flag = session->Resources().flagIcons[static_cast<std::size_t>(flagIndex)].get();
    SpriteRenderer* sprite = flagIcon.Get();
    if (!flag || !sprite)
        return;
    // The flag is a picture on the interface's atlas page: the quad shows its rectangle of the page.
    sprite->texture = flag->texture;
    // uvRect takes a corner and a size, so a sprite spanning x 0.25 to 0.75 gives 0.25 and 0.5.
    sprite->uvRect[0] = flag->uvMin.x;
    sprite->uvRect[1] = flag->uvMin.y;
    sprite->uvRect[2] = flag->uvMax.x - flag->uvMin.x;
    sprite->uvRect[3] = flag->uvMax.y - flag->uvMin.y;
}

std::shared_ptr<Sprite> NameController::FlagSprite() const
{
    GameplayManager* session = RootManager::gameplayManager.Get();
    if (!session || flagIndex < 0 || flagIndex >= static_cast<int>(session->Resources().flagIcons.size()))
        return nullptr;
    return session->Resources().flagIcons[static_cast<std::size_t>(flagIndex)];
}

void NameController::SetName(const std::string& name, bool isPlayer)
{
    charName = name;
    if (TextRenderer* text = textName.Get())
    {
        text->SetText(name);
        // The bounds read below must be those of the new name.
        text->ForceMeshUpdate();
        if (SpriteRenderer* flag = flagIcon.Get())
        {
            // The text's bounds are in its own local units; the flag sits beside the text's object.
            Transform& textTransform = text->GetTransform();
            // A left bound of -2 at scale 0.5 and position 3 gives 2, so the flag goes to x 1.85.
            float left = text->TextBounds().XMin() * textTransform.GetLocalScale().x +
                         textTransform.GetLocalPosition().x;
            Vector3 p = flag->GetTransform().GetLocalPosition();
            flag->GetTransform().SetLocalPosition({left - FLAG_GAP, p.y, p.z});
        }
    }
    if (isPlayer)
        PlayerPreferences::Instance().UpdatePlayerName(name);
    else
        RandomizeFlag();
}

void NameController::Inspect(nlohmann::json& out) const
{
    out["text"] = charName;
    out["flagIndex"] = flagIndex;
}

} // namespace swirl
