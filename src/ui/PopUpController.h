#pragma once

#include "core/GameEnums.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

#include <functional>
#include <string>

namespace swirl
{

class Button;
class CoinPositioner;
class Label;
class UiImage;

// The confirmation pop-up: a title, a header, an info line, a price with a coin icon and a yes and a no
// button. While it is open the interface and the session are both in their level-menu states, so the
// game neither starts nor runs underneath; closing it puts back exactly the states it found.
class PopUpController : public Behaviour
{
public:
    const char* TypeName() const override { return "PopUpController"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;

    Ref<Label> upperTitle, header, infoText, priceText, positiveButtonText, negativeButtonText;
    Ref<CoinPositioner> myCoinIcon;
    Ref<Button> positiveButton, negativeButton;
    UIState previousUiState = UIState::Preload;
    GameState previousGameState = GameState::MainMenu;
    Color defaultBgColor = Color::White();
    bool isOpen = false;
    /// The pop-up's own background: the panel that flashes green when the player says yes.
    Ref<UiImage> background;

    static constexpr float SCALE_IN_DURATION = 0.25f;
    static constexpr float SCALE_IN_FROM = 0.75f;

    /// Writes the texts and binds the actions (buttons given no text read yes and no); the first call also
    /// scales the pop-up in.
    void UpdatePopUp(const std::string& setUpperTitle, const std::string& setHeader,
                     const std::string& setInfoText, int setPriceText,
                     std::function<void()> setPositiveButton, std::function<void()> setNegativeButton = {},
                     const std::string& setPositiveButtonText = {},
                     const std::string& setNegativeButtonText = {},
                     const std::string& desiredPositiveButtonSound = "Button");
    /// Puts back the states from before the pop-up and destroys it.
    void ClosePopUp();

private:
    void PositiveClicked(std::function<void()> action, std::string sound);
    bool closed = false;
};

} // namespace swirl
