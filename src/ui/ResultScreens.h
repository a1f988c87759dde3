#pragma once

#include "core/GameEnums.h"
#include "platform/core/Object.h"
#include "platform/scene/Scene.h"
#include "ui/GUIManager.h"

#include <optional>

namespace swirl
{

class EndLevelUIController;

// The result screens, one of the interface's screens: what the success and failure screens are given when a
// level is won or lost, the end-of-level screen's life, and the step that settles the level once the reward
// flow's offer or break is over. The interface manager owns it.
class ResultScreens
{
public:
    /// Result screens for the canvas of `owner`.
    explicit ResultScreens(GUIManager& owner);

    /// The end-of-level screen's template ("Prefabs/UI/EndLevel/EndLevelUI"), given by the scene's
    /// composition as a scene gives it at design time; without it no screen shows.
    TemplateBuilder endLevelUIPrefab;

    void HandleWinInterface();
    void HandleLoseInterface();
    void RewardedAdCompleted(RewardedContext context, bool isWin);
    void InterstitialAdCompleted(bool isWin);
    /// Opens the end-of-level screen for a request (the active state is the manager's to set).
    void EndLevelUI(const EndScreenRequest& request);
    void KillEndLevelUI();

    /// The live end-of-level screen, if any.
    EndLevelUIController* EndLevelScreen() const;
    /// The last end-of-level request (what the end screen was or would have been given).
    const std::optional<EndScreenRequest>& LastEndScreen() const { return lastEndScreen; }

private:
    GUIManager& owner;
    Ref<EndLevelUIController> endLevelUi;
    std::optional<EndScreenRequest> lastEndScreen;
};

} // namespace swirl
