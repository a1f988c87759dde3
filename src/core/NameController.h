#pragma once

#include "platform/scene/Behaviour.h"

#include <memory>
#include <string>

namespace swirl
{

class SpriteRenderer;
struct Sprite;
class TextRenderer;

// A character's name tag: the name as text with a small flag to its left. Bots get a random flag.
class NameController : public Behaviour
{
public:
    static constexpr float FLAG_GAP = 0.15f;

    const char* TypeName() const override { return "NameController"; }
    void Inspect(nlohmann::json& out) const override;
    void Start() override;

    Ref<SpriteRenderer> flagIcon;
    Ref<TextRenderer> textName;
    bool randomizeFlag = true;
    std::string charName;
    /// Index of the shown flag in the session's flagIcons, -1 for none.
    int flagIndex = -1;

    /// Shows the name and moves the flag to its left; the player's name is saved, a bot's flag re-drawn.
    void SetName(const std::string& name, bool isPlayer);
    /// A random flag of the session's flag icons (none when there are none).
    void RandomizeFlag();
    /// The flag shown, none before one was drawn.
    std::shared_ptr<Sprite> FlagSprite() const;
};

} // namespace swirl
