/*
 * Opens and closes two things built from the manager's module table: the confirmation pop-up and
 * the level transition. A reference to the live pop-up decides whether a request builds a new one
 * or only hands new texts and actions to the one already there. Closing goes through the pop-up's
 * own "no" button where it has one, so a forced close takes the same path as a player's refusal.
 * The transition is started and not tracked here.
 */
#include "ui/PopUpScreens.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "ui/GUIManager.h"
#include "ui/PopUpController.h"
#include "ui/UITransition.h"

namespace swirl
{

PopUpScreens::PopUpScreens(GUIManager& owner) : owner(owner) {}

GameObject* PopUpScreens::ActivePopUp() const
{
    return activePopUp.Get();
}

void PopUpScreens::PopUp(const std::string& setUpperTitle, const std::string& setHeader,
                         const std::string& setInfoText, int setPriceText,
                         std::function<void()> setPositiveButton, std::function<void()> setNegativeButton,
                         const std::string& setPositiveButtonText, const std::string& setNegativeButtonText,
                         const std::string& desiredPositiveButtonSound)
{
    // A pop-up already closing is not reused: a new one takes its place.
    if (!activePopUp.Get())
    {
        // Without a usable template nothing opens and neither action is bound.
        auto module = owner.Modules().find("UIPopUp");
        if (module == owner.Modules().end() || !module->second)
            return;
        activePopUp = &owner.InstantiateUnderRoot(module->second, "UIPopUp");
    }
    if (PopUpController* popUp = activePopUp.Get()->GetComponent<PopUpController>())
        popUp->UpdatePopUp(setUpperTitle, setHeader, setInfoText, setPriceText, std::move(setPositiveButton),
                           std::move(setNegativeButton), setPositiveButtonText, setNegativeButtonText,
                           desiredPositiveButtonSound);
}

void PopUpScreens::PopUpClose()
{
    // Taken before the reference is cleared, because the steps below still need the object.
    GameObject* live = activePopUp.Get();
    // Forgotten first: a "no" action that closes the pop-up again finds nothing to close.
    activePopUp = nullptr;
    if (!live)
        return;
    if (PopUpController* popUp = live->GetComponent<PopUpController>())
        if (Button* no = popUp->negativeButton.Get())
        {
            // The click is left to do the closing; the Destroy below serves a pop-up that has no
            // controller or no "no" button.
            no->Click();
            return;
        }
    owner.GetScene().Destroy(live);
}

void PopUpScreens::UITransition(std::function<void()> callThisAfter, std::optional<std::string> worldName,
                                std::optional<std::string> levelNo)
{
    auto module = owner.Modules().find("UITransition");
    if (module == owner.Modules().end() || !module->second)
        return;
    GameObject& go = owner.GetScene().Instantiate(module->second, "UITransition");
    // Inside this class the bare name UITransition finds the method, so the type needs its
    // namespace.
    if (swirl::UITransition* transition = go.GetComponent<swirl::UITransition>())
        transition->TransitionStart(&owner.GetTransform(), 4, std::move(callThisAfter), std::move(worldName),
                                    std::move(levelNo));
}

} // namespace swirl
