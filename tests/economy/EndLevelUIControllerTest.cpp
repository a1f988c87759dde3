#include "RewardFlowFixture.h"
#include "core/GameTexts.h"
#include "core/PlayerPreferences.h"
#include "core/TextKeys.h"
#include "platform/ui/Slider.h"
#include "support/GameSandbox.h"
#include "ui/ResultScreens.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

using namespace swirl;

namespace
{

class EndLevelUIControllerTest : public RewardFlowFixture
{
protected:
    /// Lets the dim fade and the entrance run.
    void Settle() { Seconds(1.5f); }
};

// Where the arrow is decides the zone; at a shared bound the later test wins (0.25 and 0.75 yellow, 0.45
// and 0.55 green) while every matching zone is dimmed, so red stays dimmed at 0.25.
TEST_F(EndLevelUIControllerTest, TheArrowsPositionPicksTheZoneAndDimsEveryZoneItTouches)
{
    BuildFlow();
    EndLevelUIController& screen = OpenSuccess(100, 1);
    Settle();
    screen.sliderTween.Kill(); // the test moves the arrow itself
    struct Case
    {
        float value;
        const char* zone;
        bool redDim, yellowDim, greenDim;
        const char* amount;
    };
    const Case cases[] = {
        {0, "red", true, false, false, "200"},       {0.2f, "red", true, false, false, "200"},
        {0.25f, "yellow", true, true, false, "300"}, {0.3f, "yellow", false, true, false, "300"},
        {0.45f, "green", false, true, true, "500"},  {0.5f, "green", false, false, true, "500"},
        {0.55f, "green", false, true, true, "500"},  {0.75f, "yellow", true, true, false, "300"},
        {0.9f, "red", true, false, false, "200"},    {1, "red", true, false, false, "200"},
    };
    auto dimmed = [](const Ref<UiImage>& image) { return image.Get()->GetAlpha() < 0.99f; };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        screen.ApplySliderValue(c.value);
        const UiImage* active = screen.rewardSliderActiveArea.Get();
        std::string zone = active == screen.sliderRed.Get()      ? "red"
                           : active == screen.sliderYellow.Get() ? "yellow"
                           : active == screen.sliderGreen.Get()  ? "green"
                                                                 : "none";
        EXPECT_EQ(zone, c.zone);
        EXPECT_EQ(dimmed(screen.sliderRed), c.redDim);
        EXPECT_EQ(dimmed(screen.sliderYellow), c.yellowDim);
        EXPECT_EQ(dimmed(screen.sliderGreen), c.greenDim);
        EXPECT_EQ(TextOf(screen.winRewardedButtonText), c.amount);
    }
    EXPECT_TRUE(EndLevelUIController::IsBetween(0.3f, 0.45f, 0.25f)) << "bounds in either order";
    EXPECT_FALSE(EndLevelUIController::IsBetween(0.46f, 0.25f, 0.45f));
}

// Collected 120 with a win bonus of 1.5: the arrow in green offers 900, the plain choice 180 (x1.5), and
// the zone labels carry the bonus too.
TEST_F(EndLevelUIControllerTest, TheLabelsCarryTheWinBonus)
{
    BuildFlow();
    EndLevelUIController& screen = OpenSuccess(120, 1.5f);
    Settle();
    screen.sliderTween.Kill();
    screen.ApplySliderValue(0.5f);
    EXPECT_EQ(TextOf(screen.winRewardedButtonText), "900");
    EXPECT_EQ(TextOf(screen.winInterstitialButtonText), "180");
    EXPECT_EQ(TextOf(screen.winInterstitialMultipText), "x1.5");
    EXPECT_EQ(TextOf(screen.greenMultiplierText), "x7.5");
    EXPECT_EQ(TextOf(screen.yellowMultiplierText2), "x4.5");
    EXPECT_EQ(TextOf(screen.redMultiplierText1), "x3");
    const GameTexts& texts = GameTexts::For(scene);
    EXPECT_EQ(TextOf(screen.titleText), texts.Get(TextKeys::SUCCESS_TITLE));
    EXPECT_EQ(TextOf(screen.youBeatText), texts.Format(TextKeys::YOU_BEAT, {"50"}));
    EXPECT_EQ(TextOf(screen.youBeatText), "YOU BEAT <size=50>50%</size> OF PLAYERS!");
    EXPECT_EQ(EndLevelUIController::WholeNumberText(texts, 1234567.5), "1,234,568");
}

