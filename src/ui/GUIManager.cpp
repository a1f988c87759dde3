/*
 * Decides which screen the player sees and hands the drawing to four helper objects it owns, for
 * the HUD, the main menu, the results and the pop-ups. Awake publishes the instance and finds the
 * scene objects, Start loads the templates and requests the main menu, and from then on SetUIState
 * closes what the previous screen left and opens the next one through a follow-up that can be
 * delayed. The fields guiActiveState and _isTransition are shared by several paths: together they
 * decide whether a press starts a run and whether quitting is refused. Callbacks that need the
 * manager later hold a Ref and test it before use, because the manager may be gone by then.
 */
#include "ui/GUIManager.h"

#include "core/AnimationManager.h"
#include "core/GameSettings.h"
#include "core/GameplayManager.h"
#include "core/NameController.h"
#include "core/PlayerPreferences.h"
#include "core/RootManager.h"
#include "economy/ShopManager.h"
#include "economy/ShopUIController.h"
#include "platform/core/AppLifecycle.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/DisplayRequest.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "platform/window/Screen.h"
#include "ui/HudScreen.h"
#include "ui/MainMenuScreen.h"
#include "ui/PopUpScreens.h"
#include "ui/ResultScreens.h"
#include "world/AudioManager.h"
#include "world/CharActor.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace swirl
{

// Gives the state's text for the Inspect output and for the exception in SetUIState. The return
// after the switch covers a value cast from outside the enumeration.
const char* UIStateName(UIState state)
{
    switch (state)
    {
    case UIState::Preload:
        return "Preload";
    case UIState::MainMenu:
        return "MainMenu";
    case UIState::InGame:
        return "InGame";
    case UIState::FailLevel:
        return "FailLevel";
    case UIState::SuccessLevel:
        return "SuccessLevel";
    case UIState::LevelMenu:
        return "LevelMenu";
    }
    return "Unknown";
}

// Adds three keys to the object it is given and leaves other keys alone, so several components can
// write into one report.
void GUIManager::Inspect(nlohmann::json& out) const
{
    out["guiActiveState"] = UIStateName(guiActiveState);
    out["isTransition"] = _isTransition;
    out["currentLevel"] = _currentLevel;
}

// Keeps the width at 720 and scales the height by the screen's aspect ratio, dropping the
// fraction. A 1440 by 2880 screen has ratio 2 and gives 720 by 1440; a 1920 by 1080 one has ratio
// 0.5625 and gives 720 by 405.
std::array<int, 2> GUIManager::InternalResolutionFor(int screenWidth, int screenHeight)
{
    // A screen without a size has no usable ratio, and a zero width would divide by zero, so a
    // 9:16 portrait size stands in.
    if (screenWidth <= 0 || screenHeight <= 0)
        return {720, 1280};
    float ratio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    return {720, static_cast<int>(ratio * 720.0f)};
}

// The helpers receive this manager while it is still being constructed, so their constructors
// cannot count on its fields or on the scene. The scene objects reach the menu and the HUD later,
// through Bind in Awake.
GUIManager::GUIManager()
    : hud(std::make_unique<HudScreen>(*this)), mainMenu(std::make_unique<MainMenuScreen>(*this)),
      results(std::make_unique<ResultScreens>(*this)), popUps(std::make_unique<PopUpScreens>(*this))
{
}

// Defined here, where the four screen classes are complete types, because unique_ptr needs the
// complete type to delete its object.
GUIManager::~GUIManager() = default;

// Everything bound here is needed by Start, which shows the main menu through the same helpers, so
// the bindings cannot move later than this.
void GUIManager::Awake()
{
    RootManager::uiManager = this;

    // The 3D view renders at a phone's 720-pixel width whatever the window is, at 60 frames a second; the
    // window keeps its size and the pointer stays in window pixels.
    const Screen& screen = GetScene().Engine().GetScreen();
    auto resolution = InternalResolutionFor(screen.Width(), screen.Height());
    GetScene().Engine().GetDisplay().SetVSync(false);
    GetScene().Engine().GetDisplay().SetTargetFrameRate(60);
    GetScene().Engine().GetDisplay().SetRenderResolution(resolution[0], resolution[1]);

    Transform& root = GetTransform();
    // Has to be set before SafeAreaChild is called below, since that looks up paths under this
    // transform and returns null without it.
    safeArea = root.Find("SafeArea");
    if (GameObject* camera = GetScene().FindWithTag("MainCamera"))
        _mainCamera = camera;
    _dimBgPanel = SafeAreaChild(DimObjBgName);
    mainMenu->Bind(safeArea.Get());
    hud->Bind(root, safeArea.Get());
}

// LoadModules must run before the state change: entering the main menu looks up the ResetButton
// template and opens the upgrades, and both are prepared there.
void GUIManager::Start()
{
    LoadModules();
    SetUIState(UIState::MainMenu);
    UpdateCoinText(PlayerPreferences::Instance().coins);

    // Escape (a phone's back button) leaves the game only from the main menu.
    Ref<GUIManager> self = this;
    // Hints about play come from the session's rules; the pop text shows them.
    if (GameplayManager* session = RootManager::gameplayManager.Get())
    {
        // Remembers the session that was subscribed to, so that OnDestroy removes the listener
        // from that same object even if the registry holds another one by then.
        hintSession = session;
        hintListener = session->onPlayerHint.AddListener(
            [self](const std::string& text, const std::string& colour)
            {
                if (GUIManager* ui = self.Get())
                    ui->PopText(text, false, colour);
            });
    }
    AppLifecycle::SetQuitVeto(
        [self]
        {
            // Answers true in every state but a settled main menu. Once the manager is gone the
            // answer is false, so a dead interface cannot keep the game from quitting.
            GUIManager* ui = self.Get();
            return ui && (ui->guiActiveState != UIState::MainMenu || ui->_isTransition);
        });
}

// Undoes what Start registered outside this object: the empty function replaces the veto, and the
// hint listener is removed if its session still exists.
void GUIManager::OnDestroy()
{
    AppLifecycle::SetQuitVeto({});
    if (GameplayManager* session = hintSession.Get())
        session->onPlayerHint.RemoveListener(hintListener);
    hud->Stop();
    mainMenu->Stop();
}

void GUIManager::Update()
{
    // The main menu's play input: a press anywhere that no button took starts the run on the press itself,
    // so the same press anchors the joystick and a drag steers at once.
    UpdateLevelProgress(GetScene().Time().DeltaTime());
    // The level progress has already been advanced above, ahead of the early returns below, so it
    // also moves on frames without a press.
    CanvasSystem& canvases = CanvasSystem::Of(GetScene());
    if (!canvases.Input().Pointer().pressed || canvases.PointerConsumed())
        return;
    // During a transition the menu does not count as open, so a press made while screens change
    // cannot start a run.
    if (guiActiveState != UIState::MainMenu || _isTransition)
        return;
    // The session keeps a state of its own, and both must say main menu. This stops a second
    // StartGame when the session has moved on and the interface has not caught up yet.
    if (GameplayManager* session = RootManager::gameplayManager.Get())
        if (session->CurrentGameState() == GameState::MainMenu)
            session->StartGame();
}

// The pointer is borrowed from the session, so callers fetch it again each time rather than store
// it. It is null without a session, and LoadModules and MainMenuModules then leave out the
// optional parts.
const GameSettings* GUIManager::Settings() const
{
    GameplayManager* session = RootManager::gameplayManager.Get();
    return session ? session->gameSettings.get() : nullptr;
}

// Runs the action once after the delay. The action may outlive whatever requested it, so it should
// capture a Ref and test it, as the callers here do.
void GUIManager::Defer(std::function<void()> action, float delay)
{
    if (AnimationManager* deferred = RootManager::animManager.Get())
    {
        // The service takes over the action entirely; returning here keeps it from being scheduled
        // a second time by the tween below.
        deferred->CallAfter(std::move(action), delay);
        return;
    }
    // Without the deferred-call service (a bare interface in a test) a tween on the manager waits instead.
    auto shared = std::make_shared<std::function<void()>>(std::move(action));
    // The shared pointer lets copies of the callback refer to one action. Setting the manager as
    // target ties the sequence to it, so killing the manager's tweens also cancels the call.
    Sequence::Create(GetScene().Tweens())
        .AppendInterval(delay)
        .AppendCallback([shared] { (*shared)(); })
        .SetTarget(this);
}

GameObject& GUIManager::InstantiateUnderRoot(const TemplateBuilder& builder, const std::string& name)
{
    // Modules keep their own placement inside the canvas: the root sits on the canvas centre.
    return GetScene().Instantiate(builder, name, GetTransform().GetPosition(), std::nullopt, &GetTransform());
}

// Returns null both when the safe area is missing and when the path is not found under it, so
// callers have a single case to test.
GameObject* GUIManager::SafeAreaChild(const std::string& path) const
{
    Transform* area = safeArea.Get();
    Transform* t = area ? area->Find(path) : nullptr;
    return t ? &t->GetGameObject() : nullptr;
}

// A request made during a transition is dropped, not queued. Closing the old parts happens at
// once, while opening the menu or the game view waits in followUp. For those two states
// guiActiveState is not changed here; ScreenShown does that when the screen is up.
void GUIManager::SetUIState(UIState uiState, bool delayBeforeTransition, int collectedCoinAmount,
                            float multiplierAmount, std::string rewardedLoseText,
                            std::string interstitialLoseText, bool usingRewardSlider, bool usingFillObject,
                            float fillPercentStart, float fillPercentEnd, std::optional<ShopItem> fillObject,
                            int youBeatPercent, bool overrideRetry)
{
    if (_isTransition)
        return;
    // Read after the transition check, so a dropped request leaves the remembered level as it was.
    _currentLevel = PlayerPreferences::Instance().GetLevel();

    Ref<GUIManager> self = this;
    std::function<void()> followUp;
    switch (uiState)
    {
    case UIState::MainMenu:
        if (AudioManager* audio = RootManager::audioManager.Get())
            audio->OnMainMenu();
        KillLevelProgressSection();
        KeepEndLevelUIUntilTheLevelIsBuilt();
        // May run 0.25 later through Defer, hence the Ref instead of a plain this.
        followUp = [self]
        {
            GUIManager* ui = self.Get();
            if (!ui)
                return;
            ui->MainMenuModules(true);
            ui->InitLevelsSection();
            ui->InitControlsSection();
            ui->InitCollectibleSection();
            // The upgrades and the full energy bar come a moment after the other sections. This is
            // a second deferred call, so it has to test the Ref again.
            ui->Defer(
                [self]
                {
                    if (GUIManager* later = self.Get())
                    {
                        later->OpenUpgrades();
                        later->SetEnergyBar(1);
                    }
                },
                0.05f);
        };
        break;
    case UIState::InGame:
        // Hides the shop button and shows the reset button, the reverse of the call made for the
        // main menu.
        MainMenuModules(false);
        KillLevelsSection();
        KillControlsSection();
        KillEndLevelUI();
        CloseUpgrades();
        followUp = [self]
        {
            if (GUIManager* ui = self.Get())
            {
                ui->InitCollectibleSection();
                ui->InitLevelProgressSection();
            }
        };
        break;
    case UIState::FailLevel:
    case UIState::SuccessLevel:
    {
        KillLevelProgressSection();
        bool fail = uiState == UIState::FailLevel;
        // Gathers the parameters that matter only to the end screens. The two texts are moved,
        // which is fine because this function owns its copies and does not read them again.
        EndScreenRequest request;
        request.screenType = fail ? EndScreen::Fail : EndScreen::Success;
        request.collectedAmount = collectedCoinAmount;
        request.multiplierAmount = multiplierAmount;
        request.rewardedLoseText = std::move(rewardedLoseText);
        request.interstitialLoseText = std::move(interstitialLoseText);
        request.usingRewardSlider = usingRewardSlider;
        request.usingFillObject = usingFillObject;
        request.fillPercentStart = fillPercentStart;
        request.fillPercentEnd = fillPercentEnd;
        request.fillObject = fillObject;
        // The failure screen always claims half the players were beaten; the success screen never offers
        // a retry.
        request.youBeatPercent = fail ? 50 : youBeatPercent;
        request.overrideRetry = fail ? overrideRetry : false;
        EndLevelUI(request);
        // Skips the dispatch at the end of the function: followUp was never filled for these
        // states, and calling an empty std::function throws. It also means that
        // delayBeforeTransition has no effect on the end screens.
        return;
    }
    // Preload and LevelMenu end up here as well: they have names but cannot be requested through
    // this function.
    default:
        throw std::out_of_range(Str("uiState: ", UIStateName(uiState), " is not a screen SetUIState shows"));
    }

    if (delayBeforeTransition)
        Defer(std::move(followUp), 0.25f);
    else
        followUp();
}

// Writes both states directly. No screen is opened or closed and _isTransition keeps its value, so
// the caller answers for what is on display.
void GUIManager::UIStateOverride(UIState uistate, GameState gamestate)
{
    guiActiveState = uistate;
    if (GameplayManager* session = RootManager::gameplayManager.Get())
        session->OverrideGameState(gamestate);
}

// Ends a transition. Until the flag is cleared SetUIState ignores requests, presses do not start a
// run and quitting is refused, so a screen that set the flag has to get here.
void GUIManager::ScreenShown(UIState state)
{
    _isTransition = false;
    guiActiveState = state;
}

// Turns a percentage into a bar segment 0.2 long. Progress 40 fills from 0.4 to 0.6, and 90 fills
// from 0.9 to 1 because the end is capped. At 100 the start steps back to 0.8, so the last fill
// still has something to animate.
UnlockFill GUIManager::UnlockFillFor(int currentUnlockProgress)
{
    float a = static_cast<float>(currentUnlockProgress) / 100.0f;
    UnlockFill fill;
    fill.start = a >= 1 ? a - 0.2f : a;
    fill.end = std::min(1.0f, fill.start + 0.2f);
    return fill;
}

// Without settings only the four fixed templates are stored. The key ResetButton exists only when
// its setting is on, which is why MainMenuModules checks for it.
void GUIManager::LoadModules()
{
    ResourceStore& store = GetScene().Engine().GetResources();
    UIModules["SettingsUI"] = store.GetTemplate("Prefabs/UI/SettingsUI/SettingsUI");
    UIModules["TapTap"] = store.GetTemplate("Prefabs/UI/TapTap");
    UIModules["UIPopUp"] = store.GetTemplate("Prefabs/UI/PopUp");
    UIModules["UITransition"] = store.GetTemplate("Prefabs/UI/UITransition");
    const GameSettings* settings = Settings();
    if (!settings)
        return;
    if (settings->UsingResetButton)
        UIModules["ResetButton"] = store.GetTemplate("Prefabs/UI/ResetButton");
    if (settings->UsingUpgrades)
        InitUpgradesUI();
    // The live ranking and the arrows at the edge are the session's templates, kept for the whole run.
    GameplayManager* session = RootManager::gameplayManager.Get();
    // Creates one optional session module. A missing key is skipped up front, because at() would
    // throw on it.
    auto module = [&](bool wanted, const char* key, const char* name)
    {
        if (!wanted || !session || !session->Resources().prefabs.count(key))
            return;
        GameObject& go = InstantiateUnderRoot(session->Resources().prefabs.at(key), name);
        // Keeps the placement the template gave it inside the canvas.
        go.GetTransform().SetLocalPosition(Vector3::Zero());
    };
    module(settings->UsingLeaderboard, "Leaderboard", "Leaderboard");
    module(settings->UsingPointerArrow, "PointerArrowPanel", "PointerArrowPanel");
}

// Called with true on entering the main menu and false on entering the game. The shop button
// follows init and the reset button is its opposite.
void GUIManager::MainMenuModules(bool init)
{
    // The shop opens from the main menu only.
    if (ShopManager* shop = RootManager::shopManager.Get(); shop && shop->shopActive)
        if (Button* button = shop->shopButton.Get())
            button->GetGameObject().SetActive(init);
    const GameSettings* settings = Settings();
    if (!settings)
        return;
    if (settings->UsingResetButton && UIModules.count("ResetButton"))
    {
        // The button is created on the first call and only switched on and off afterwards, so its
        // listener is added once.
        if (!resetButton)
        {
            GameObject& go = InstantiateUnderRoot(UIModules["ResetButton"], "ResetButton");
            Button* button = go.GetComponentInChildren<Button>(true);
            resetButton = button;
            if (button)
                button->AddListener(
                    []
                    {
                        if (GameplayManager* session = RootManager::gameplayManager.Get())
                            session->Lose();
                    });
        }
        // The reset button is an in-game control.
        if (Button* button = resetButton.Get())
            button->GetGameObject().SetActive(!init);
    }
}

// The panel's active flag doubles as the mark that dimming is on. A call with the panel missing or
// already active does nothing at all, and doOnComplete is not run either.
void GUIManager::DoDimBg(std::function<void()> doOnComplete)
{
    GameObject* panel = _dimBgPanel.Get();
    if (!panel || panel->ActiveSelf())
        return;
    // Activated before the fade so that the change of opacity can be seen.
    panel->SetActive(true);
    if (UiImage* image = panel->GetComponent<UiImage>())
    {
        // Moved into shared storage so the tween's callback can be copied freely. The callback may
        // be empty, so it is tested before the call.
        auto done = std::make_shared<std::function<void()>>(std::move(doOnComplete));
        UiTweens::Fade(*image, DimAmount, DimDuration)
            .OnComplete(
                [done]
                {
                    if (*done)
                        (*done)();
                });
    }
    else if (doOnComplete)
        doOnComplete();
}

// Fades to 0 first and deactivates the panel only when the fade completes; switching it off at
// once would cut the fade short. A panel without an image has nothing to fade and is switched off
// directly.
void GUIManager::KillDimBg()
{
    GameObject* panel = _dimBgPanel.Get();
    if (!panel || !panel->ActiveSelf())
        return;
    // The panel can be destroyed while the fade is running, so the completion callback goes
    // through a Ref.
    Ref<GameObject> target = panel;
    if (UiImage* image = panel->GetComponent<UiImage>())
        UiTweens::Fade(*image, 0, DimDuration)
            .OnComplete(
                [target]
                {
                    if (GameObject* go = target.Get())
                        go->SetActive(false);
                });
    else
        panel->SetActive(false);
}

void GUIManager::SettingsButtonOnClick()
{
    if (AudioManager* audio = RootManager::audioManager.Get())
        audio->PlaySfx("Button");
    // Uses find because operator[] would insert an empty entry for a missing key. The template
    // itself is tested too, and without one the click only plays its sound.
    auto module = UIModules.find("SettingsUI");
    if (module != UIModules.end() && module->second)
        InstantiateUnderRoot(module->second, "SettingsUI");
}

void GUIManager::GuiActiveState(bool activeState, GameObject* guiName)
{
    if (guiName)
        guiName->SetActive(activeState);
}

// A null player clears the reference but leaves the HUD bound as it was.
void GUIManager::SetPlayer(Transform* player)
{
    _playerTransform = player;
    if (player)
        hud->BindPlayer(*player);
}

void GUIManager::AttachNameField(TextInput& field)
{
    enterPlayerName = &field.GetGameObject();
    // The saved name is filled in without notification and before the listener is added, so
    // opening the field does not count as typing.
    field.SetTextWithoutNotify(PlayerPreferences::Instance().GetPlayerName());
    field.onValueChanged.AddListener(
        [](const std::string& text)
        {
            // The player's tag shows the name as it is typed, and saves it.
            GameplayManager* session = RootManager::gameplayManager.Get();
            // Any link from session to actor to name tag may be missing. The name then goes
            // straight to the preferences, so typing is saved even with no character present.
            CharActor* actor = session ? session->CurrentPlayer().actor.Get() : nullptr;
            if (NameController* tag = actor ? actor->nameController.Get() : nullptr)
                tag->SetName(text, true);
            else
                PlayerPreferences::Instance().UpdatePlayerName(text);
        });
}

// Sets the text silently, so the listener added in AttachNameField does not run and save the name
// again.
void GUIManager::SetPlayerName(const std::string& name)
{
    if (GameObject* field = enterPlayerName.Get())
        if (TextInput* input = field->GetComponentInChildren<TextInput>(true))
            input->SetTextWithoutNotify(name);
}

namespace
{
// The shop screen that is open, if any: refreshes go to it and do nothing without it.
ShopUIController* OpenShopScreen()
{
    // Null means either that there is no shop manager or that its screen is closed; the refreshes
    // below treat both alike.
    ShopManager* shop = RootManager::shopManager.Get();
    return shop ? shop->activeUiController.Get() : nullptr;
}
} // namespace

// Refreshes by opening the tab that is already active, so the player stays where they were.
void GUIManager::UpdateShop()
{
    if (ShopUIController* screen = OpenShopScreen())
        screen->OpenShop(screen->activeTab, true);
}

void GUIManager::UpdateSingleShopCell(const ShopItem& item)
{
    if (ShopUIController* screen = OpenShopScreen())
        screen->UpdateCell(item);
}

void GUIManager::TriggerShopCellNegativity(const ShopItem& item)
{
    if (ShopUIController* screen = OpenShopScreen())
        screen->TriggerCellNegativity(item);
}

GameObject* GUIManager::MainCamera() const
{
    return _mainCamera.Get();
}

Transform* GUIManager::PlayerTransform() const
{
    return _playerTransform.Get();
}

GameObject* GUIManager::EnterPlayerNameField() const
{
    return enterPlayerName.Get();
}

// Null until MainMenuModules has created the button, which takes the setting and its template.
Button* GUIManager::ResetButton() const
{
    return resetButton.Get();
}

Slider* GUIManager::LevelProgressBar() const
{
    return hud->LevelProgressBar();
}

void GUIManager::SetLevelProgressBar(Slider* slider)
{
    hud->SetLevelProgressBar(slider);
}

// Sets the state at once instead of waiting for ScreenShown, so presses stop starting runs before
// the screen is drawn. Every type other than Fail counts as success.
void GUIManager::EndLevelUI(const EndScreenRequest& request)
{
    guiActiveState = request.screenType == EndScreen::Fail ? UIState::FailLevel : UIState::SuccessLevel;
    results->EndLevelUI(request);
}

// The reference points into the results helper and lives no longer than this manager; copy the
// value to keep it.
const std::optional<EndScreenRequest>& GUIManager::LastEndScreen() const
{
    return results->LastEndScreen();
}

// ---- The screens' operations, each handed to the screen that draws it ----------------------------------

void GUIManager::HandleWinInterface()
{
    results->HandleWinInterface();
}

void GUIManager::HandleLoseInterface()
{
    results->HandleLoseInterface();
}

void GUIManager::RewardedAdCompleted(RewardedContext context, bool isWin)
{
    results->RewardedAdCompleted(context, isWin);
}

void GUIManager::InterstitialAdCompleted(bool isWin)
{
    results->InterstitialAdCompleted(isWin);
}

void GUIManager::KillEndLevelUI()
{
    results->KillEndLevelUI();
}

// Stops a wait that is still pending first, so that no more than one is left running. The screen
// closes immediately if there is no end screen, no session to wait for, or a world already in
// place.
void GUIManager::KeepEndLevelUIUntilTheLevelIsBuilt()
{
    StopRoutine(pendingEndLevelUIKill);
    pendingEndLevelUIKill = {};
    GameplayManager* session = RootManager::gameplayManager.Get();
    if (!results->EndLevelScreen() || !session || session->World())
    {
        KillEndLevelUI();
        return;
    }
    pendingEndLevelUIKill = StartRoutine(KillEndLevelUIOnceTheLevelIsBuilt());
}

Routine GUIManager::KillEndLevelUIOnceTheLevelIsBuilt()
{
    // The old level is torn down as the result screen closes and the next one is built a frame later:
    // the screen stays over the course until then, so the menu never opens on an empty sky. A level that
    // takes longer than this is not waited for.
    constexpr int MOST_FRAMES = 30;
    // Thirty frames are about half a second at the 60 frames a second set in Awake. A session that
    // disappears also ends the wait.
    for (int frame = 0; frame < MOST_FRAMES; ++frame)
    {
        GameplayManager* session = RootManager::gameplayManager.Get();
        if (!session || session->World())
            break;
        co_await NextFrame{};
    }
    // Cleared before closing the screen, so a later call does not try to stop a routine that has
    // already finished its wait. The screen is closed whichever way the loop ended.
    pendingEndLevelUIKill = {};
    KillEndLevelUI();
}

void GUIManager::InitLevelsSection()
{
    mainMenu->InitLevelsSection();
}

void GUIManager::KillLevelsSection()
{
    mainMenu->KillLevelsSection();
}

void GUIManager::InitControlsSection()
{
    mainMenu->InitControlsSection();
}

void GUIManager::KillControlsSection()
{
    mainMenu->KillControlsSection();
}

void GUIManager::KillObjAnimLoop(const std::string& animName)
{
    mainMenu->KillObjAnimLoop(animName);
}

void GUIManager::InitUpgradesUI()
{
    mainMenu->InitUpgradesUI();
}

// SetUIState calls this and CloseUpgrades whatever the settings say, while InitUpgradesUI runs
// only with UsingUpgrades. The menu therefore has to accept both calls without an upgrades panel.
void GUIManager::OpenUpgrades()
{
    mainMenu->OpenUpgrades();
}

void GUIManager::CloseUpgrades()
{
    mainMenu->CloseUpgrades();
}

void GUIManager::InitTapTap()
{
    mainMenu->InitTapTap();
}

void GUIManager::KillTapTap()
{
    mainMenu->KillTapTap();
}

int GUIManager::LevelSlot(int level)
{
    return MainMenuScreen::LevelSlot(level);
}

int GUIManager::LevelBase(int level)
{
    return MainMenuScreen::LevelBase(level);
}

void GUIManager::PopUp(const std::string& setUpperTitle, const std::string& setHeader,
                       const std::string& setInfoText, int setPriceText,
                       std::function<void()> setPositiveButton, std::function<void()> setNegativeButton,
                       const std::string& setPositiveButtonText, const std::string& setNegativeButtonText,
                       const std::string& desiredPositiveButtonSound)
{
    popUps->PopUp(setUpperTitle, setHeader, setInfoText, setPriceText, std::move(setPositiveButton),
                  std::move(setNegativeButton), setPositiveButtonText, setNegativeButtonText,
                  desiredPositiveButtonSound);
}

void GUIManager::PopUpClose()
{
    popUps->PopUpClose();
}

void GUIManager::UITransition(std::function<void()> callThisAfter, std::optional<std::string> worldName,
                              std::optional<std::string> levelNo)
{
    popUps->UITransition(std::move(callThisAfter), std::move(worldName), std::move(levelNo));
}

void GUIManager::InitLevelProgressSection()
{
    hud->InitLevelProgressSection();
}

// Update calls this every frame in every state, so the HUD must cope with there being no progress
// section.
void GUIManager::UpdateLevelProgress(float deltaTime)
{
    hud->UpdateLevelProgress(deltaTime);
}

void GUIManager::KillLevelProgressSection()
{
    hud->KillLevelProgressSection();
}

void GUIManager::UpdateRacingPos(int playerPos)
{
    hud->UpdateRacingPos(playerPos);
}

void GUIManager::SetEnergyBar(float val)
{
    hud->SetEnergyBar(val);
}

void GUIManager::EnergyEmoji(int step)
{
    hud->EnergyEmoji(step);
}

// SetUIState calls this for the main menu and again for the game without a kill in between, so the
// HUD's version has to tolerate an existing section.
void GUIManager::InitCollectibleSection()
{
    hud->InitCollectibleSection();
}

void GUIManager::KillCollectibleSection()
{
    hud->KillCollectibleSection();
}

// Shows the amount it is given and does not add to it; Start passes the saved coin total.
void GUIManager::UpdateCoinText(int amount)
{
    hud->UpdateCoinText(amount);
}

void GUIManager::AddCollectibleToUI(int amountToAdd, float iconSpreadFactor, float animSpeedMultiplier,
                                    bool textActive, bool centerPlayer, std::optional<Vector3> fromPosition,
                                    int floatingIconAmount, bool skipFirstStep)
{
    hud->AddCollectibleToUI(amountToAdd, iconSpreadFactor, animSpeedMultiplier, textActive, centerPlayer,
                            fromPosition, floatingIconAmount, skipFirstStep);
}

void GUIManager::AddFloatingText(float amountToAdd, float textAnimDuration, Vector3 textStartPos)
{
    hud->AddFloatingText(amountToAdd, textAnimDuration, textStartPos);
}

void GUIManager::FloatingTextComplete()
{
    hud->FloatingTextComplete();
}

void GUIManager::PopText(std::optional<std::string> popText, bool repeatAnim, const std::string& textColor)
{
    hud->PopText(std::move(popText), repeatAnim, textColor);
}

void GUIManager::KillPopText()
{
    hud->KillPopText();
}

void GUIManager::Pulse(Color color, bool camShake, float intensity, float duration)
{
    hud->Pulse(color, camShake, intensity, duration);
}

// Goes to a static function of HudScreen, so no HUD has to be bound; an empty result means that
// the value has no step.
std::optional<int> GUIManager::EnergyStepFor(float val)
{
    return HudScreen::EnergyStepFor(val);
}

std::string GUIManager::RacePositionText(int playerPos)
{
    return HudScreen::RacePositionText(playerPos);
}

} // namespace swirl
