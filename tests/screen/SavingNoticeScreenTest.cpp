#include "platform/render/Image.h"
#include "screen/ScreenGame.h"
#include "screen/VirtualDisplay.h"
#include "support/StoredPng.h"
#include "support/Subprocess.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

using namespace swirl;

namespace
{

Image Shot(test::WindowedGame& game, const std::string& file)
{
    game.Screenshot(file);
    Image image;
    std::string why;
    EXPECT_TRUE(swirl::testing::ReadStoredPng(file, image, why)) << why;
    return image;
}

// A player on a read-only profile sees a line at the top of the real window saying progress is not
// being saved; once the profile can be written and the game has saved, the line is gone.
TEST(SavingNoticeScreen, ALineAtTheTopSaysProgressIsNotSavedUntilSavingWorksAgain)
{
    test::VirtualDisplay display("450x800x24");
    if (!display.Available())
        GTEST_FAIL() << "no virtual display: " << display.Why();
    const std::filesystem::path shots = test::ShotsFolder();
    const std::string profile = swirl::testing::MakeTempFolder("swirl-notice-screen");
    const std::string flag = profile + ".refused";
    std::ofstream(flag).put('1');
    {
        test::WindowedGame game(display, profile,
                                {{"LD_PRELOAD", SWIRL_STORE_FAULTS},
                                 {"SWIRL_FAULT_FAIL_FLAG", flag},
                                 {"SWIRL_FAULT_FAIL_ERRNO", "EROFS"}});
        game.StepUndrawn(60);
        nlohmann::json notice = game.Do(test::Query("Canvas/SavingNotice/Text"));
        ASSERT_EQ(notice["active"], true);
        EXPECT_EQ(notice.value("text", ""), "Progress is not being saved (the profile is read-only)");
        const test::ScreenRect line = test::RectOf(notice);
        EXPECT_GT(line.y + line.height, 600) << "the line is at the top of the screen";
        Image stopped = Shot(game, (shots / "saving-stopped.png").string());

        std::filesystem::remove(flag);
        // Wearing the worn cap again saves, and the first save that works ends the notice.
        game.Do(test::Tap("Canvas/ShopButton"));
        game.Do(test::Tap("Canvas/ShopUI/SafeArea/Panel/Grid/Cell0"));
        game.Do(test::Tap("Canvas/ShopUI/SafeArea/Panel/Close"));
        game.StepUndrawn(60);
        EXPECT_EQ(game.State()["savingStopped"], nullptr);
        Image saving = Shot(game, (shots / "saving-works.png").string());

        // The rest of the menu stands still at the top; where the line was, its letters are gone.
        const int height = stopped.height;
        const test::Box box{static_cast<int>(line.x), height - static_cast<int>(line.y + line.height),
                            static_cast<int>(line.x + line.width), height - static_cast<int>(line.y)};
        const int letters = test::CountChanged(stopped, saving, box);
        EXPECT_GT(letters, 400) << "no letters where the notice stands";
        const test::Box above{0, 0, stopped.width, std::max(0, box.y0 - 40)};
        EXPECT_LT(test::CountChanged(stopped, saving, above), letters / 4)
            << "the notice is not what changed";
        EXPECT_EQ(game.Quit().exitCode, 0);
    }
    std::filesystem::remove_all(profile);
}

} // namespace