// Nothing shows before the 0.5 s dim has faded in; then the success content builds.
TEST_F(EndLevelUIControllerTest, TheContentWaitsForTheDim)
{
    BuildFlow();
    EndLevelUIController& screen = OpenSuccess(50, 1);
    EXPECT_EQ(screen.activeScreen, EndScreen::Success);
    Seconds(0.4f);
    EXPECT_FALSE(Shown("Title"));
    Seconds(0.2f);
    EXPECT_TRUE(Shown("Title"));
    EXPECT_TRUE(Shown("MultiplierSlider"));
    EXPECT_TRUE(Shown("Footer/ContinueSlot/ContinueButton"));
    EXPECT_FALSE(Shown("Footer/RetryButton"));
    EXPECT_FALSE(Shown("Footer/InterstitialButton"));
}

// The plain collect keeps the win bonus only: its coin count is collected x (bonus - 1), at most 15
// floating icons; with a bonus of 1 it adds 0 and shows none. The multiplied collect counts
// collected x (zone x bonus - 1), at most 40 icons.
TEST_F(EndLevelUIControllerTest, CoinCountsOfBothChoices)
{
    BuildFlow();
    struct Case
    {
        int collected;
        float bonus;
        bool rewarded;
        int amount, icons;
    };
    const Case cases[] = {
        {120, 1, false, 0, 0},   {120, 1.5f, false, 60, 15},
        {10, 1.5f, false, 5, 5}, {120, 1.5f, true, 780, 40}, // green: 120 x (5 x 1.5 - 1)
        {3, 1, true, 12, 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.collected);
        GameSettings s = settings;
        s.winBonusCoinMultiplier = c.bonus;
        session->gameSettings = std::make_shared<GameSettings>(s);
        EndLevelUIController& screen = OpenSuccess(c.collected, c.bonus);
        Settle();
        int coins = PlayerPreferences::Instance().coins;
        if (c.rewarded)
        {
            screen.sliderTween.Kill();
            screen.ApplySliderValue(0.5f);
            screen.RewardedButtonOnClick();
            EXPECT_EQ(screen.extraMultiplierAmount, 5);
            EXPECT_EQ(ui->extraMultiplierAmount, 5);
        }
        else
        {
            screen.InterstitialButtonOnClick();
            EXPECT_FALSE(Shown("MultiplierSlider"));
        }
        ASSERT_TRUE(screen.lastCoinAnimation);
        EXPECT_EQ(screen.lastCoinAnimation->amount, c.amount);
        EXPECT_EQ(screen.lastCoinAnimation->floatingIcons, c.icons);
        Seconds(2.5f);
        EXPECT_EQ(ui->ActiveState(), UIState::MainMenu) << "the level was not settled";
        // The count shows what the level pays on top of the coins collected during play.
        EXPECT_EQ(PlayerPreferences::Instance().coins - coins, c.amount);
        Seconds(1);
    }
}

// A choice locks every choice for 3 s and stops the arrow; a second click in that time settles nothing
// more.
TEST_F(EndLevelUIControllerTest, AChoiceLocksTheOthersAndStopsTheArrow)
{
    BuildFlow();
    EndLevelUIController& screen = OpenSuccess(100, 1);
    Settle();
    screen.RewardedButtonOnClick();
    EXPECT_FALSE(screen.rewardedButton.Get()->IsInteractable());
    for (const Ref<Button>& other : screen.otherChoiceButtons)
        EXPECT_FALSE(other.Get()->IsInteractable());
    float value = screen.sliderValue;
    Vector3 arrow = screen.sliderArrow.Get()->GetTransform().GetLocalPosition();
    Seconds(0.5f);
    EXPECT_EQ(screen.sliderValue, value);
    EXPECT_EQ(screen.sliderArrow.Get()->GetTransform().GetLocalPosition(), arrow);
    Seconds(2);
    EXPECT_EQ(PlayerPreferences::Instance().GetLevel(), 2) << "one win, one level";
}

