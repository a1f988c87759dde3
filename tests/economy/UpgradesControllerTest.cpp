/*
 * Checks the main menu's upgrade cards, from price and affordability through a click to the saved
 * level and the stronger hole, and also the price and effect-text arithmetic on its own. A fixture
 * test calls BuildMenu first: it wipes saved state, builds the canvas and session, and gives the
 * panel the test's prices while keeping its cards. A click then takes coins and raises a level
 * held by the session, and the results are read from the card, the preferences and the hole. The
 * last two tests call static functions and need no menu.
 */
#include "economy/UpgradesController.h"

#include "content/art/UiSprites.h"
#include "content/templates/GameCanvasBuilder.h"
#include "core/GameTexts.h"
#include "core/SessionFixture.h"
#include "core/TextKeys.h"
#include "economy/UpgradeButton.h"
#include "platform/engine/EngineContext.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/window/Screen.h"
#include "ui/GUIManager.h"
#include "ui/MainMenuScreen.h"
#include "ui/UISafeArea.h"
#include "world/CharInteractor.h"

#include <climits>
#include <string>
#include <vector>

using namespace swirl;

namespace
{

// The main menu with the real canvas, session and upgrades panel; the panel's records get the test's
// prices (the cards the panel built stay).
class UpgradesControllerTest : public SessionFixture
{
protected:
    // The order matters. The store is wiped before the cached preferences are dropped, so the next
    // instance reads an empty store, and UsingUpgrades is set before the scene is built, so that
    // the menu makes the panel. An empty list of records stands for the three default ones.
    void BuildMenu(int coins, std::vector<Upgradable> records = {})
    {
        scene.Engine().GetPreferences().DeleteAll();
        PlayerPreferences::ResetInstance();
        UISafeArea::ResetSharedState();
        scene.Engine().GetScreen().Reset();
        UiSprites::Install(scene.Engine().GetResources());
        settings.UsingUpgrades = true;
        ui = &BuildGameCanvas(scene);
        Build();
        Seconds(0.5f);
        panel = ui->MainMenu().Upgrades();
        ASSERT_NE(panel, nullptr) << "the main menu made the upgrades panel";
        ASSERT_EQ(panel->upgrades.size(), 3u);
        if (records.empty())
            records = {Record(UpgradeType::Size), Record(UpgradeType::Income), Record(UpgradeType::Speed)};
        // Each new record takes over the card the panel built at the same index; without it the
        // record would have no button to update. At most three records fit, as the panel has three
        // cards.
        for (std::size_t i = 0; i < records.size(); ++i)
            records[i].button = panel->upgrades[i].button;
        panel->upgrades = records;
        SetCoins(coins);
    }
    // Changing the balance through the preferences is followed by an explicit refresh of the
    // cards; coins gained through the session need none.
    void SetCoins(int coins)
    {
        PlayerPreferences::Instance().UpdateCoins(coins);
        panel->UpdateUpgradeButtons();
    }
    // The defaults give the prices 100, 150, 200 and 250 for levels 1 to 4, and level 5 is the
    // top.
    static Upgradable Record(UpgradeType type, int basePrice = 100, int increase = 50, int max = 5)
    {
        Upgradable u;
        u.type = type;
        u.name = "UP" + std::to_string(static_cast<int>(type));
        u.basePrice = basePrice;
        u.cumulativeIncreasePrice = increase;
        u.max = max;
        return u;
    }
    UpgradeButton& Card(std::size_t i) const { return *panel->upgrades.at(i).button.Get(); }
    // A click as the player makes it: through the card's button.
    void Click(std::size_t i)
    {
        Card(i).GetGameObject().GetComponent<Button>()->Click();
        Steps(1);
    }
    // Reads the sprite the player sees and not the balance, so a card that was not refreshed
    // counts as wrong.
    bool Affordable(std::size_t i) const
    {
        return Card(i).priceButtonImage.Get()->GetSprite() == panel->activeSprite;
    }
    int Coins() const { return PlayerPreferences::Instance().coins; }
    int Level(UpgradeType type) const { return session->GetUpgradeLevel(type); }

