// The words on the game's buttons as a player reads them, in English and in Chinese: the real game in a
// 450 x 800 window on a private X server, walked through the main menu, the settings panel, the shop, a
// lost level and a won one. On every button (and every settings row) a caption's letters either lie on
// a picture that holds them whole (the button's own face) or keep clear of it: an icon never covers a
// letter, and two captions never run into each other.
#include "screen/CourseWindow.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace swirl;
using nlohmann::json;

namespace
{

using test::Query;
using test::ScreenRect;

constexpr const char* END_SCREEN = "Canvas/EndLevelUI/UIContainer/Footer/";
constexpr float THUMB_X = 225, THUMB_Y = 300;

// Level 1 ends on a trap a few steps ahead of the spawn and level 2 on a finish line as close, so
// both result screens open within seconds of holding up.
constexpr const char* TRAP_COURSE = R"({"name": "Trap", "floors": [{"z": -4, "length": 30}],
  "traps": [{"kind": "Spikes", "position": [0, 0, 5], "size": [6, 0.6, 1.2]}], "finish": {"z": 20}})";
constexpr const char* FINISH_COURSE = R"({"name": "Finish", "floors": [{"z": -4, "length": 30}],
  "finish": {"z": 6}})";

struct Shown
{
    std::string path;
    ScreenRect rect;
};

