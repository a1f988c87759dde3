/*
 * Connects the settings panel's buttons to the saved preferences and the live managers. Start
 * draws the three switches from the saved state and binds the listeners. A switch click then saves
 * the flipped value, applies it where a manager has to be told, redraws that switch and plays the
 * click sound. The preferences store "muted" while the visuals take "enabled", so the value is
 * inverted on its way to the screen.
 */
#include "ui/SettingsController.h"

#include "core/GameSettings.h"
#include "core/GameTexts.h"
#include "core/LocalizedText.h"
#include "core/PlayerPreferences.h"
#include "core/RootManager.h"
#include "core/TextKeys.h"
#include "platform/haptics/HapticType.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiImage.h"
#include "ui/GUIManager.h"
#include "world/AudioManager.h"
#include "world/HapticManager.h"

namespace swirl
{

namespace
{
void PlayButtonSound()
{
    if (AudioManager* audio = RootManager::audioManager.Get())
        audio->PlaySfx("Button");
}
} // namespace

void SettingsController::Start()
{
    InitDefaultState();
}

// Run it once for a panel: each call adds listeners, and with two on one button a single click
// would flip the setting twice.
void SettingsController::InitDefaultState()
{
    const PlayerPreferences& prefs = PlayerPreferences::Instance();
    UpdateButtonVisualOf(SettingsButton::Music, !prefs.IsMusicMuted());
    UpdateButtonVisualOf(SettingsButton::Sfx, !prefs.IsSoundMuted());
    UpdateButtonVisualOf(SettingsButton::Haptic, !prefs.IsHapticMuted());
    // The listeners test this reference before use, so a click arriving after the panel is gone
    // does nothing to it.
    Ref<SettingsController> self = this;
    auto bind = [&](const Ref<Button>& button, SettingsButton which)
    {
        if (Button* b = button.Get())
            b->AddListener(
                [self, which]
                {
                    if (SettingsController* panel = self.Get())
                        panel->SettingsButtonOnClick(which);
                });
    };
    bind(musicButton, SettingsButton::Music);
    bind(sfxButton, SettingsButton::Sfx);
    bind(hapticButton, SettingsButton::Haptic);
    if (Button* language = languageButton.Get())
        language->AddListener(
            [self]
            {
                if (SettingsController* panel = self.Get())
                    panel->LanguageButtonOnClick();
            });
    InitNameRow();
    if (Button* done = doneButton.Get())
        done->AddListener(
            [self]
            {
                // Played first and outside the check, as the sound does not depend on the panel.
                PlayButtonSound();
                if (SettingsController* panel = self.Get())
                    panel->GetScene().Destroy(&panel->GetGameObject());
            });
}

void SettingsController::InitNameRow()
{
    GUIManager* ui = RootManager::uiManager.Get();
    const GameSettings* settings = ui ? ui->Settings() : nullptr;
    // The row needs the interface, its settings with names turned on, and a field to edit. A true
    // result therefore also proves that ui is not null for the call below.
    bool shown = settings && settings->UsingPlayerNames && nameField;
    if (GameObject* row = nameRow.Get())
        row->SetActive(shown);
    if (shown)
        ui->AttachNameField(*nameField.Get());
}

// Redraws one switch: the button's sprite, its on or off caption and the icon's tint. Missing
// widgets are skipped one by one, and a value other than the three switches changes nothing.
void SettingsController::UpdateButtonVisualOf(SettingsButton button, bool enable)
{
    Ref<Button> target;
    Ref<Label> caption;
    Ref<UiImage> icon;
    switch (button)
    {
    case SettingsButton::Music:
        target = musicButton, caption = musicButtonText, icon = musicIcon;
        break;
    case SettingsButton::Sfx:
        target = sfxButton, caption = sfxButtonText, icon = sfxIcon;
        break;
    case SettingsButton::Haptic:
        target = hapticButton, caption = hapticButtonText, icon = hapticIcon;
        break;
    default:
        return;
    }
    // The sprite is changed on the image that sits on the button's own object.
    if (Button* b = target.Get())
        if (UiImage* image = b->GetGameObject().GetComponent<UiImage>())
            image->SetSprite(enable ? onButtonSprite : offButtonSprite);
    if (Label* label = caption.Get())
        LocalizedText::Show(*label, enable ? TextKeys::SWITCH_ON : TextKeys::SWITCH_OFF);
    if (UiImage* image = icon.Get())
        image->SetColor(enable ? onColor : offColor);
}

// Flips one setting. In each case `muted` is the value before the click: if music was muted, false
// is saved, nowMuted is false and the switch is drawn as on.
void SettingsController::SettingsButtonOnClick(SettingsButton button)
{
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    bool nowMuted = false;
    switch (button)
    {
    case SettingsButton::Haptic:
    {
        bool muted = prefs.IsHapticMuted();
        prefs.SaveHapticState(!muted);
        nowMuted = !muted;
        if (HapticManager* haptics = RootManager::hapticManager.Get())
        {
            // Vibration is on exactly when it was muted before; the buzz is felt only when switching on.
            haptics->isHapticsEnabled = muted;
            // Sent in both directions, after the flag is updated, so the flag decides whether this
            // impact is felt.
            haptics->Haptic(HapticType::MediumImpact);
        }
        break;
    }
    case SettingsButton::Sfx:
    {
        // Only the saved state changes here; the audio manager is not called as it is for music.
        bool muted = prefs.IsSoundMuted();
        prefs.SaveSoundState(!muted);
        nowMuted = !muted;
        break;
    }
    case SettingsButton::Music:
    {
        bool muted = prefs.IsMusicMuted();
        prefs.SaveMusicState(!muted);
        nowMuted = !muted;
        if (AudioManager* audio = RootManager::audioManager.Get())
        {
            // The old value was muted, so this click turns the music on and the menu's music is
            // started; otherwise the music now playing is stopped.
            if (muted)
                audio->OnMainMenu();
            else
                audio->StopMusic();
        }
        break;
    }
    default:
        return;
    }
    // Reached only after a known switch was saved. The sound comes last, when the new sound state
    // is already stored.
    UpdateButtonVisualOf(button, !nowMuted);
    PlayButtonSound();
}

void SettingsController::LanguageButtonOnClick()
{
    // Two languages: the button shows the other one. The choice outlives the launch, and the screens
    // behind the panel read in the new language at once.
    GameTexts& texts = GameTexts::For(GetScene());
    // Whatever the current language is, if it is not English the next one is English.
    Language next = texts.Current() == Language::English ? Language::Chinese : Language::English;
    PlayerPreferences::Instance().SaveLanguage(LanguageChoice::Code(next));
    texts.SetLanguage(GetScene(), next);
    PlayButtonSound();
}

} // namespace swirl