    GUIManager* ui = nullptr;
    UpgradesController* panel = nullptr;
};

TEST_F(UpgradesControllerTest, PricesClimbPerLevelUntilMaxWhereAClickOnlyFails)
{
    BuildMenu(10000);
    // Levels start at 1 and the price is base + (level - 1) * increase, so level 3 costs 100 + 2 *
    // 50 = 200. Four purchases lead to level 5 and cost 700 in all.
    const int expected[] = {100, 150, 200, 250};
    int coins = 10000;
    for (int price : expected)
    {
        EXPECT_EQ(panel->GetUpgradePrice(panel->upgrades[0]), price);
        EXPECT_EQ(Card(0).priceText.Get()->GetText(), std::to_string(price));
        EXPECT_TRUE(Affordable(0));
        Click(0);
        coins -= price;
        EXPECT_EQ(Coins(), coins);
    }
    EXPECT_EQ(Level(UpgradeType::Size), 5);
    // At the top level there is no price, and -1 stands for that.
    EXPECT_EQ(panel->GetUpgradePrice(panel->upgrades[0]), -1);
    const GameTexts& texts = GameTexts::For(scene);
    EXPECT_EQ(Card(0).priceText.Get()->GetText(), texts.Get(TextKeys::UPGRADE_MAX));
    EXPECT_EQ(Card(0).levelText.Get()->GetText(), texts.Format(TextKeys::UPGRADE_LEVEL, {"5"}));
    EXPECT_FALSE(Affordable(0)) << "a maxed upgrade shows the disabled price button, whatever the coins";

    Click(0);
    EXPECT_EQ(Coins(), coins) << "nothing is taken at the top level";
    EXPECT_EQ(Level(UpgradeType::Size), 5);
    EXPECT_EQ(Card(0).popText.Get()->GetText(), texts.Get(TextKeys::NOT_ENOUGH_COINS));
    // Levels are saved as one text with the size level first; the two upgrades not bought stay at
    // 1.
    EXPECT_EQ(scene.Engine().GetPreferences().GetString(std::string(PlayerPreferences::UPGRADE_STATUS), ""),
              "5,1,1");
}

TEST_F(UpgradesControllerTest, ExactlyThePriceBuysAndOneCoinLessIsRefused)
{
    BuildMenu(99);
    EXPECT_FALSE(Affordable(1));
    Click(1);
    EXPECT_EQ(Coins(), 99);
    EXPECT_EQ(Level(UpgradeType::Income), 1);
    UiImage& bg = *Card(1).bgColor.Get();
    EXPECT_GT(bg.GetColor().r, 0.9f);
    EXPECT_LT(bg.GetColor().g, 0.3f) << "a refused card flashes red";

    SetCoins(100);
    EXPECT_TRUE(Affordable(1));
    Click(1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Level(UpgradeType::Income), 2);
    // The fallback of -1 tells a saved balance of 0 from one that was never written.
    EXPECT_EQ(scene.Engine().GetPreferences().GetInt(std::string(PlayerPreferences::COIN), -1), 0);
    EXPECT_LT(bg.GetColor().r, 0.3f) << "a bought card flashes green";
    EXPECT_FALSE(Affordable(1)) << "the next level costs 150";
    Seconds(1);
    EXPECT_EQ(bg.GetColor(), Color::White()) << "and settles white";
}

TEST_F(UpgradesControllerTest, CoinsGainedInPlayTurnACardAffordableWithoutAClick)
{
    BuildMenu(90);
    EXPECT_FALSE(Affordable(2));
    EXPECT_FLOAT_EQ(Card(2).upgradeText.Get()->GetAlpha(), 0.65f);
    // The card was 10 coins short of 100. No refresh is called here, so the gain itself has to
    // reach the card.
    session->GainCoin(10);
    EXPECT_TRUE(Affordable(2));
    EXPECT_FLOAT_EQ(Card(2).upgradeText.Get()->GetAlpha(), 1.0f);
    EXPECT_EQ(Card(2).arrow.Get()->GetColor(), Card(2).greenArrow);
}

TEST_F(UpgradesControllerTest, EachPurchaseRaisesItsLevelAndTheHoleFollows)
{
    BuildMenu(1000);
    // The interactor carries the values the upgrades change, so reading it after each click shows
    // that the level takes effect in play at once.
    CharInteractor* hole = session->CurrentPlayer().interactor.Get();
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->str, 1);
    Click(0);
    EXPECT_EQ(hole->str, 2);
    EXPECT_FLOAT_EQ(hole->scale, 1.125f);
    Click(1);
    EXPECT_FLOAT_EQ(hole->income, 1.4f);
    Click(2);
    EXPECT_EQ(hole->swirlSpeed, 4);
    // Three first purchases at 100 each: 1000 - 300 = 700.
    EXPECT_EQ(Coins(), 700);
    EXPECT_EQ(scene.Engine().GetPreferences().GetString(std::string(PlayerPreferences::UPGRADE_STATUS), ""),
              "2,2,2");
    EXPECT_EQ(Card(0).progressText.Get()->GetText(), "+0.10%");
    EXPECT_EQ(Card(0).levelText.Get()->GetText(), "LEVEL <bounce>2</bounce>");
    // Each card names its own upgrade, and every text on it follows a switch of language.
    GameTexts& texts = GameTexts::For(scene);
    // Switched with no click or refresh afterwards, so the texts must change through the language
    // switch alone.
    texts.SetLanguage(scene, Language::Chinese);
    const std::string_view names[] = {TextKeys::UPGRADE_SIZE, TextKeys::UPGRADE_INCOME,
                                      TextKeys::UPGRADE_SPEED};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Card(i).upgradeText.Get()->GetText(), texts.Table().Get(names[i], Language::Chinese)) << i;
    EXPECT_EQ(Card(0).levelText.Get()->GetText(), "等级 <bounce>2</bounce>");
}