// An unattended failure screen takes the rewarded retry by itself once the bar has run out; with a
// revive already used, the main button is a plain retry and nothing happens by itself.
TEST_F(EndLevelUIControllerTest, TheFailureDecayTakesTheRetryUnlessTheRetryIsOverridden)
{
    BuildFlow();
    EndLevelUIController& screen = OpenFail();
    Seconds(0.5f + screen.buttonDecayDuration - 0.3f);
    EXPECT_EQ(ui->ActiveState(), UIState::FailLevel);
    EXPECT_TRUE(Shown("Footer/RewardedButton/LoseRewardedButtonParent/ReviveIcon"));
    EXPECT_LT(screen.loseRewardedButtonDecaySlider.Get()->GetValue(), 0.1f);
    Seconds(1);
    EXPECT_EQ(ui->ActiveState(), UIState::MainMenu);
    EXPECT_EQ(PlayerPreferences::Instance().GetLevel(), 1);

    EndLevelUIController& retry = OpenFail(true);
    Seconds(0.5f + retry.buttonDecayDuration + 1);
    EXPECT_EQ(ui->ActiveState(), UIState::FailLevel);
    EXPECT_FALSE(Shown("Footer/RewardedButton/LoseRewardedButtonParent/DecaySlider"));
    EXPECT_FALSE(Shown("Footer/RewardedButton/LoseRewardedButtonParent/ReviveIcon"));
    EXPECT_EQ(TextOf(retry.loseRewardedButtonText), GameTexts::For(scene).Get(TextKeys::TRY_AGAIN));
    EXPECT_EQ(TextOf(retry.titleText), GameTexts::For(scene).Get(TextKeys::FAIL_TITLE));
    retry.rewardedButton.Get()->Click();
    Seconds(0.5f);
    EXPECT_EQ(ui->ActiveState(), UIState::MainMenu);
    EXPECT_EQ(ads->currentInterstitialCounter, 1) << "the overridden button is the plain retry";
}

// A fill that does not complete counts up over 2.5 s to its end and leaves the multiplier to the arrow.
TEST_F(EndLevelUIControllerTest, APartFillCountsUpAndKeepsTheArrow)
{
    BuildFlow();
    EndLevelUIController& screen = OpenSuccess(100, 1, true, 0.4f, 0.6f, ShopItem{1, ItemType::Hat});
    Seconds(0.5f + 1.2f);
    std::string midway = TextOf(screen.fillPercentageText);
    EXPECT_NE(midway, "40<size=50> %</size>");
    EXPECT_NE(midway, "60<size=50> %</size>");
    Seconds(1.5f);
    EXPECT_EQ(TextOf(screen.fillPercentageText), "60<size=50> %</size>");
    EXPECT_FLOAT_EQ(screen.fillWhite.Get()->GetFillAmount(), 0.6f);
    EXPECT_TRUE(Shown("MultiplierSlider"));
    EXPECT_TRUE(Shown("Footer/RewardedButton/WinRewardedButtonParent"));
    EXPECT_FALSE(screen.fillItemUnlocked);
    EXPECT_FALSE(Shown("FillingReward/FillCompletedFx"));
    // The fixture's items have no icon: the picture is a present rather than a blank square.
    ASSERT_NE(screen.fallbackItemIcon, nullptr);
    EXPECT_EQ(screen.fillWhite.Get()->GetSprite(), screen.fallbackItemIcon);
    EXPECT_EQ(screen.fillBgDark.Get()->GetSprite(), screen.fallbackItemIcon);
}

