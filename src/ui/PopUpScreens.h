#pragma once

#include "platform/core/Object.h"

#include <functional>
#include <optional>
#include <string>

namespace swirl
{

class GUIManager;
class GameObject;

// The interface's pop-ups, one of its screens: the confirmation pop-up ("UIPopUp") and the full-screen level
// transition ("UITransition"), both made from the manager's module table. The interface manager owns it.
class PopUpScreens
{
public:
    /// Pop-ups for the canvas of `owner`.
    explicit PopUpScreens(GUIManager& owner);

    /// Opens the confirmation pop-up under the canvas, or re-texts the live one.
    void PopUp(const std::string& setUpperTitle, const std::string& setHeader, const std::string& setInfoText,
               int setPriceText, std::function<void()> setPositiveButton,
               std::function<void()> setNegativeButton, const std::string& setPositiveButtonText,
               const std::string& setNegativeButtonText, const std::string& desiredPositiveButtonSound);
    /// Closes the live pop-up as its "no" button would.
    void PopUpClose();
    /// Plays the full-screen level transition; `callThisAfter` runs while the screen is covered.
    void UITransition(std::function<void()> callThisAfter, std::optional<std::string> worldName,
                      std::optional<std::string> levelNo);

    /// The live pop-up, if any.
    GameObject* ActivePopUp() const;

private:
    GUIManager& owner;
    Ref<GameObject> activePopUp;
};

} // namespace swirl
