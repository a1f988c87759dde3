#pragma once

#include "core/GameEnums.h"
#include "economy/ShopItem.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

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
class GameplayManager;
class HudScreen;
class MainMenuScreen;
class PopUpScreens;
class ResultScreens;
class Label;
class RectTransform;
class Slider;
class TextInput;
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

// The interface manager: owns the canvas of the game scene and the screen state machine: it decides which
// screen shows (main menu, in-game heads-up display, result screens, pop-ups) and hands each screen's work
// to the class that draws it. Registers itself as RootManager::uiManager. A state change waits for the
// section that animates in: the active state changes only when it has faded in, and while a transition
// holds further changes are dropped, so a level can't start during the menu's intro.
class GUIManager : public Behaviour
{
public:
    GUIManager();
    ~GUIManager() override;

    const char* TypeName() const override { return "GUIManager"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- Fields ----------------------------------------------------------------------------------
    /// Reserved coin counter; nothing reads or writes it after creation.
    int _currentCoinAmount = 0;
    /// Random praise for the pop text; a scene may give other words.
    std::vector<std::string> SuccessTexts{"Great!", "Awesome!", "Perfect!", "Success!"};
    /// Fail words; a scene may give other words.
    std::vector<std::string> FailTexts{"Unlucky", "Failed", "Try Again"};
    static constexpr int LevelCount = 5;
    /// How fast the shown progress closes on the player's, per second.
    static constexpr float LevelProgressEasing = 6.0f;
    static constexpr float UiNotSpecificAnimDuration = 0.5f;
    /// The coin counter shrinks a long balance to fit, never below this size (canvas units).
    static constexpr float CoinTextMinSize = 30;
    static constexpr float NonRewardedButtonDelay = 1.5f;
    // Reserved result-screen buttons and switches: the scene may fill them, no rule reads them.
    Ref<Button> rewardedSuccessButton, rewardedFailButton, normalSuccessButton, normalFailButton;
    bool _buttonState = false;
    bool isHapticOn = false, isAudioOn = false;
    Ref<Button> hapticButton, muteButton;
    static constexpr const char* LevelProgressSectionObjName = "CurrentLevelProgress";
    static constexpr const char* CollectibleUiObjName = "CollectibleSection";
    static constexpr float AddCollectibleAnimDuration = 1.25f;
    static constexpr float ControlSectionFadeInDuration = 0.5f;
    static constexpr float ControllerUiFingerSpeed = 1.0f;
    static constexpr const char* ControllerUiObjName = "ControllerSection";
    static constexpr float LevelsAnimDuration = 0.25f;
    static constexpr const char* LevelsSectionObjName = "LevelsSection";
    static constexpr bool BossLevelActive = true;
    static constexpr bool KeysLevelsActive = true;
    static constexpr int KeyLevelsDivider = 2;
    static constexpr const char* DimObjBgName = "DIMBg";
    static constexpr float DimDuration = 0.25f;
    static constexpr float DimAmount = 0.5f;
    /// The settings button; the scene's composition sets it, the levels path shows and hides it.
    Ref<GameObject> settingsButton;
    /// The multiplier last landed on the end screen's reward slider: the end-of-level screen writes it
    /// when the arrow stops, the reward flow reads it when it multiplies the coins.
    float extraMultiplierAmount = 0;

    /// The level number the interface shows, refreshed from saved data at every state change.
    int CurrentLevel() const { return _currentLevel; }
    /// The screen that is fully shown.
    UIState ActiveState() const { return guiActiveState; }
    /// A section is still animating in; state changes are refused meanwhile.
    bool IsTransition() const { return _isTransition; }
    /// The main camera's object, taken when the manager is created.
    GameObject* MainCamera() const;
    /// The player's character, as SetPlayer gave it.
    Transform* PlayerTransform() const;
    /// The interface modules by key ("SettingsUI", "TapTap", "UIPopUp", "UITransition", ...).
    const std::map<std::string, TemplateBuilder>& Modules() const { return UIModules; }
    /// The live name entry field (in the open settings panel), if any.
    GameObject* EnterPlayerNameField() const;
    /// Takes the settings panel's name field as the player's name entry: it shows the saved name, and
    /// every edit renames the player's tag and saves the name.
    void AttachNameField(TextInput& field);
    /// The live reset button, if any.
    Button* ResetButton() const;

    /// The screens the manager hands its sections to.
    HudScreen& Hud() { return *hud; }
    const HudScreen& Hud() const { return *hud; }
    MainMenuScreen& MainMenu() { return *mainMenu; }
    const MainMenuScreen& MainMenu() const { return *mainMenu; }
    ResultScreens& Results() { return *results; }
    const ResultScreens& Results() const { return *results; }
    PopUpScreens& PopUps() { return *popUps; }
    const PopUpScreens& PopUps() const { return *popUps; }

    // ---- Screen state machine --------------------------------------------------------------------
    void SetUIState(UIState uiState, bool delayBeforeTransition = false, int collectedCoinAmount = 1,
                    float multiplierAmount = 1, std::string rewardedLoseText = {},
                    std::string interstitialLoseText = {}, bool usingRewardSlider = true,
                    bool usingFillObject = true, float fillPercentStart = 0, float fillPercentEnd = 0.2f,
                    std::optional<ShopItem> fillObject = std::nullopt, int youBeatPercent = 50,
                    bool overrideRetry = false);
    /// Sets the active screen and the session's game state, nothing more (the level menu's way in and out).
    void UIStateOverride(UIState uistate, GameState gamestate);
    void HandleWinInterface();
    void HandleLoseInterface();
    void RewardedAdCompleted(RewardedContext context, bool isWin);
    void InterstitialAdCompleted(bool isWin);
    void EndLevelUI(const EndScreenRequest& request);
    void KillEndLevelUI();
    /// Takes the result screen away once the next level stands (at once when it already does).
    void KeepEndLevelUIUntilTheLevelIsBuilt();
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

    /// A screen has started animating in: state changes wait until it is shown.
    void BeginTransition() { _isTransition = true; }
    /// The screen that animated in is fully shown: it becomes the active state and changes are taken again.
    void ScreenShown(UIState state);

    /// The last end-of-level request (what the end screen was or would have been given).
    const std::optional<EndScreenRequest>& LastEndScreen() const;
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
    /// Opens the confirmation pop-up ("UIPopUp") under the canvas, or re-texts the live one; buttons
    /// given no text read the string table's yes and no.
    void PopUp(const std::string& setUpperTitle, const std::string& setHeader, const std::string& setInfoText,
               int setPriceText, std::function<void()> setPositiveButton,
               std::function<void()> setNegativeButton = {}, const std::string& setPositiveButtonText = {},
               const std::string& setNegativeButtonText = {},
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

    /// Runs after `delay` seconds of game time through the deferred-call service.
    void Defer(std::function<void()> action, float delay);
    /// The session's game settings, or null without a session.
    const GameSettings* Settings() const;
    /// Builds a module under the canvas root, keeping the placement its template gives it.
    GameObject& InstantiateUnderRoot(const TemplateBuilder& builder, const std::string& name);
    /// An object under the "SafeArea" frame by path, or null.
    GameObject* SafeAreaChild(const std::string& path) const;

private:
    int _currentLevel = 1;
    Ref<GameObject> _mainCamera;
    Ref<Transform> _playerTransform;
    bool _isTransition = false;
    UIState guiActiveState = UIState::Preload;
    Ref<GameObject> _dimBgPanel;
    Ref<GameObject> enterPlayerName;
    std::map<std::string, TemplateBuilder> UIModules;
    Ref<Button> resetButton;
    RoutineHandle pendingEndLevelUIKill;
    Routine KillEndLevelUIOnceTheLevelIsBuilt();
    Ref<Transform> safeArea;
    /// The session whose hints the pop text shows, and the listener's number there.
    Ref<GameplayManager> hintSession;
    int hintListener = 0;

    std::unique_ptr<HudScreen> hud;
    std::unique_ptr<MainMenuScreen> mainMenu;
    std::unique_ptr<ResultScreens> results;
    std::unique_ptr<PopUpScreens> popUps;
};

/// The names the automation reports for the interface's states.
const char* UIStateName(UIState state);

} // namespace swirl
