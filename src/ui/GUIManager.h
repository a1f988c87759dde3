#pragma once

#include "core/GameEnums.h"
#include "economy/ShopItem.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace swirl
{

class Button;
class EndLevelUIController;
class GameObject;
class Label;
class RectTransform;
class Slider;
class Transform;
class UITransition;
class UiImage;
class UpgradesController;
struct GameSettings;
struct Sprite;

// What the end-of-level screen is asked to show: the arguments of one EndLevelUI call. The interface keeps
// the last request so the result flow can be read.
struct EndScreenRequest
{
    EndScreen screenType = EndScreen::Success;
    int collectedAmount = 1;
    float multiplierAmount = 1;
    std::string rewardedLoseText;
    std::string interstitialLoseText;
    bool usingRewardSlider = true;
    bool usingFillObject = true;
    float fillPercentStart = 0;
    float fillPercentEnd = 0.2f;
    std::optional<ShopItem> fillObject;
    int youBeatPercent = 50;
    bool overrideRetry = false;
};

// The fill of the unlock item's bar on the success screen, from the saved unlock progress (0..100).
struct UnlockFill
{
    float start = 0;
    float end = 0;
};

// The interface manager: owns the canvas of the game scene, shows the main menu (levels path, controls
// tutorial, coin counter, energy bar) or the in-game heads-up display, and hands the result screens on.
// Registers itself as RootManager::uiManager. A state change waits for the section that animates in:
// guiActiveState changes only when it has faded in, and while `_isTransition` holds further changes are
// dropped, so a level can't start during the menu's intro.
class GUIManager : public Behaviour
{
public:
    const char* TypeName() const override { return "GUIManager"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- Fields ----------------------------------------------------------------------------------
    int _currentLevel = 1;
    int _currentCoinAmount = 0;
    std::vector<std::string> SuccessTexts{"Great!", "Awesome!", "Perfect!", "Success!"};
    std::vector<std::string> FailTexts{"Unlucky", "Failed", "Try Again"};
    static constexpr int LevelCount = 5;
    Ref<GameObject> _mainCamera;
    Ref<Transform> _playerTransform;
    /// Where the player's run along the course starts (world z), taken when the player is bound.
    float _progressSpawnZ = 0;
    /// The shown level progress, 0 at the spawn to 1 at the finish line, eased toward the player's.
    float _levelProgress = 0;
    /// The furthest progress the player has reached in this run, which the shown one closes on.
    float _levelProgressTarget = 0;
    /// How fast the shown progress closes on the player's, per second.
    static constexpr float LevelProgressEasing = 6.0f;
    static constexpr float UiNotSpecificAnimDuration = 0.5f;
    /// The coin counter shrinks a long balance to fit, never below this size (canvas units).
    static constexpr float CoinTextMinSize = 30;
    static constexpr float NonRewardedButtonDelay = 1.5f;
    bool _isTransition = false;
    UIState guiActiveState = UIState::Preload;
    bool _floatingTextOnGoing = false;
    bool _popTextOnGoing = false;
    float _popTextDuration = 1;
    Ref<Label> popupText;
    Ref<Transform> emojisCarrier;
    Ref<GameObject> barObject;
    Ref<UiImage> energyProgressBar;
    Ref<Label> energyText;
    Ref<RectTransform> textAnchor;
    Ref<Button> rewardedSuccessButton, rewardedFailButton, normalSuccessButton, normalFailButton;
    bool _buttonState = false;
    Ref<GameObject> _levelProgressSectionUi;
    swirl::GameType GameType = swirl::GameType::None;
    Ref<Slider> _levelProgressBar;
    static constexpr const char* LevelProgressSectionObjName = "CurrentLevelProgress";
    Ref<GameObject> _collectibleUi, _collectibleUiText, _collectibleUiBg, _collectibleUiIcon;
    static constexpr const char* CollectibleUiObjName = "CollectibleSection";
    static constexpr float AddCollectibleAnimDuration = 1.25f;
    swirl::ControllerType ControllerType = swirl::ControllerType::DragFourWays;
    static constexpr const char* ControllerUiTitle = "DRAG TO MOVE";
    Ref<GameObject> _controllerUi;
    static constexpr float ControlSectionFadeInDuration = 0.5f;
    static constexpr float ControllerUiFingerSpeed = 1.0f;
    static constexpr const char* ControllerUiObjName = "ControllerSection";
    Sequence _fingerSeq;
    std::shared_ptr<const Sprite> _levelCompletedSprite, _levelNextSprite, _levelCurrentSprite;
    Ref<GameObject> _levelsSectionUi;
    static constexpr float LevelsAnimDuration = 0.25f;
    static constexpr const char* LevelsSectionObjName = "LevelsSection";
    static constexpr bool BossLevelActive = true;
    static constexpr bool KeysLevelsActive = true;
    static constexpr int KeyLevelsDivider = 2;
    Ref<GameObject> _dimBgPanel;
    static constexpr const char* DimObjBgName = "DIMBg";
    static constexpr float DimDuration = 0.25f;
    static constexpr float DimAmount = 0.5f;
    /// The end-of-level screen's template ("Prefabs/UI/EndLevel/EndLevelUI"); without it no screen shows.
    TemplateBuilder endLevelUIPrefab;
    /// The live end-of-level screen, if any.
    Ref<EndLevelUIController> endLevelUi;
    Ref<GameObject> activePopUp;
    Ref<GameObject> tapTapObj;
    Ref<GameObject> enterPlayerName;
    std::map<std::string, TemplateBuilder> UIModules;
    float extraMultiplierAmount = 0;
    Ref<UiImage> pulseFx;
    bool isHapticOn = false, isAudioOn = false;
    Ref<Button> hapticButton, muteButton;
    Ref<Button> resetButton;
    /// The live upgrades panel, made from the session's "UpgradesController" template.
    Ref<UpgradesController> upgradesController;
    Ref<GameObject> settingsButton;

    // ---- Screen state machine --------------------------------------------------------------------
    void SetUIState(UIState uiState, bool delayBeforeTransition = false, int collectedCoinAmount = 1,
                    float multiplierAmount = 1, std::string rewardedLoseText = "SKIP LEVEL?",
                    std::string interstitialLoseText = "重来", bool usingRewardSlider = true,
                    bool usingFillObject = true, float fillPercentStart = 0, float fillPercentEnd = 0.2f,
                    std::optional<ShopItem> fillObject = std::nullopt, int youBeatPercent = 50,
                    bool overrideRetry = false);
    void UIStateOverride(UIState uistate, GameState gamestate);
    void HandleWinInterface();
    void HandleLoseInterface();
    void RewardedAdCompleted(RewardedContext context, bool isWin);
    void InterstitialAdCompleted(bool isWin);
    void EndLevelUI(const EndScreenRequest& request);
    void KillEndLevelUI();
    void LoadModules();
    void MainMenuModules(bool init);
    void DoDimBg(std::function<void()> doOnComplete = {});
    void KillDimBg();
    void SettingsButtonOnClick();
    void GuiActiveState(bool activeState, GameObject* guiName);
    void SetPlayer(Transform* player);
    void SetPlayerName(const std::string& name);
    void UpdateShop();
    void UpdateSingleShopCell(const ShopItem& item);
    void TriggerShopCellNegativity(const ShopItem& item);
    Slider* LevelProgressBar() const;
    void SetLevelProgressBar(Slider* slider);

    /// The last end-of-level request (what the end screen was or would have been given).
    const std::optional<EndScreenRequest>& LastEndScreen() const { return lastEndScreen; }
    /// The unlock bar's fill for a saved progress: a full bar shows its last fifth again.
    static UnlockFill UnlockFillFor(int currentUnlockProgress);
    /// The 3D view's internal resolution for a screen: 720 wide, the height keeping the screen's shape.
    static std::array<int, 2> InternalResolutionFor(int screenWidth, int screenHeight);

    // ---- Main-menu sections ----------------------------------------------------------------------
    void InitLevelsSection();
    void KillLevelsSection();
    void InitControlsSection();
    void KillControlsSection();
    void KillObjAnimLoop(const std::string& animName);
    void InitUpgradesUI();
    void OpenUpgrades();
    void CloseUpgrades();
    void InitTapTap();
    void KillTapTap();

    /// Levels path arithmetic for level L: the box of the current level (1..5) and the levels before the
    /// block of five it is in.
    static int LevelSlot(int level);
    static int LevelBase(int level);

    // ---- Pop-ups and transitions -----------------------------------------------------------------
    /// Opens the confirmation pop-up ("UIPopUp") under the canvas, or re-texts the live one.
    void PopUp(const std::string& setUpperTitle, const std::string& setHeader, const std::string& setInfoText,
               int setPriceText, std::function<void()> setPositiveButton,
               std::function<void()> setNegativeButton = {}, const std::string& setPositiveButtonText = "YES",
               const std::string& setNegativeButtonText = "NO",
               const std::string& desiredPositiveButtonSound = "Button");
    /// Closes the live pop-up as its "no" button would.
    void PopUpClose();
    /// Plays the full-screen level transition; `callThisAfter` runs while the screen is covered.
    void UITransition(std::function<void()> callThisAfter,
                      std::optional<std::string> worldName = std::nullopt,
                      std::optional<std::string> levelNo = std::nullopt);

    // ---- Heads-up display ------------------------------------------------------------------------
    void InitLevelProgressSection();
    /// Moves the progress slider toward the player's progress from the spawn to the finish line.
    void UpdateLevelProgress(float deltaTime);
    void KillLevelProgressSection();
    void UpdateRacingPos(int playerPos);
    void SetEnergyBar(float val);
    void EnergyEmoji(int step);
    void InitCollectibleSection();
    void KillCollectibleSection();
    void UpdateCoinText(int amount = 0);
    void AddCollectibleToUI(int amountToAdd = 1, float iconSpreadFactor = 0, float animSpeedMultiplier = 1,
                            bool textActive = true, bool centerPlayer = true,
                            std::optional<Vector3> fromPosition = std::nullopt, int floatingIconAmount = 1,
                            bool skipFirstStep = true);
    void AddFloatingText(float amountToAdd, float textAnimDuration, Vector3 textStartPos);
    void FloatingTextComplete();
    void PopText(std::optional<std::string> popText = std::nullopt, bool repeatAnim = false,
                 const std::string& textColor = "#FFFFFF");
    void KillPopText();
    void Pulse(Color color, bool camShake = false, float intensity = 0.5f, float duration = 0.5f);

    /// The emoji step SetEnergyBar picks for a value; none at exactly 0.8, 0.6, 0.4 and 0.2.
    static std::optional<int> EnergyStepFor(float val);
    /// The race position text ("<size=55>2</size><size=9> </size>nd").
    static std::string RacePositionText(int playerPos);

private:
    /// Runs after `delay` seconds of game time through the deferred-call service.
    void Defer(std::function<void()> action, float delay);
    const GameSettings* Settings() const;
    GameObject& InstantiateUnderRoot(const TemplateBuilder& builder, const std::string& name);
    GameObject* SafeAreaChild(const std::string& path) const;
    GameObject* LevelsChild(const std::string& name) const;
    GameObject* ControllerChild(const std::string& name) const;
    Label* CollectibleLabel() const;

    Ref<Transform> safeArea;
    std::optional<EndScreenRequest> lastEndScreen;
    Sequence floatingTextTimer;
    Sequence popTextTimer;
    Tween popupTween;
};

/// The names the automation reports for the interface's states.
const char* UIStateName(UIState state);

} // namespace swirl
