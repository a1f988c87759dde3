/*
 * Runs a two-button pop-up that covers the current screen and gives it back on closing. Awake
 * saves the interface and game states and switches both to the level menu; UpdatePopUp then fills
 * in the texts, wires the buttons and, the first time, plays the opening animation. The positive
 * button runs its action and leaves the pop-up open, while the negative one runs its action and
 * closes it. ClosePopUp restores the saved states and destroys the object.
 */
#include "ui/PopUpController.h"

#include "core/GameTexts.h"
#include "core/GameplayManager.h"
#include "core/RootManager.h"
#include "core/TextKeys.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "ui/CoinPositioner.h"
#include "ui/GUIManager.h"
#include "world/AudioManager.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
void PlaySound(const std::string& name, float pitch)
{
    if (AudioManager* audio = RootManager::audioManager.Get())
        audio->PlaySfx(name, pitch);
}

void SetText(const Ref<Label>& label, const std::string& text)
{
    if (Label* l = label.Get())
        l->SetText(text);
}
} // namespace

void PopUpController::Inspect(nlohmann::json& out) const
{
    out["isOpen"] = isOpen;
    out["previousUiState"] = UIStateName(previousUiState);
    if (Label* l = header.Get())
        out["header"] = l->GetText();
}

void PopUpController::Awake()
{
    // The states are taken the moment the pop-up exists, so that even a pop-up closed within its first
    // frame hands back the screen it covered.
    PlaySound("Button", 0.8f);
    // The resting colour is read before any flash can tint the background; PositiveClicked starts
    // its flashes from it.
    if (UiImage* bg = background.Get())
        defaultBgColor = bg->GetColor();
    GUIManager* ui = RootManager::uiManager.Get();
    // Both states must be read before the override below, or closing would return to the level
    // menu instead of the covered screen.
    if (ui)
        previousUiState = ui->ActiveState();
    if (GameplayManager* session = RootManager::gameplayManager.Get())
        previousGameState = session->CurrentGameState();
    if (ui)
        ui->UIStateOverride(UIState::LevelMenu, GameState::LevelMenu);
}

// May be called again on an open pop-up: texts and button actions are replaced, but the opening
// animation is not repeated. Empty button texts fall back to the stock yes and no.
void PopUpController::UpdatePopUp(const std::string& setUpperTitle, const std::string& setHeader,
                                  const std::string& setInfoText, int setPriceText,
                                  std::function<void()> setPositiveButton,
                                  std::function<void()> setNegativeButton,
                                  const std::string& setPositiveButtonText,
                                  const std::string& setNegativeButtonText,
                                  const std::string& desiredPositiveButtonSound)
{
    SetText(upperTitle, setUpperTitle);
    SetText(header, setHeader);
    SetText(infoText, setInfoText);
    const GameTexts& texts = GameTexts::For(GetScene());
    SetText(priceText, texts.Number(setPriceText));
    SetText(positiveButtonText,
            setPositiveButtonText.empty() ? texts.Get(TextKeys::POPUP_YES) : setPositiveButtonText);
    SetText(negativeButtonText,
            setNegativeButtonText.empty() ? texts.Get(TextKeys::POPUP_NO) : setNegativeButtonText);

    Ref<PopUpController> self = this;
    if (Button* yes = positiveButton.Get())
    {
        // Earlier listeners go first, so a tap runs just the latest action and not those of
        // previous calls.
        yes->RemoveAllListeners();
        yes->AddListener(
            [self, action = std::move(setPositiveButton), sound = desiredPositiveButtonSound]
            {
                if (PopUpController* popUp = self.Get())
                    popUp->PositiveClicked(action, sound);
            });
    }
    if (Button* no = negativeButton.Get())
    {
        no->RemoveAllListeners();
        no->AddListener(
            [self, action = std::move(setNegativeButton)]
            {
                // An empty action is allowed and skipped, so the button can serve as a plain
                // close.
                if (action)
                    action();
                // The pop-up is looked up only after the action, which may itself have got rid of
                // it.
                if (PopUpController* popUp = self.Get())
                    popUp->ClosePopUp();
            });
    }

    // The price text has just been set, so the icon is placed anew even when no animation follows.
    if (CoinPositioner* coin = myCoinIcon.Get())
        coin->UpdatePos();
    if (isOpen)
        return;
    // The pop-up grows into place; the coin icon follows the price as it moves.
    Ref<CoinPositioner> coin = myCoinIcon;
    TransformTweens::Scale(GetTransform(), 1, SCALE_IN_DURATION)
        .From(Vector3::One() * SCALE_IN_FROM)
        .OnUpdate(
            [coin]
            {
                if (CoinPositioner* icon = coin.Get())
                    icon->UpdatePos();
            });
    isOpen = true;
}

// Action and sound are taken by value, so the running action keeps its own copy even if it calls
// UpdatePopUp, which removes the listener that held it.
void PopUpController::PositiveClicked(std::function<void()> action, std::string sound)
{
    // A quick second tap restarts the nudge from the rest values instead of stacking on a running one.
    if (Label* info = infoText.Get())
    {
        Transform& t = info->GetTransform();
        GetScene().Tweens().CompleteByTarget(&t);
        // Two yoyo loops go out to 1.1 and back, so the text ends at its resting scale; the
        // background flash below returns to its colour the same way.
        TransformTweens::Scale(t, 1.1f, 0.15f).From(Vector3::One()).SetLoops(2, LoopType::Yoyo);
    }
    if (UiImage* bg = background.Get())
    {
        GetScene().Tweens().CompleteByTarget(bg);
        UiTweens::Color(*bg, Color{0, 1, 0, 1}, 0.25f).From(defaultBgColor).SetLoops(2, LoopType::Yoyo);
    }
    PlaySound(sound, 1);
    // The pop-up stays open: the action decides what follows.
    if (action)
        action();
}

void PopUpController::ClosePopUp()
{
    // A second call, such as one from the negative button after its action has already closed the
    // pop-up, must not restore the saved states again over whatever screen came since.
    if (closed)
        return;
    closed = true;
    PlaySound("Button", 0.8f);
    if (GUIManager* ui = RootManager::uiManager.Get())
        ui->UIStateOverride(previousUiState, previousGameState);
    GetScene().Destroy(&GetGameObject());
}

} // namespace swirl
