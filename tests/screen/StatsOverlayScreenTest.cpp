#include "platform/render/Image.h"
#include "screen/PixelChecks.h"
#include "screen/ScreenshotReader.h"
#include "screen/VirtualDisplay.h"
#include "support/Subprocess.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace swirl;

namespace
{

// The same 40 frames of the main menu, with and without the figures over them; the screenshot.
Image MenuShot(const test::VirtualDisplay& display, bool overlay, const std::string& name)
{
    // A folder of its own, so two runs of this test at once never wipe each other's picture.
    std::filesystem::path dir = swirl::testing::MakeTempFolder(("swirl-overlay-" + name).c_str());
    std::string shot = (dir / "shot.png").string();
    std::string script = "{\"op\":\"step\",\"frames\":40}\n{\"op\":\"screenshot\",\"file\":\"" + shot +
                         "\"}\n{\"op\":\"quit\"}\n";
    std::vector<std::string> args = {
        SWIRL_BINARY, "--script", "-",      "--profile", (dir / "profile").string(),
        "--seed",     "7",        "--size", "450x800"};
    if (overlay)
        args.push_back("--stats-overlay");
    auto result =
        swirl::testing::RunProcess(args, script, {{"DISPLAY", display.Display()}}, std::chrono::seconds(120));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    Image image;
    std::string why;
    EXPECT_TRUE(test::ReadScreenshot(shot, image, why)) << why;
    std::filesystem::remove_all(dir);
    return image;
}

// --stats-overlay writes its figures in the top-left corner, over the game, and leaves the rest of the
// picture as it was.
TEST(StatsOverlayScreenTest, FiguresShowInTheTopLeftCornerAndNowhereElse)
{
    test::VirtualDisplay display("450x800x24");
    if (!display.Available())
        GTEST_FAIL() << "no virtual display: " << display.Why();
    Image plain = MenuShot(display, false, "plain");
    Image figures = MenuShot(display, true, "figures");
    ASSERT_EQ(plain.width, 450);
    ASSERT_EQ(figures.width, 450);
    // Five lines of letters in the corner.
    int corner = test::CountChanged(plain, figures, {0, 0, 220, 110});
    EXPECT_GT(corner, 800);
    // Letters drawn in the interface's dark ink outline, which the plain menu's sky there does not have.
    const Color ink{0.18f, 0.16f, 0.3f, 1};
    EXPECT_GT(test::CountNear(figures, ink, {0, 0, 220, 110}, 0.25f),
              test::CountNear(plain, ink, {0, 0, 220, 110}, 0.25f) + 200);
    // The middle and bottom of the picture are untouched.
    EXPECT_LT(test::CountChanged(plain, figures, {0, 250, 450, 800}), 50);
}

} // namespace