float Overlap(const ScreenRect& a, const ScreenRect& b)
{
    float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

bool Holds(const ScreenRect& outer, const ScreenRect& inner)
{
    constexpr float SLACK = 1;
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
           inner.x + inner.width <= outer.x + outer.width + SLACK &&
           inner.y + inner.height <= outer.y + outer.height + SLACK;
}

std::string Describe(const Shown& s)
{
    std::ostringstream out;
    out << s.path << " [" << s.rect.x << ", " << s.rect.y << ", " << s.rect.width << " x " << s.rect.height
        << "]";
    return out.str();
}

// Where a label's letters are drawn, in screen pixels.
ScreenRect InkOf(const json& label)
{
    const json& r = label.at("inkScreenRect");
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

bool HasComponent(const json& node, const char* type)
{
    const json& types = node.at("components");
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Reads the captions of the screens off the running game.
class CaptionCheck
{
public:
    CaptionCheck(test::WindowedGame& game, std::string language) : game(game), language(std::move(language))
    {
    }

    json Do(const json& command) { return game.Do(command); }

    // Every active label with letters and every visible image under `root` (itself included).
    void Collect(const std::string& root, std::vector<Shown>& labels, std::vector<Shown>& images)
    {
        json tree = Do({{"op", "tree"}, {"path", root}, {"depth", 12}});
        std::vector<std::string> paths{root};
        std::vector<std::pair<std::string, const json*>> pending;
        for (const json& node : tree.at("objects"))
            pending.emplace_back(root + "/" + node.at("name").get<std::string>(), &node);
        while (!pending.empty())
        {
            auto [path, node] = pending.back();
            pending.pop_back();
            if (!node->at("active").get<bool>())
                continue;
            if (HasComponent(*node, "Label") || HasComponent(*node, "Image"))
                paths.push_back(path);
            if (node->contains("children"))
                for (const json& child : node->at("children"))
                    pending.emplace_back(path + "/" + child.at("name").get<std::string>(), &child);
        }
        for (const std::string& path : paths)
        {
            json answer = Do(Query(path));
            if (!answer.value("active", false))
                continue;
            for (const json& component : answer.at("components"))
            {
                const std::string type = component.at("type").get<std::string>();
                if (type == "Label" && component.contains("inkScreenRect") &&
                    component.at("alpha").get<float>() > 0.05f)
                {
                    labels.push_back({path, InkOf(component)});
                }
                if (type == "Image" && component.at("alpha").get<float>() > 0.05f &&
                    !component.at("sprite").get<std::string>().empty() && answer.contains("screenRect"))
                    images.push_back({path, test::RectOf(answer)});
            }
        }
    }

    // The rule of a caption on a button, for everything shown under `root`.
    void ExpectCaptionsClear(const std::string& root)
    {
        SCOPED_TRACE(root);
        std::vector<Shown> labels, images;
        Collect(root, labels, images);
        EXPECT_FALSE(labels.empty()) << "nothing is written there";
        for (const Shown& label : labels)
        {
            // A picture that holds the letters whole is what they are written on.
            for (const Shown& image : images)
                EXPECT_TRUE(Holds(image.rect, label.rect) || Overlap(image.rect, label.rect) <= 0.5f)
                    << Describe(image) << " covers letters of " << Describe(label);
            for (const Shown& other : labels)
                EXPECT_TRUE(&other >= &label || Overlap(other.rect, label.rect) <= 0.5f)
                    << Describe(other) << " runs into " << Describe(label);
        }
    }

    // Holds the thumb up from the menu until the result screen opens and its content has built.
    void PlayTo(const char* screen)
    {
        Do({{"op", "step"}, {"frames", 30}, {"draw", false}});
        Do({{"op", "tap"}, {"path", "Canvas"}});
        Do({{"op", "pointer"}, {"action", "down"}, {"x", THUMB_X}, {"y", THUMB_Y}});
        Do({{"op", "step"}, {"frames", 2}, {"draw", false}});
        Do({{"op", "pointer"}, {"action", "move"}, {"x", THUMB_X}, {"y", THUMB_Y + 200}});
        bool shown = false;
        for (int poll = 0; poll < 60 && !shown; ++poll)
        {
            shown = Do({{"op", "state"}})["activeScreen"] == screen;
            if (!shown)
                Do({{"op", "wait"}, {"seconds", 0.25}, {"draw", false}});
        }
        Do({{"op", "pointer"}, {"action", "up"}, {"x", THUMB_X}, {"y", THUMB_Y + 200}});
        ASSERT_TRUE(shown) << "no " << screen << " screen";
        Do({{"op", "wait"}, {"seconds", 1.7}, {"draw", false}});
    }

    // Every screen with a captioned button.
    void WalkTheScreens()
    {
        Do({{"op", "step"}, {"frames", 40}, {"draw", false}});
        Shot("menu");
        ExpectCaptionsClear("Canvas/ShopButton");
        json cards = Do({{"op", "tree"}, {"path", "Canvas/Upgrades"}, {"depth", 1}});
        ASSERT_FALSE(cards.at("objects").empty()) << "no upgrade cards on the main menu";
        for (const json& card : cards.at("objects"))
            ExpectCaptionsClear("Canvas/Upgrades/" + card.at("name").get<std::string>());

        Do(test::Tap("Canvas/SafeArea/SettingsButton"));
        Do({{"op", "wait"}, {"seconds", 0.6}, {"draw", false}});
        Shot("settings");
        for (const char* row : {"NameRow", "Music", "Sfx", "Haptic", "Language", "Done"})
            ExpectCaptionsClear(std::string("Canvas/SettingsUI/Cover/Panel/") + row);
        Do(test::Tap("Canvas/SettingsUI/Cover/Panel/Done"));
        Do({{"op", "wait"}, {"seconds", 0.6}, {"draw", false}});

        Do(test::Tap("Canvas/ShopButton"));
        Do({{"op", "wait"}, {"seconds", 0.6}, {"draw", false}});
        Shot("shop");
        ExpectCaptionsClear("Canvas/ShopUI/SafeArea/Panel/Balance");
        ExpectCaptionsClear("Canvas/ShopUI/SafeArea/Panel/Tabs");
        ExpectCaptionsClear("Canvas/ShopUI/SafeArea/Panel/Grid/Cell0");
        ExpectCaptionsClear("Canvas/ShopUI/SafeArea/Panel/Grid/Cell1");
        Do(test::Tap("Canvas/ShopUI/SafeArea/Panel/Close"));
        Do({{"op", "wait"}, {"seconds", 0.6}, {"draw", false}});

        ExpectResultScreenClear("Fail", {"RewardedButton", "RetryButton"});
        if (::testing::Test::HasFatalFailure())
            return;
        ExpectRetryCentredAsAPair();

        Do({{"op", "setpref"}, {"key", "level"}, {"int", 2}});
        Do({{"op", "restart"}});
        ExpectResultScreenClear("Success", {"RewardedButton", "ContinueSlot/ContinueButton"});
    }

    // Plays to the result screen and checks the captions of the buttons of its footer.
    void ExpectResultScreenClear(const char* screen, std::initializer_list<const char*> buttons)
    {
        PlayTo(screen);
        if (::testing::Test::HasFatalFailure())
            return;
        Shot(screen);
        for (const char* button : buttons)
            ExpectCaptionsClear(std::string(END_SCREEN) + button);
    }

    // The retry's icon and its words sit side by side in the middle of the button.
    void ExpectRetryCentredAsAPair()
    {
        const std::string parent = std::string(END_SCREEN) + "RewardedButton/LoseRewardedButtonParent/";
        ScreenRect button = test::RectOf(Do(Query(std::string(END_SCREEN) + "RewardedButton")));
        ScreenRect icon = test::RectOf(Do(Query(parent + "ReviveIcon")));
        json text = Do(Query(parent + "Text"));
        ASSERT_TRUE(text.contains("inkScreenRect")) << text.dump();
        ScreenRect ink = InkOf(text);
        EXPECT_LE(icon.x + icon.width, ink.x) << "the icon is not left of the words";
        float left = std::min(icon.x, ink.x), right = std::max(icon.x + icon.width, ink.x + ink.width);
        EXPECT_NEAR((left + right) / 2, button.x + button.width / 2, 4) << "the pair is off the middle";
        EXPECT_LT(right - left, button.width) << "the pair runs past the button's ends";
    }

private:
    // Keeps the screen under screen-shots/ for a person to look at.
    void Shot(const char* screen)
    {
        game.Screenshot((test::ShotsFolder() / ("captions-" + language + "-" + screen + ".png")).string());
    }

    test::WindowedGame& game;
    std::string language;
};

// The same walk in each language the game speaks.
void WalkTheScreensIn(const std::string& language, const char* locale)
{
    test::PlayOnCourses("swirl-button-labels", {{1, TRAP_COURSE}, {2, FINISH_COURSE}},
                        [&](test::WindowedGame& game) { CaptionCheck(game, language).WalkTheScreens(); },
                        {{"LC_ALL", locale}});
}

TEST(ButtonLabelScreen, CaptionsKeepClearOfIconsInEnglish)
{
    WalkTheScreensIn("en", "en_US.UTF-8");
}

TEST(ButtonLabelScreen, CaptionsKeepClearOfIconsInChinese)
{
    WalkTheScreensIn("zh", "zh_CN.UTF-8");
}

} // namespace