TEST_F(UpgradesControllerTest, RefusalsInARowLeaveTheCardUpright)
{
    BuildMenu(0);
    Transform& t = Card(0).GetTransform();
    Click(0);
    // Three steps leave the first shake still under way when the second refusal arrives.
    Steps(3);
    Click(0);
    Seconds(1);
    Vector3 e = t.GetLocalEulerAngles();
    // Euler angles may read just under 360 for a tiny negative tilt, so the angle is folded into
    // -180 to 180 first: 359.995 + 540 leaves 179.995 after fmod, and minus 180 that is -0.005.
    for (float angle : {e.x, e.y, e.z})
        EXPECT_NEAR(std::fmod(angle + 540.0f, 360.0f) - 180.0f, 0.0f, 0.01f)
            << "a second shake must not start from the first one's tilt";
    EXPECT_NEAR(Card(0).popText.Get()->GetAlpha(), 0.0f, 1e-4f) << "the pop text has faded";
}

struct EffectCase
{
    UpgradeType type;
    int level;
    const char* text;
};

TEST(UpgradeEffectText, ReadsTheLevelAsThePlayerSeesIt)
{
    // The effect is the level times a fixed step: 0.05 for size, 10 for income and 20 for speed,
    // so size 7 gives 0.35 and speed 10 gives 200. A type outside the three gives an empty text.
    const EffectCase cases[] = {
        {UpgradeType::Size, 1, "+0.05%"},
        {UpgradeType::Size, 3, "+0.15%"},
        {UpgradeType::Size, 7, "+0.35%"},
        {UpgradeType::Size, 20, "+1.00%"},
        {UpgradeType::Income, 4, "+40%"},
        {UpgradeType::Income, 1, "+10%"},
        {UpgradeType::Speed, 2, "+40%"},
        {UpgradeType::Speed, 10, "+200%"},
        {static_cast<UpgradeType>(7), 3, ""},
        // A level no card can reach still reads as a plain number, never a wrapped negative one.
        {UpgradeType::Income, INT_MAX, "+21474836470%"},
        {UpgradeType::Speed, INT_MAX, "+42949672940%"},
    };
    for (const EffectCase& c : cases)
        EXPECT_EQ(UpgradesController::EffectText(c.type, c.level), c.text)
            << "type " << static_cast<int>(c.type) << " level " << c.level;
}

// Prices come from design data and levels from saved data: the sum stops at the int limit instead of
// wrapping into a negative price that every balance could pay.
TEST(UpgradePrice, StopsAtTheIntLimitRatherThanWrapping)
{
    Upgradable dear;
    // The top level is set as high as it goes, so that the levels tried below still count as
    // buyable and reach the sum.
    dear.max = INT_MAX;
    dear.basePrice = 1000;
    dear.cumulativeIncreasePrice = 750;
    // 1000 + 2 * 750 = 2500, an ordinary price well under the limit.
    EXPECT_EQ(UpgradesController::PriceAt(dear, 3), 2500);
    EXPECT_EQ(UpgradesController::PriceAt(dear, INT_MAX - 1), INT_MAX);
    dear.basePrice = INT_MAX;
    dear.cumulativeIncreasePrice = INT_MAX;
    // The sum here would be twice INT_MAX, 4294967294, so the addition has to stop at the limit as
    // well as the multiplication.
    EXPECT_EQ(UpgradesController::PriceAt(dear, 2), INT_MAX);
    // The top level is recognised before any sum: the answer is -1 and not the capped price.
    EXPECT_EQ(UpgradesController::PriceAt(dear, INT_MAX), -1) << "at the highest level";
}

} // namespace
