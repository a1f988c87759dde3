#pragma once

#include "core/GameEnums.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

#include <memory>

namespace swirl
{

class Button;
class GameObject;
class Label;
class TextInput;
class UiImage;
struct Sprite;

// The settings panel: the player's name (when the game shows names), three switches (music, sound
// effects, vibration) that read and write the saved settings and apply a change at once, the language
// button, and a done button that closes the panel.
class SettingsController : public Behaviour
{
public:
    const char* TypeName() const override { return "SettingsController"; }
    void Start() override;

    std::shared_ptr<const Sprite> onButtonSprite, offButtonSprite;
    Color onColor{0.35f, 0.8f, 0.45f, 1};
    Color offColor{0.62f, 0.64f, 0.7f, 1};
    Ref<Label> titleText, musicText, sfxText, hapticText, privacyPolicyText, doneButtonText;
    Ref<Label> musicButtonText, sfxButtonText, hapticButtonText;
    Ref<Button> musicButton, sfxButton, hapticButton, doneButton;
    Ref<UiImage> musicIcon, sfxIcon, hapticIcon;
    /// The language row: its caption, and the button naming the language shown.
    Ref<Label> languageText, languageButtonText;
    Ref<Button> languageButton;
    /// The name row and its field; the row is hidden when the game shows no player names.
    Ref<GameObject> nameRow;
    Ref<TextInput> nameField;

    void InitDefaultState();
    void UpdateButtonVisualOf(SettingsButton button, bool enable);
    void SettingsButtonOnClick(SettingsButton button);
    void Privacy() {}
    /// Shows the game in the other language from now on and saves the choice.
    void LanguageButtonOnClick();

private:
    /// Shows the saved name in the field and hands the field to the interface, which keeps the
    /// player's tag and the saved name up to date as it is edited; hides the row without names.
    void InitNameRow();
};

} // namespace swirl
