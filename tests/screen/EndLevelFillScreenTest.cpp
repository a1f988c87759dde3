#include "core/GameplayManager.h"
#include "core/RootManager.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Scene.h"
#include "screen/ScreenWindow.h"
#include "support/HeadlessGame.h"
#include "support/Subprocess.h"
#include "ui/GUIManager.h"
#include "ui/ResultScreens.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace swirl;

namespace
{

constexpr float FRAME = 1.0f / 60.0f;

// The real game scene (built as a launch builds it) drawn in the suite's window: level 1 won, then its
// result screen counted frame by frame.
class EndLevelFillScreenTest : public test::WindowRenderTest
{
protected:
    void SetUp() override
    {
        WindowRenderTest::SetUp();
        profile = swirl::testing::MakeTempFolder("swirl-end-fill");
        game = std::make_unique<swirl::testing::HeadlessGame>(profile);
    }
    void TearDown() override
    {
        game.reset();
        std::filesystem::remove_all(profile);
    }

    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
            game->GetScene().Step(FRAME);
    }
    FragmentCounts DrawAndCount()
    {
        Scene& scene = game->GetScene();
        scene.Step(FRAME);
        renderer->Render(scene, screen->window.DrawableWidth(), screen->window.DrawableHeight());
        FragmentCounts counts;
        std::string error;
        EXPECT_TRUE(renderer->CountLastFrame(counts, error)) << error;
        return counts;
    }

    std::filesystem::path profile;
    std::unique_ptr<swirl::testing::HeadlessGame> game;
};

// While the result screen's dimmer fades in the level is drawn under it; once it has settled the level is
// shown from the picture kept then, and only the screen's own parts are drawn over it.
TEST_F(EndLevelFillScreenTest, TheSettledResultScreenShowsTheLevelFromAKeptPicture)
{
    Steps(120);
    GameplayManager* session = RootManager::gameplayManager.Get();
    ASSERT_NE(session, nullptr);
    session->StartGame();
    Steps(60);
    session->Win();
    GUIManager* ui = RootManager::uiManager.Get();
    ASSERT_NE(ui, nullptr);
    for (int i = 0; i < 600 && !ui->Results().EndLevelScreen(); ++i)
        Steps(1);
    ASSERT_NE(ui->Results().EndLevelScreen(), nullptr) << "the result screen never opened";

    FragmentCounts fading = DrawAndCount();
    EXPECT_GT(fading.shaded.fills, 0) << "the level is drawn under the dimmer fading in";
    EXPECT_EQ(fading.shaded.still, 0);

    Steps(90);
    DrawAndCount();
    FragmentCounts settled = DrawAndCount();
    EXPECT_EQ(settled.shaded.still, settled.pixels);
    EXPECT_EQ(settled.shaded.sky + settled.shaded.fills + settled.shaded.outlines + settled.shaded.shadows +
                  settled.shaded.transparent + settled.shaded.text,
              0)
        << "the world drawn under the settled dimmer";
    EXPECT_GT(settled.shaded.canvas, settled.pixels / 10) << "the screen's own parts";
    EXPECT_LT(settled.Total(), fading.Total());
}

} // namespace
