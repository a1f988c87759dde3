/*
 * Builds the game's canvas in a sandbox scene and checks what the interface shows as states
 * change, frames pass and buttons are clicked. A test calls Build once per fresh scene, then Run
 * to step the tweens, and reads the result from objects found by their path under the canvas or
 * from the manager's own references. Many checks depend on elapsed frames, so the order and length
 * of the Run calls are part of what is tested. The settings panel tests reuse the same setup, with
 * the panel opened on top of the main menu.
 */
#include "ui/GUIManager.h"

#include "content/art/UiSprites.h"
#include "content/templates/GameCanvasBuilder.h"
#include "core/GameTexts.h"
#include "core/PlayerPreferences.h"
#include "core/TextKeys.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInput.h"
#include "platform/window/Screen.h"
#include "support/LiveObject.h"
#include "ui/CanvasFixture.h"
#include "ui/HudScreen.h"
#include "ui/MainMenuScreen.h"
#include "ui/SettingsController.h"
#include "ui/UISafeArea.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace swirl;

namespace
{

// The game's canvas on a phone-shaped screen, on a fresh profile at a chosen level.
class GUIManagerTest : public CanvasFixture
{
protected:
    // The level is raised through the saved preferences before the canvas is built, so the canvas
    // starts from it. On a fresh profile that takes level - 1 calls: Build(7) calls IncreaseLevel
    // six times, and Build(1) none.
    GUIManager& Build(int level = 1)
    {
        for (int i = 1; i < level; ++i)
            PlayerPreferences::Instance().IncreaseLevel();
        ui = &BuildGameCanvas(scene);
        CanvasSystem::Of(scene).SetInput(&input);
        return *ui;
    }
    // Paths are relative to the safe area. The settings panel hangs directly under the canvas, so
    // tests look it up through the scene instead.
    GameObject* Find(const std::string& path) { return scene.Find("Canvas/SafeArea/" + path); }
    // The label may sit on a child, and the true argument lets the search reach inactive ones too,
    // so the text of a hidden section can still be read.
    Label* LabelAt(const std::string& path)
    {
        GameObject* go = Find(path);
        return go ? go->GetComponentInChildren<Label>(true) : nullptr;
    }
    // A missing object gives -1, which no expected alpha matches, so a wrong path fails the
    // comparison instead of passing as transparent.
    float AlphaOf(const std::string& path)
    {
        GameObject* go = Find(path);
        return go ? go->GetComponent<UiImage>()->GetAlpha() : -1;
    }
    // Gives the index of the one active face, -1 when none is active, and 99 when two or more are.
    // A test expecting a single index therefore also proves that the other faces are hidden.
    int ShownEmoji()
    {
        Transform* carrier = ui->Hud().emojisCarrier.Get();
        int shown = -1;
        for (int i = 0; i < carrier->ChildCount(); ++i)
            if (carrier->GetChild(i)->GetGameObject().ActiveSelf())
                shown = shown == -1 ? i : 99;
        return shown;
    }