// The fill from 0.8 to the full picture replaces the coin choices by the claim: after 2.5 s the item's
// name shows under the percentage and the claim button comes up; claiming keeps the progress at 0 (the
// claim's win does not count) and still moves on to the next level.
TEST_F(EndLevelUIControllerTest, TheFullFillOffersTheClaimAndTheClaimSettlesTheLevel)
{
    BuildFlow();
    for (int i = 0; i < 4; ++i)
        ads->IncreaseUnlockProgress();
    ASSERT_EQ(ads->currentUnlockProgress, 80);
    EnterGame();
    ui->HandleWinInterface();
    EndLevelUIController* opened = ui->Results().EndLevelScreen();
    ASSERT_NE(opened, nullptr);
    EndLevelUIController& screen = *opened;
    Seconds(0.6f);
    EXPECT_TRUE(screen.fillItemUnlocked);
    EXPECT_FALSE(Shown("MultiplierSlider"));
    EXPECT_FALSE(Shown("Footer/RewardedButton"));
    EXPECT_FALSE(Shown("Footer/ContinueSlot"));
    Seconds(2.5f);
    EXPECT_EQ(TextOf(screen.fillPercentageText), "100<size=50> %</size>\nHat 1");
    EXPECT_TRUE(Shown("Footer/RewardedButton/FillRewardedButtonParent"));
    EXPECT_TRUE(Shown("Footer/FillNoThanksSlot/NoThanksButton"));
    EXPECT_TRUE(Shown("FillingReward/FillCompletedFx"));
    EXPECT_FALSE(screen.fillWhite.Get()->HasMaterialOverride()) << "the won item shows in its colours";
    screen.rewardedButton.Get()->Click();
    EXPECT_EQ(ads->currentUnlockProgress, 0);
    Seconds(0.5f);
    EXPECT_EQ(ui->ActiveState(), UIState::MainMenu);
    EXPECT_EQ(PlayerPreferences::Instance().GetLevel(), 2);
    EXPECT_EQ(ads->currentUnlockProgress, 0) << "the claim's win added progress";
}

// Giving the full picture up moves the target on without reset, and that win's count wraps 80 to 0.
TEST_F(EndLevelUIControllerTest, GivingTheItemUpMovesTheTargetOnAndWrapsTheProgress)
{
    BuildFlow();
    for (int i = 0; i < 4; ++i)
        ads->IncreaseUnlockProgress();
    EnterGame();
    ui->HandleWinInterface();
    EndLevelUIController& screen = *ui->Results().EndLevelScreen();
    Seconds(3.5f);
    screen.InterstitialButtonOnClick();
    EXPECT_EQ(ads->currentUnlockItem, (ShopItem{2, ItemType::Hat})) << "the next winnable item, a reward";
    EXPECT_FALSE(screen.lastCoinAnimation) << "no coin choice was on the screen";
    Seconds(0.5f);
    EXPECT_EQ(ads->currentUnlockProgress, 0);
    EXPECT_EQ(PlayerPreferences::Instance().GetLevel(), 2);
}

// Left alone, the completed fill claims the item by itself when its bar runs out.
TEST_F(EndLevelUIControllerTest, AnUnattendedFullFillClaimsTheItem)
{
    BuildFlow();
    for (int i = 0; i < 4; ++i)
        ads->IncreaseUnlockProgress();
    EnterGame();
    ui->HandleWinInterface();
    EndLevelUIController& screen = *ui->Results().EndLevelScreen();
    Seconds(0.5f + EndLevelUIController::fillDuration + screen.buttonDecayDuration - 0.3f);
    EXPECT_EQ(ui->ActiveState(), UIState::SuccessLevel);
    Seconds(1);
    EXPECT_EQ(ui->ActiveState(), UIState::MainMenu);
    EXPECT_EQ(ads->currentUnlockProgress, 0);
    EXPECT_EQ(PlayerPreferences::Instance().GetLevel(), 2);
}

TEST(EndLevelText, FillPercentRoundsHalvesToEvenAndWritesTheSignTheLanguagesWay)
{
    swirl::testing::GameSandbox sandbox;
    GameTexts& texts = GameTexts::For(sandbox.GetScene());
    struct Case
    {
        float fill;
        const char* text;
    };
    const Case cases[] = {{0, "0"}, {0.125f, "12"}, {0.375f, "38"}, {0.6f, "60"}, {1, "100"}};
    for (const Case& c : cases)
    {
        texts.SetLanguage(sandbox.GetScene(), Language::English);
        EXPECT_EQ(EndLevelUIController::FillPercentText(texts, c.fill),
                  std::string(c.text) + "<size=50> %</size>")
            << c.fill;
        texts.SetLanguage(sandbox.GetScene(), Language::Chinese);
        EXPECT_EQ(EndLevelUIController::FillPercentText(texts, c.fill),
                  std::string(c.text) + "<size=50>%</size>")
            << c.fill;
    }
}

} // namespace
