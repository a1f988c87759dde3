#include "app/Application.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "support/Subprocess.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace swirl
{
namespace
{
// Counts what the frame loop asks of a window; presses the pointer on its second poll.
class FakeWindow : public WindowBackend
{
public:
    void Open(const WindowSettings& settings) override
    {
        ++opens;
        opened = settings;
    }
    bool CloseRequested() const override { return closeAfter > 0 && presents >= closeAfter; }
    void Present() override { ++presents; }
    double Now() const override { return now; }
    void Poll(Input& input) override
    {
        if (++polls == 2)
            input.QueuePointerDown({10, 20});
        now += 0.05; // a slow machine: 50 ms a frame
    }

    int opens = 0;
    int polls = 0;
    int presents = 0;
    int closeAfter = 0;
    double now = 100;
    WindowSettings opened;
};

class ApplicationWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { profile = swirl::testing::MakeTempFolder("swirl-window-test"); }
    void TearDown() override
    {
        Input::Current().Reset();
        std::filesystem::remove_all(profile);
    }

    LaunchOptions Options()
    {
        LaunchOptions options;
        options.profile = profile;
        options.width = 600;
        options.height = 900;
        options.fullscreen = true;
        return options;
    }

    std::string profile;
};

TEST_F(ApplicationWindowTest, AScriptStepsWindowFramesAtTheFixedStepAndEveryFrameIsDrawnAndShown)
{
    auto window = std::make_unique<FakeWindow>();
    FakeWindow& fake = *window;
    Backends devices;
    devices.window = std::move(window);
    devices.renderer = std::make_unique<SceneRenderer>();
    SceneRenderer& renderer = *devices.renderer;
    LaunchOptions options = Options();
    options.script = "-";
    Application app(options, std::move(devices));

    std::istringstream script("{\"op\":\"step\",\"frames\":3}\n");
    std::ostringstream out, err;
    EXPECT_EQ(app.Run(script, out, err), 0) << err.str();
    EXPECT_EQ(fake.opens, 1);
    EXPECT_EQ(fake.opened.width, 600);
    EXPECT_EQ(fake.opened.height, 900);
    EXPECT_TRUE(fake.opened.fullscreen);
    EXPECT_EQ(fake.polls, 3);
    EXPECT_EQ(fake.presents, 3);
    EXPECT_EQ(renderer.Stats().frameCount, 3u);
    nlohmann::json answer = nlohmann::json::parse(out.str());
    EXPECT_EQ(answer["time"], 0.05) << "scripted frames keep the fixed step whatever the window's clock says";
    EXPECT_TRUE(Input::Current().PointerHeld()) << "the window's own input still reaches the game";
}

TEST_F(ApplicationWindowTest, ClosingTheWindowEndsAFreeRunningGame)
{
    auto window = std::make_unique<FakeWindow>();
    FakeWindow& fake = *window;
    fake.closeAfter = 5;
    Backends devices;
    devices.window = std::move(window);
    devices.renderer = std::make_unique<SceneRenderer>();
    Application app(Options(), std::move(devices));
    std::istringstream none;
    std::ostringstream out, err;
    EXPECT_EQ(app.Run(none, out, err), 0) << err.str();
    EXPECT_EQ(fake.presents, 5);
    EXPECT_TRUE(out.str().empty());
}
} // namespace
} // namespace swirl