    GUIManager* ui = nullptr;
};

TEST_F(GUIManagerTest, TheMainMenuCountsAsShownOnlyWhenTheLevelsPathHasFadedIn)
{
    // One frame after the build the intro is still running, so the state is Preload. About 0.42 s
    // in, it has ended and the menu is the active state, with no request from the test.
    GUIManager& gui = Build();
    Run(1.0f / 60);
    EXPECT_TRUE(gui.IsTransition());
    EXPECT_EQ(gui.ActiveState(), UIState::Preload);
    // A start during the intro is dropped.
    gui.SetUIState(UIState::InGame);
    Run(0.4f);
    EXPECT_FALSE(gui.IsTransition());
    EXPECT_EQ(gui.ActiveState(), UIState::MainMenu);
    EXPECT_TRUE(Find("LevelsSection")->ActiveSelf());
    EXPECT_TRUE(Find("ControllerSection")->ActiveSelf());
    EXPECT_TRUE(Find("EnergyBar")->ActiveSelf());
    EXPECT_EQ(ShownEmoji(), 0);

    // Now the same request is accepted, but the state changes only after the transition. By 0.7 s
    // the menu sections are inactive and the progress box shows level 1.
    gui.SetUIState(UIState::InGame);
    EXPECT_TRUE(gui.IsTransition()) << "the level number fades in first";
    Run(0.7f);
    EXPECT_EQ(gui.ActiveState(), UIState::InGame);
    EXPECT_FALSE(Find("LevelsSection")->ActiveSelf());
    EXPECT_FALSE(Find("ControllerSection")->ActiveSelf());
    EXPECT_EQ(LabelAt("CurrentLevelProgress/CurrentLevelBox")->GetText(), "1");
    // Preload and LevelMenu can't be requested from outside: asking for either throws instead of
    // being ignored like the early start above.
    EXPECT_THROW(gui.SetUIState(UIState::Preload), std::out_of_range);
    EXPECT_THROW(gui.SetUIState(UIState::LevelMenu), std::out_of_range);
}

TEST_F(GUIManagerTest, ALayoutWithoutProgressShowsTheGameAtOnce)
{
    // With GameType::None there is no level number to fade in, so the state is InGame as soon as
    // the call returns, with no frame stepped in between. The type is set before the intro runs
    // and well before the request.
    GUIManager& gui = Build();
    gui.Hud().GameType = GameType::None;
    Run(0.5f);
    gui.SetUIState(UIState::InGame);
    EXPECT_EQ(gui.ActiveState(), UIState::InGame);
    EXPECT_FALSE(gui.IsTransition());
}

TEST_F(GUIManagerTest, ResultScreensFixTheirOwnArguments)
{
    GUIManager& gui = Build();
    Run(0.5f);
    // Both calls pass the same arguments, so the differences come from the state alone. A failure
    // reports 50 percent beaten although 90 was passed, while a success keeps the 90 and turns the
    // retry override off although true was passed.
    gui.SetUIState(UIState::FailLevel, false, 3, 2, "a", "b", true, true, 0, 0.2f, std::nullopt, 90, true);
    ASSERT_TRUE(gui.LastEndScreen());
    EXPECT_EQ(gui.ActiveState(), UIState::FailLevel);
    EXPECT_EQ(gui.LastEndScreen()->youBeatPercent, 50);
    EXPECT_TRUE(gui.LastEndScreen()->overrideRetry);
    gui.SetUIState(UIState::SuccessLevel, false, 3, 2, "a", "b", true, true, 0, 0.2f, std::nullopt, 90, true);
    EXPECT_EQ(gui.ActiveState(), UIState::SuccessLevel);
    EXPECT_EQ(gui.LastEndScreen()->youBeatPercent, 90);
    EXPECT_FALSE(gui.LastEndScreen()->overrideRetry);
}

TEST_F(GUIManagerTest, UnlockFillShowsTheNextFifthAndAFullBarItsLast)
{
    struct Case
    {
        int progress;
        float start, end;
    };
    // The fill normally runs from progress / 100 to a fifth more: 30 gives 0.3 to 0.5. The end
    // stops at 1, so 90 gives 0.9 to 1.0 and not 1.1. At 100 nothing is left to add, so the start
    // moves back to 0.8 and the last fifth is shown filling.
    for (Case c : {Case{100, 0.8f, 1.0f}, Case{30, 0.3f, 0.5f}, Case{90, 0.9f, 1.0f}, Case{0, 0, 0.2f}})
    {
        UnlockFill fill = GUIManager::UnlockFillFor(c.progress);
        EXPECT_NEAR(fill.start, c.start, 1e-6f) << c.progress;
        EXPECT_NEAR(fill.end, c.end, 1e-6f) << c.progress;
    }
}

TEST_F(GUIManagerTest, DimmingAnAlreadyDimmedScreenDoesNotCallItsCompletion)
{
    GUIManager& gui = Build();
    // The two callbacks add different amounts, so the sum tells which of them ran: 1 is the first
    // alone, 10 the second alone, 11 both. A caller must not rely on the completion when the
    // screen may already be dimmed.
    int calls = 0;
    gui.DoDimBg([&] { ++calls; });
    gui.DoDimBg([&] { calls += 10; });
    Run(0.4f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(AlphaOf("DIMBg"), GUIManager::DimAmount, 1e-4f);
    // Removing the dim ends with the object inactive, not just transparent.
    gui.KillDimBg();
    Run(0.4f);
    EXPECT_FALSE(Find("DIMBg")->ActiveSelf());
}

// What the path of five boxes shows for one level. Levels come in blocks of five, and firstBox is
// the number on the leftmost box. The progress value is 20 for each box already passed: level 7 is
// in slot 2 and gives 20, level 10 is in slot 5 and gives 80.
struct LevelCase
{
    int level;
    int firstBox;
    int current; // box slot
    bool key2, key4;
    float progress;
    bool skullPulses;
};

TEST_F(GUIManagerTest, TheLevelsPathShowsTheBlockOfTheCurrentLevel)
{
    const LevelCase cases[] = {{1, 1, 1, true, true, 0, false},
                               {5, 1, 5, false, false, 80, true},
                               {7, 6, 2, true, true, 20, false},
                               {10, 6, 5, false, false, 80, true},
                               {11, 11, 1, true, true, 0, false}};
    for (const LevelCase& c : cases)
    {
        SCOPED_TRACE(c.level);
        // The last level of a block still belongs to it: level 10 has base 5 and slot 5, and only
        // level 11 moves on to base 10 and slot 1.
        EXPECT_EQ(GUIManager::LevelBase(c.level) + 1, c.firstBox);
        EXPECT_EQ(GUIManager::LevelSlot(c.level), c.current);
    }
    // One full build per case: a fresh scene and profile each time.
    for (const LevelCase& c : cases)
    {
        SCOPED_TRACE(c.level);
        // The framework has already run SetUp once, and it runs TearDown after the last case, so
        // calling them in this order keeps the pairs matched. Without the fresh profile, Build
        // would raise the level on top of the one left by the previous case.
        TearDown();
        SetUp();
        GUIManager& gui = Build(c.level);
        Run(0.5f);
        for (int i = 1; i <= 5; ++i)
        {
            EXPECT_EQ(LabelAt("LevelsSection/LevelBox" + std::to_string(i))->GetText(),
                      std::to_string(c.firstBox + i - 1));
            auto* image = Find("LevelsSection/LevelBox" + std::to_string(i))->GetComponent<UiImage>();
            const auto& expected = i < c.current   ? gui.MainMenu().LevelCompletedSprite()
                                   : i > c.current ? gui.MainMenu().LevelNextSprite()
                                                   : gui.MainMenu().LevelCurrentSprite();
            EXPECT_EQ(image->GetSprite(), expected) << "box " << i;
        }
        EXPECT_NEAR(AlphaOf("LevelsSection/Level2KeyIcon"), c.key2 ? 1 : 0, 1e-4f);
        EXPECT_NEAR(AlphaOf("LevelsSection/Level4KeyIcon"), c.key4 ? 1 : 0, 1e-4f);
        EXPECT_FLOAT_EQ(Find("LevelsSection/LevelProgress")->GetComponent<Slider>()->GetValue(), c.progress);
        // The skull pulses only when the current level is the fifth in its block. Half a second
        // in, a running pulse has taken its scale visibly below 1, while a resting skull stays at
        // 1.
        float skullScale = Find("LevelsSection/Level5SkullIcon")->GetTransform().GetLocalScale().x;
        EXPECT_EQ(skullScale < 0.999f, c.skullPulses);
        // Building again changes nothing.
        gui.InitLevelsSection();
        EXPECT_FALSE(gui.IsTransition());
        EXPECT_EQ(gui.ActiveState(), UIState::MainMenu);
    }
}

TEST_F(GUIManagerTest, LeavingTheMenuHidesTheTutorialWhenTheSkullHasFaded)
{
    GUIManager& gui = Build();
    Run(0.5f);
    // The finger rests at (140, -90). Being more than one unit away from there shows that its
    // movement is running before the menu is left.
    Vector3 start = Find("ControllerSection/Finger")->GetTransform().GetLocalPosition();
    EXPECT_GT((start - Vector3{140, -90, 0}).Magnitude(), 1) << "the finger travels its path";
    gui.SetUIState(UIState::InGame);
    gui.KillLevelsSection(); // a second removal does nothing more
    Run(0.1f);
    EXPECT_TRUE(Find("ControllerSection")->ActiveSelf());
    Run(0.05f);
    EXPECT_FALSE(Find("ControllerSection")->ActiveSelf()) << "hidden at 0.125 s, before its own 0.25 s fade";
    // Being hidden doesn't leave the finger stranded: it ends at its rest position, so the
    // tutorial can start from there when it is shown again.
    Run(0.3f);
    Vector3 back = Find("ControllerSection/Finger")->GetTransform().GetLocalPosition();
    EXPECT_NEAR(back.x, 140, 0.5f);
    EXPECT_NEAR(back.y, -90, 0.5f);
}

TEST_F(GUIManagerTest, EnergyStepsFollowTheBarInSinglePrecision)
{
    struct Case
    {
        float value;
        int step; // -1: unchanged
    };
    // A higher step is an emptier bar: step 0 lies above 0.8, step 1 between 0.6 and 0.8, step 4
    // below 0.2 and step 5 at zero or less. The values 0.2, 0.6 and 0.8 belong to no step and give
    // an empty result. They are written as floats because a boundary matches only in the same
    // precision.
    for (Case c : {Case{0.6f, -1}, Case{0.2f, -1}, Case{0.8f, -1}, Case{0.61f, 1}, Case{0.59f, 2}, Case{0, 5},
                   Case{-3, 5}, Case{1.3f, 0}, Case{0.3f, 3}, Case{0.1f, 4}})
    {
        std::optional<int> step = GUIManager::EnergyStepFor(c.value);
        if (c.step < 0)
            EXPECT_FALSE(step) << c.value;
        else
            EXPECT_EQ(step.value_or(-1), c.step) << c.value;
    }
    GUIManager& gui = Build();
    Run(0.5f);
    gui.SetEnergyBar(0.3f);
    EXPECT_EQ(ShownEmoji(), 3);
    gui.SetEnergyBar(0.6f);
    gui.SetEnergyBar(0.2f);
    EXPECT_EQ(ShownEmoji(), 3) << "a boundary value leaves the face as it was";
    // The bar follows each value even where the face doesn't: it ends at 0.2, the latest of the
    // three calls, while the face still shows step 3.
    Run(0.3f);
    EXPECT_NEAR(LiveObject(gui.Hud().energyProgressBar).GetFillAmount(), 0.2f, 1e-4f);
    EXPECT_EQ(LiveObject(gui.Hud().energyText).GetText(), GameTexts::For(scene).Get(TextKeys::ENERGY));
    gui.SetEnergyBar(-1);
    EXPECT_EQ(ShownEmoji(), 5);
    // A value below zero picks the last face, and the bar stops at empty.
    Run(0.3f);
    EXPECT_NEAR(LiveObject(gui.Hud().energyProgressBar).GetFillAmount(), 0, 1e-4f);
    // The same step again doesn't hide and re-show the face.
    GameObject& face = LiveObject(gui.Hud().emojisCarrier).GetChild(5)->GetGameObject();
    int toggles = 0;
    gui.EnergyEmoji(5);
    toggles += face.ActiveSelf() ? 0 : 1;
    EXPECT_EQ(toggles, 0);
}

TEST_F(GUIManagerTest, RacePositionsTakeTheirSuffix)
{
    EXPECT_EQ(GUIManager::RacePositionText(1), "<size=55>1</size><size=9> </size>st");
    EXPECT_EQ(GUIManager::RacePositionText(2), "<size=55>2</size><size=9> </size>nd");
    EXPECT_EQ(GUIManager::RacePositionText(11), "<size=55>11</size><size=9> </size>th");
    EXPECT_EQ(GUIManager::RacePositionText(23), "<size=55>23</size><size=9> </size>th");
}

TEST_F(GUIManagerTest, TheCoinCounterCountsUpAndLandsARunningCountFirst)
{
    // An empty label counts as zero, so the first call writes "0" at once and then waits before
    // counting. The checks at 0.6 s and 1.0 s fall on either side of the 0.625 s delay, the later
    // one while the number is still moving.
    GUIManager& gui = Build();
    Label* coins = LabelAt("CollectibleSection/CollectibleText");
    Run(0.5f);
    coins->SetText("");
    gui.AddCollectibleToUI(5);
    EXPECT_EQ(coins->GetText(), "0");
    Run(0.6f);
    EXPECT_EQ(coins->GetText(), "0") << "the count waits 0.625 s";
    Run(0.4f);
    std::string mid = coins->GetText();
    EXPECT_TRUE(mid != "0" && mid != "5") << mid;
    // The second call arrives in the middle of the count. Finishing the first count at once makes
    // 5 the new starting point, so the total reaches 10 and no coins are lost from a half-counted
    // number.
    gui.AddCollectibleToUI(5);
    EXPECT_EQ(coins->GetText(), "5") << "the first count lands before the second starts";
    Run(1.3f);
    EXPECT_EQ(coins->GetText(), "10");

    gui.UpdateCoinText(42);
    EXPECT_EQ(coins->GetText(), "42");
    gui.KillCollectibleSection();
    Run(0.6f);
    gui.UpdateCoinText(7);
    EXPECT_EQ(coins->GetText(), "42") << "a hidden counter ignores the call";
}

TEST_F(GUIManagerTest, PopTextWithABadColourIsTransparentBlack)
{
    // An unreadable colour raises no error. The text is still set, but all four components are 0,
    // so it can't be seen.
    GUIManager& gui = Build();
    gui.PopText(std::string("Nice"), false, "not a colour");
    Color c = LiveObject(gui.Hud().popupText).GetColor();
    EXPECT_EQ(LiveObject(gui.Hud().popupText).GetText(), "Nice");
    EXPECT_FLOAT_EQ(c.r + c.g + c.b + c.a, 0);
    // The text is optional, and a pop without one still applies its colour and counts as running
    // until its animation ends, within 1.1 s.
    gui.PopText(std::nullopt, false, "#FF0000");
    EXPECT_FLOAT_EQ(LiveObject(gui.Hud().popupText).GetColor().r, 1);
    EXPECT_TRUE(gui.Hud().PopTextOnGoing());
    Run(1.1f);
    EXPECT_FALSE(gui.Hud().PopTextOnGoing());
}

TEST_F(GUIManagerTest, APulseFlashesInRealTime)
{
    GUIManager& gui = Build();
    // With the time scale at 0, scaled time stands still, so a flash that followed it would never
    // change. The alpha still rises and falls over the stepped frames, which lets a pulse play
    // while the game is paused.
    scene.Time().SetTimeScale(0);
    gui.Pulse({1, 0, 0, 1}, false, 0.5f, 0.5f);
    Run(0.25f);
    EXPECT_GT(LiveObject(gui.Hud().pulseFx).GetAlpha(), 0.4f);
    Run(0.3f);
    EXPECT_NEAR(LiveObject(gui.Hud().pulseFx).GetAlpha(), 0, 1e-3f);
}

TEST_F(GUIManagerTest, ThePlayPressStartsOnlyOutsideButtons)
{
    GUIManager& gui = Build();
    Run(0.5f);
    // The settings button takes its press: the panel opens.
    GameObject* gear = Find("SettingsButton");
    Rect r = RectTransform::Of(*gear)->GetScreenRect();
    Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    // The press and the release fall in separate frames at the button's centre, followed by an
    // untouched pointer. The canvas reports the press as consumed, and the state stays MainMenu,
    // so opening the settings doesn't also start the level.
    input.pointer = {true, true, false, at};
    scene.Step(1.0f / 60);
    EXPECT_TRUE(CanvasSystem::Of(scene).PointerConsumed());
    input.pointer = {false, false, true, at};
    scene.Step(1.0f / 60);
    input.pointer = {};
    scene.Step(1.0f / 60);
    EXPECT_NE(scene.Find("Canvas/SettingsUI"), nullptr);
    EXPECT_EQ(gui.ActiveState(), UIState::MainMenu);
}

class SettingsPanelTest : public GUIManagerTest
{
protected:
    // Opens the panel from the finished main menu and gives it one frame. Preferences that the
    // panel should show from the start must be saved before this call.
    SettingsController& Open()
    {
        GUIManager& gui = Build();
        Run(0.5f);
        gui.SettingsButtonOnClick();
        Run(1.0f / 60);
        GameObject* panel = scene.Find("Canvas/SettingsUI");
        EXPECT_NE(panel, nullptr);
        return *panel->GetComponent<SettingsController>();
    }
};

TEST_F(SettingsPanelTest, MutedMusicShowsOffAndAClickSwitchesItOn)
{
    // The saved value means muted, not playing: true leads to the "off" caption, and one click
    // makes IsMusicMuted false.
    PlayerPreferences::Instance().SaveMusicState(true);
    SettingsController& panel = Open();
    EXPECT_EQ(LiveObject(panel.musicButtonText).GetText(), GameTexts::For(scene).Get(TextKeys::SWITCH_OFF));
    EXPECT_EQ(LiveObject(panel.musicIcon).GetColor(), panel.offColor);
    EXPECT_EQ(LiveObject(panel.musicButton).GetGameObject().GetComponent<UiImage>()->GetSprite(),
              panel.offButtonSprite);
    LiveObject(panel.musicButton).Click();
    EXPECT_FALSE(PlayerPreferences::Instance().IsMusicMuted());
    EXPECT_EQ(LiveObject(panel.musicButtonText).GetText(), GameTexts::For(scene).Get(TextKeys::SWITCH_ON));
    EXPECT_EQ(LiveObject(panel.musicIcon).GetColor(), panel.onColor);
}

// The panel's first row is the player's name; a game that shows no names (here: no session and so no
// settings) keeps the row hidden and hands no field out.
TEST_F(SettingsPanelTest, WithoutPlayerNamesTheNameRowStaysHidden)
{
    SettingsController& panel = Open();
    // The field exists even while its row is hidden, so the null result below comes from the names
    // being off and not from a missing control.
    ASSERT_TRUE(panel.nameField);
    EXPECT_FALSE(LiveObject(panel.nameRow).ActiveSelf());
    EXPECT_EQ(ui->EnterPlayerNameField(), nullptr);
}

TEST_F(SettingsPanelTest, TwoClicksOnAnySwitchReturnWhereTheyWere)
{
    SettingsController& panel = Open();
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    struct Switch
    {
        Button* button;
        Label* caption;
        // Reads the preference anew at each call, so the same entry can be checked before and
        // after each click.
        std::function<bool()> muted;
    };
    for (Switch s :
         {Switch{panel.musicButton.Get(), panel.musicButtonText.Get(), [&] { return prefs.IsMusicMuted(); }},
          Switch{panel.sfxButton.Get(), panel.sfxButtonText.Get(), [&] { return prefs.IsSoundMuted(); }},
          Switch{panel.hapticButton.Get(), panel.hapticButtonText.Get(),
                 [&] { return prefs.IsHapticMuted(); }}})
    {
        bool before = s.muted();
        std::string caption = s.caption->GetText();
        s.button->Click();
        EXPECT_NE(s.muted(), before);
        EXPECT_NE(s.caption->GetText(), caption);
        s.button->Click();
        EXPECT_EQ(s.muted(), before);
        EXPECT_EQ(s.caption->GetText(), caption);
    }
    // The panel is gone after the next frame, so the references taken from it must not be used
    // past this point.
    LiveObject(panel.doneButton).Click();
    Run(1.0f / 60);
    EXPECT_EQ(scene.Find("Canvas/SettingsUI"), nullptr);
}

// The language button shows the other language on every screen at once (the switches' states and the
// main menu behind the panel included), saves the choice, and a second tap brings the first one back.
TEST_F(SettingsPanelTest, LanguageButtonRelabelsTheScreensAndIsSaved)
{
    PlayerPreferences::Instance().SaveMusicState(true);
    SettingsController& panel = Open();
    GameTexts& texts = GameTexts::For(scene);
    ASSERT_EQ(texts.Current(), Language::English);
    const TextTable& table = texts.Table();
    // This label belongs to the main menu, not the panel, and shows that the change reaches
    // screens behind the open one.
    Label* menuHint = scene.Find("Canvas/SafeArea/ControllerSection/Text")->GetComponent<Label>();
    ASSERT_NE(menuHint, nullptr);
    struct Shown
    {
        Label* label;
        std::string_view key;
    };
    // Music was muted above and the sound effects were not, so the list covers both switch
    // captions. A language change must keep each switch's state and translate only its text.
    const Shown shown[] = {{panel.titleText.Get(), TextKeys::SETTINGS_TITLE},
                           {panel.musicText.Get(), TextKeys::SETTINGS_MUSIC},
                           {panel.musicButtonText.Get(), TextKeys::SWITCH_OFF},
                           {panel.sfxButtonText.Get(), TextKeys::SWITCH_ON},
                           {panel.languageText.Get(), TextKeys::SETTINGS_LANGUAGE},
                           {panel.languageButtonText.Get(), TextKeys::LANGUAGE_NAME},
                           {panel.doneButtonText.Get(), TextKeys::DONE},
                           {menuHint, TextKeys::DRAG_TO_MOVE}};
    // The panel opens in English, so the first click leads to Chinese and the second back to
    // English. Every label and the saved code are checked after each click, with no frame in
    // between.
    for (Language language : {Language::Chinese, Language::English})
    {
        LiveObject(panel.languageButton).Click();
        EXPECT_EQ(texts.Current(), language);
        EXPECT_EQ(PlayerPreferences::Instance().GetLanguage(), LanguageChoice::Code(language));
        for (const Shown& s : shown)
        {
            ASSERT_NE(s.label, nullptr) << s.key;
            EXPECT_EQ(s.label->GetText(), table.Get(s.key, language)) << s.key;
        }
    }
    // If both languages held the same text, the loop could pass without any label changing.
    EXPECT_NE(table.Get(TextKeys::SETTINGS_MUSIC, Language::Chinese),
              table.Get(TextKeys::SETTINGS_MUSIC, Language::English));
}

} // namespace
