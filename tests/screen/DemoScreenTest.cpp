// The real game binary in demo mode, in a window on a private X server, driven by its automation script:
// what a person would see of the proof scene. Every picture is also kept under screen-shots/ next to the
// build for a person to look at.
#include "platform/math/Color.h"
#include "platform/render/Image.h"
#include "platform/render/PngWriter.h"
#include "screen/VirtualDisplay.h"
#include "support/StoredPng.h"
#include "support/Subprocess.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace swirl
{
namespace
{
using swirl::testing::ChildProcess;
using swirl::testing::MakeTempFolder;

// Adds up the differences of red, green and blue and leaves alpha out, so the result runs from 0
// to 3 for channels between 0 and 1. The limits in the tests are sums too: (0.2, 0.2, 0.35) lies
// 0.02 + 0.04 + 0.05 = 0.11 from (0.18, 0.16, 0.30).
float Distance(Color a, Color b)
{
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// A rectangle in picture rows (from the top), from the screen rectangle an element reports (from the
// bottom-left).
struct PixelBox
{
    // Half-open: x1 and y1 are the first column and row past the box. Contains, Area and the loops
    // over a box rely on this.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    static PixelBox FromScreenRect(const nlohmann::json& rect, int pictureHeight)
    {
        auto v = [&](int i) { return rect[static_cast<std::size_t>(i)].get<double>(); };
        PixelBox b;
        // Each edge is rounded inwards, so pixels the element covers in part stay out, and the
        // vertical axis is flipped. For [10.4, 20.5, 30.2, 40] in a picture 800 high, x runs from
        // 11 to 40, y0 is 800 - 60 = 740 and y1 is 800 - 21 = 779.
        b.x0 = static_cast<int>(std::ceil(v(0)));
        b.x1 = static_cast<int>(std::floor(v(0) + v(2)));
        b.y0 = pictureHeight - static_cast<int>(std::floor(v(1) + v(3)));
        b.y1 = pictureHeight - static_cast<int>(std::ceil(v(1)));
        return b;
    }
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    int Area() const { return (x1 - x0) * (y1 - y0); }
};

// The demo in a window, answering one command at a time.
class Demo
{
public:
    explicit Demo(const std::string& profile, std::vector<std::string> flags = {})
        : child(Args(profile, std::move(flags)))
    {
    }

    // One command is one line of JSON, and the call blocks until one line comes back, so answers
    // cannot get out of step with commands. A dead or silent demo gives an ordinary answer with
    // "ok" false and the demo's error output; a line that is not JSON throws from parse.
    nlohmann::json Send(const nlohmann::json& command)
    {
        if (!child.Write(command.dump() + "\n"))
            return {{"ok", false}, {"error", "the demo is gone: " + child.ErrorOutput()}};
        auto line = child.ReadLine(std::chrono::seconds(60));
        if (!line)
            return {{"ok", false}, {"error", "no answer: " + child.ErrorOutput()}};
        return nlohmann::json::parse(*line);
    }
    nlohmann::json Step(int frames) { return Send({{"op", "step"}, {"frames", frames}}); }
    /// The element's screen rectangle (x, y from the bottom-left, width, height).
    nlohmann::json ScreenRect(const std::string& path)
    {
        // An answer without this field gives null here rather than an exception, which is why the
        // tests check is_array() before they use the rectangle.
        return Send({{"op", "query"}, {"path", path}})["screenRect"];
    }
    // The demo writes the file itself; this reads it back and puts a copy in the kept folder. The
    // checks in here are not fatal, so a failed screenshot still returns an image, and the caller
    // has to assert its size before relying on the pixels.
    Image Shot(const std::string& folder, const std::string& name)
    {
        std::string file = folder + "/" + name;
        nlohmann::json answer = Send({{"op", "screenshot"}, {"file", file}});
        Image image;
        EXPECT_EQ(answer["ok"], true) << answer.dump();
        std::string why;
        EXPECT_TRUE(swirl::testing::ReadStoredPng(file, image, why)) << why;
        auto kept = std::filesystem::current_path() / "screen-shots";
        std::filesystem::create_directories(kept);
        PngWriter::Write((kept / ("demo-" + name)).string(), image, why);
        return image;
    }
    // Closes the demo's input after the command and waits up to 20 seconds for it to end. Call it
    // last, as Send needs a running demo. The error output is stored so that Errors() can still
    // report it afterwards.
    int Quit()
    {
        Send({{"op", "quit"}});
        child.CloseInput();
        auto r = child.Finish(std::chrono::seconds(20));
        finishedErrors = r.err;
        return r.exitCode;
    }
    /// What the demo wrote on standard error.
    std::string Errors() const { return child.ErrorOutput() + finishedErrors; }

private:
    // Static because it runs in the constructor's initialiser list, before any member exists.
    static std::vector<std::string> Args(const std::string& profile, std::vector<std::string> flags)
    {
        // The "-" makes the script come from standard input, which is where Send writes its lines.
        std::vector<std::string> args = {SWIRL_BINARY, "--demo", "--script", "-", "--profile", profile};
        args.insert(args.end(), flags.begin(), flags.end());
        return args;
    }

    ChildProcess child;
    std::string finishedErrors;
};

const char* const BANNER_LABEL = "Canvas/SafeArea/Banner/Label";
const char* const BUTTON = "Canvas/SafeArea/Button";

class DemoScreenTest : public ::testing::Test
{
protected:
    // One display serves the whole suite. Its 450 x 800 is also the picture size the tests expect
    // from a demo started without a size flag.
    static void SetUpTestSuite() { display = new test::VirtualDisplay("450x800x24"); }
    static void TearDownTestSuite()
    {
        delete display;
        display = nullptr;
    }
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs, with the folder name
        // still empty.
        if (!display->Available())
            GTEST_FAIL() << "no virtual display: " << display->Why();
        folder = MakeTempFolder("swirl-demo-screen");
    }
    void TearDown() override
    {
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    static test::VirtualDisplay* display;
    std::string folder;
};

test::VirtualDisplay* DemoScreenTest::display = nullptr;

TEST_F(DemoScreenTest, TheDemoFillsTheWindowWithAPictureUnderASkyGradient)
{
    Demo demo(folder);
    demo.Step(90);
    Image shot = demo.Shot(folder, "scene.png");
    ASSERT_EQ(shot.width, 450);
    ASSERT_EQ(shot.height, 800);

    std::set<std::uint32_t> colours;
    // Four bytes to a pixel; red, green and blue are packed into one number and alpha is skipped,
    // so (1, 2, 3) becomes 0x010203.
    for (std::size_t i = 0; i < shot.pixels.size(); i += 4)
        colours.insert(shot.pixels[i] << 16 | shot.pixels[i + 1] << 8 | shot.pixels[i + 2]);
    EXPECT_GT(colours.size(), 2000u) << "the picture looks blank";

    // The sky, seen beside the banner: a soft gradient from blue at the top to the pale haze over the
    // horizon, no step anywhere.
    const int x = 4;
    Color top = shot.At(x, 2), low = shot.At(x, 170);
    EXPECT_GT(top.b, top.r + 0.3f) << "blue at the top: " << top;
    EXPECT_GT(low.r, top.r + 0.25f) << "paler towards the horizon: " << low;
    // Compares rows two apart. The limit of 0.05 is for the three channels together, about 13
    // steps of 255, so a visible band would exceed it.
    for (int y = 4; y <= 170; y += 2)
        EXPECT_LT(Distance(shot.At(x, y), shot.At(x, y - 2)), 0.05f) << "row " << y;
    // Ground below.
    Color ground = shot.At(20, 760);
    EXPECT_GT(ground.g, ground.b) << ground;

    nlohmann::json stats = demo.Send({{"op", "stats"}});
    EXPECT_EQ(stats["headless"], false);
    EXPECT_GE(stats["frames"].get<int>(), 90);
    EXPECT_GT(stats["drawCalls"].get<int>(), 5);
    EXPECT_LT(stats["drawCalls"].get<int>(), 60) << "the scene's objects share their draw calls";
    // Every pixel is painted at least once (sky or ground), the interface over some of them.
    const nlohmann::json& fragments = stats["fragments"];
    // Fatal, because the lines below index a const object, where a missing key is not allowed.
    ASSERT_TRUE(fragments.is_object()) << stats;
    EXPECT_EQ(fragments["pixels"], 450 * 800);
    EXPECT_GT(fragments["perPixel"].get<double>(), 1.0) << fragments;
    // The passes must add up to the reported total, so a pass left out of it, or counted twice,
    // shows up here.
    long long sum = 0;
    for (const auto& [pass, count] : fragments["passes"].items())
        sum += count.get<long long>();
    EXPECT_EQ(sum, fragments["total"].get<long long>()) << fragments;
    EXPECT_GT(fragments["passes"]["fills"].get<long long>(), 0);
    EXPECT_GT(fragments["passes"]["canvas"].get<long long>(), 0);
    // Passes whether the field is null or absent, since indexing the temporary answer turns a
    // missing key into null.
    EXPECT_EQ(demo.Send({{"op", "stats"}, {"fragments", false}})["fragments"], nullptr);
    EXPECT_EQ(demo.Quit(), 0) << demo.Errors();
}

TEST_F(DemoScreenTest, TheBannersGlyphsAreDrawn)
{
    // The same frame twice: once as it is, once with the banner's text taken away just before it.
    Image withText, without;
    nlohmann::json rect;
    {
        // The block ends the first run before the second starts on the same profile folder.
        Demo demo(folder);
        demo.Step(60);
        withText = demo.Shot(folder, "banner-text.png");
        rect = demo.ScreenRect(BANNER_LABEL);
        EXPECT_EQ(demo.Quit(), 0) << demo.Errors();
    }
    {
        Demo demo(folder);
        // 59 frames here and one after the text is cleared make the 60 of the first run, so moving
        // parts of the scene should stand at the same point in both pictures.
        demo.Step(59);
        nlohmann::json cleared = demo.Send({{"op", "settext"}, {"path", BANNER_LABEL}, {"text", ""}});
        ASSERT_EQ(cleared["ok"], true) << cleared.dump();
        demo.Step(1);
        without = demo.Shot(folder, "banner-blank.png");
        EXPECT_EQ(demo.Quit(), 0) << demo.Errors();
    }
    ASSERT_EQ(withText.width, without.width);
    ASSERT_EQ(withText.height, without.height);
    ASSERT_TRUE(rect.is_array()) << rect;
    PixelBox label = PixelBox::FromScreenRect(rect, withText.height);
    // Keeps the share-based limit below meaningful: with an empty box, a single changed pixel
    // would satisfy it.
    ASSERT_GT(label.Area(), 10000);

    int inside = 0, outside = 0, ink = 0, inkBlank = 0, coloured = 0;
    const Color INK{0.18f, 0.16f, 0.30f, 1};
    for (int y = 0; y < withText.height; ++y)
        for (int x = 0; x < withText.width; ++x)
        {
            Color a = withText.At(x, y), b = without.At(x, y);
            bool differs = Distance(a, b) > 0.15f;
            if (!label.Contains(x, y))
            {
                outside += differs;
                continue;
            }
            inside += differs;
            ink += Distance(a, INK) < 0.2f;
            inkBlank += Distance(b, INK) < 0.2f;
            // The red of the first line, the green and red of the switches' words.
            coloured += a.r > 0.85f && a.g < 0.5f;
        }
    // At least a twenty-fifth of the label must differ, so 400 pixels for an area of 10000.
    // Outside it the allowance is half a percent of the picture, 1800 pixels at 450 x 800.
    EXPECT_GT(inside, label.Area() / 25) << "the text region looks like the blank panel";
    EXPECT_GT(ink, 100) << "dark letters";
    EXPECT_EQ(inkBlank, 0) << "no letters on the blank panel";
    EXPECT_GT(coloured, 300) << "the coloured words";
    EXPECT_LT(outside, withText.width * withText.height / 200) << "only the label changed";
}

TEST_F(DemoScreenTest, TheButtonShowsItsPressAndCountsTheClick)
{
    Demo demo(folder);
    demo.Step(60);
    nlohmann::json rect = demo.ScreenRect(BUTTON);
    ASSERT_TRUE(rect.is_array()) << rect;
    Image up = demo.Shot(folder, "button-up.png");
    PixelBox button = PixelBox::FromScreenRect(rect, up.height);
    // The pointer takes the same bottom-left coordinates the rectangle is reported in, so the
    // centre needs no flip: [100, 50, 200, 80] gives (200, 90).
    double cx = rect[0].get<double>() + rect[2].get<double>() / 2;
    double cy = rect[1].get<double>() + rect[3].get<double>() / 2;

    demo.Send({{"op", "pointer"}, {"action", "down"}, {"x", cx}, {"y", cy}});
    demo.Step(8); // the feedback sets in over 0.06 s
    Image down = demo.Shot(folder, "button-down.png");
    EXPECT_EQ(demo.Send({{"op", "query"}, {"path", BUTTON}})["pressed"], true);

    int changed = 0;
    double brightnessUp = 0, brightnessDown = 0;
    for (int y = button.y0; y < button.y1; ++y)
        for (int x = button.x0; x < button.x1; ++x)
        {
            Color a = up.At(x, y), b = down.At(x, y);
            changed += Distance(a, b) > 0.1f;
            brightnessUp += a.r + a.g + a.b;
            brightnessDown += b.r + b.g + b.b;
        }
    // The box was measured before the press and serves for both pictures. A fifth of it must
    // change, and its summed brightness must drop by more than 3 percent.
    EXPECT_GT(changed, button.Area() / 5) << "the pressed button looks the same";
    EXPECT_LT(brightnessDown, brightnessUp * 0.97) << "a pressed button is darker";

    // Released at the point where it was pressed, so the two make one click on the button.
    demo.Send({{"op", "pointer"}, {"action", "up"}, {"x", cx}, {"y", cy}});
    demo.Step(10);
    EXPECT_EQ(demo.Send({{"op", "query"}, {"path", std::string(BUTTON) + "/Counter/Label"}})["text"],
              "<b>1</b>");
    Image after = demo.Shot(folder, "button-after.png");
    // Looks at the lower left quarter of the button. The limit of a twentieth of the whole area is
    // therefore a fifth of the pixels compared.
    int stillChanged = 0;
    // The face away from the counter badge (top-right) looks as before the press.
    for (int y = (button.y0 + button.y1) / 2; y < button.y1; ++y)
        for (int x = button.x0; x < button.x0 + (button.x1 - button.x0) / 2; ++x)
            stillChanged += Distance(up.At(x, y), after.At(x, y)) > 0.1f;
    EXPECT_LT(stillChanged, button.Area() / 20) << "the button springs back";
    EXPECT_EQ(demo.Quit(), 0) << demo.Errors();
}

TEST_F(DemoScreenTest, TheWindowTakesTheSizeFullscreenAndSafeAreaFlags)
{
    struct Case
    {
        std::vector<std::string> flags;
        int width, height;
    };
    // The second case passes both flags, so it also checks that fullscreen wins over the requested
    // size.
    const Case cases[] = {
        {{"--size", "300x500"}, 300, 500},
        {{"--size", "300x500", "--fullscreen"}, 450, 800}, // the whole of the private screen
    };
    for (const Case& c : cases)
    {
        // The last flag tells the cases apart in a failure message: "300x500" or "--fullscreen".
        SCOPED_TRACE(c.flags.back());
        Demo demo(folder, c.flags);
        demo.Step(2);
        Image shot = demo.Shot(folder, "size.png");
        EXPECT_EQ(shot.width, c.width);
        EXPECT_EQ(shot.height, c.height);
        EXPECT_EQ(demo.Quit(), 0) << demo.Errors();
    }

    // A notch of 60 pixels at the top and 40 at the bottom: the banner and the button move clear of it.
    auto rects = [&](std::vector<std::string> flags)
    {
        // Each call launches a demo of its own, and both rectangles are fetched before it quits.
        Demo demo(folder, std::move(flags));
        demo.Step(2);
        std::pair<nlohmann::json, nlohmann::json> r = {demo.ScreenRect("Canvas/SafeArea/Banner"),
                                                       demo.ScreenRect(BUTTON)};
        EXPECT_EQ(demo.Quit(), 0) << demo.Errors();
        return r;
    };
    auto plain = rects({});
    auto notched = rects({"--safe-area", "0,60,0,40"});
    // Rectangles start at the bottom, so the upper edge is y plus height. A banner at y 700 with
    // height 80 ends at 780, and under the notch it should end at 720. The button is compared by
    // its lower edge, which should rise by 40.
    auto top = [](const nlohmann::json& r) { return r[1].get<double>() + r[3].get<double>(); };
    EXPECT_NEAR(top(plain.first) - top(notched.first), 60, 1.0) << plain.first << notched.first;
    EXPECT_NEAR(notched.second[1].get<double>() - plain.second[1].get<double>(), 40, 1.0);
}

TEST_F(DemoScreenTest, F12SavesTheFrameIntoTheProfileFolder)
{
    Demo demo(folder);
    demo.Step(30);
    demo.Send({{"op", "key"}, {"key", "f12"}});
    // The key needs frames after it to be handled and the picture saved.
    demo.Step(2);
    // Quitting first means the process has ended before its file and its messages are read.
    EXPECT_EQ(demo.Quit(), 0) << demo.Errors();
    Image saved;
    std::string why;
    // The profile folder is new for this test, so the first saved picture has number 1.
    ASSERT_TRUE(swirl::testing::ReadStoredPng(folder + "/swirl-1.png", saved, why)) << why;
    EXPECT_EQ(saved.width, 450);
    EXPECT_EQ(saved.height, 800);
    EXPECT_NE(demo.Errors().find("Screenshot saved to " + folder + "/swirl-1.png"), std::string::npos)
        << demo.Errors();
}

} // namespace
} // namespace swirl
