/*
 * Runs the application inside the test process with a fake window, and a renderer that draws
 * nothing or a stub picture, so the frame loop can be watched from its devices. The window counts
 * polls and presents, moves its own clock and feeds input; the application owns it, so a test
 * keeps a reference taken before the move and reads it while the application lives. Frames come
 * from a script, from the free-running loop or from the test's own calls. Log lines are collected
 * because screenshots taken with F12 are reported there.
 */
#include "app/Application.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/core/AppLifecycle.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "support/Subprocess.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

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
        vsync = settings.vsync;
    }
    // Zero means the window never asks to close. With 5 it stays false through the fourth present
    // and is true from the fifth on.
    bool CloseRequested() const override { return closeAfter > 0 && presents >= closeAfter; }
    void Present() override
    {
        ++presents;
        // Noted for each frame, so a change during the run shows up, which the final value alone
        // would hide.
        presentedVSync.push_back(vsync);
    }
    void SetVSync(bool enabled) override { vsync = enabled; }
    double Now() const override { return now; }
    void Poll(Input& input) override
    {
        // The count is raised first, so polls are numbered from 1. The pointer pressed on poll 2
        // is never released and stays held for the rest of the run.
        if (++polls == 2)
            input.QueuePointerDown({10, 20});
        if (onPoll)
            onPoll(polls, input);
        // Time moves only here, so a frame lasts 0.05 s on this clock however long it really
        // takes.
        now += 0.05; // a slow machine: 50 ms a frame
    }

    /// Called with the number of each poll, to feed keys.
    std::function<void(int, Input&)> onPoll;
    int opens = 0;
    int polls = 0;
    int presents = 0;
    int closeAfter = 0;
    bool vsync = false;
    /// Whether each presented frame waited for the display.
    std::vector<bool> presentedVSync;
    double now = 100;
    WindowSettings opened;
};

// Draws nothing but says it does, and hands out a small picture as the frame.
class PictureBackend : public RenderBackend
{
public:
    const char* Name() const override { return "picture"; }
    bool IsHeadless() const override { return false; }
    int Execute(const DrawList& list) override
    {
        ++executed;
        // Reports every call in the list as drawn.
        return list.DrawCallCount();
    }
    bool Capture(const DrawList&, Image& out, std::string&) override
    {
        ++captured;
        out = Image(4, 3);
        // The cast keeps the low eight bits, so a long enough picture wraps: byte 12 is 240, byte
        // 13 would be 260 and becomes 4.
        for (std::size_t i = 0; i < out.pixels.size(); ++i)
            out.pixels[i] = static_cast<std::uint8_t>(i * 20);
        return true;
    }
    int executed = 0;
    int captured = 0;
};

class ApplicationWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        profile = swirl::testing::MakeTempFolder("swirl-window-test");
        // The sink refers to this fixture and copies each line, since a string_view need not
        // outlive the call.
        Log::SetSink([this](LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override
    {
        // The sink must go before the fixture does, or a later log line would be appended to a
        // destroyed list.
        Log::SetSink(nullptr);
        std::filesystem::remove_all(profile);
    }

    /// A fake window that presses `key` on the given polls.
    static std::unique_ptr<FakeWindow> PressingWindow(Key key, std::vector<int> onPolls)
    {
        auto window = std::make_unique<FakeWindow>();
        // Key and poll numbers are captured by value because the callback outlives this call.
        window->onPoll = [key, onPolls](int poll, Input& input)
        {
            for (int p : onPolls)
                if (p == poll)
                {
                    // Down and up are queued in the same poll, so the key is pressed for one frame
                    // and not held into the next.
                    input.QueueKeyDown(key);
                    input.QueueKeyUp(key);
                }
        };
        return window;
    }

    /// The fake window with a renderer that draws nothing.
    static Backends Devices(std::unique_ptr<FakeWindow> window)
    {
        Backends devices;
        devices.window = std::move(window);
        // Made without a backend, the renderer draws nothing but still counts its frames, which
        // the first test relies on.
        devices.renderer = std::make_unique<SceneRenderer>();
        return devices;
    }

    std::vector<std::string> logLines;

    /// The window given and a scene renderer that collects draw lists.
    static Backends Devices(std::unique_ptr<WindowBackend> window)
    {
        Backends devices;
        devices.window = std::move(window);
        devices.renderer = std::make_unique<SceneRenderer>();
        return devices;
    }

    LaunchOptions Options()
    {
        // The size and the fullscreen flag are set so that a test can check that they reach the
        // window's Open().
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
    Backends devices = Devices(std::move(window));
    SceneRenderer& renderer = *devices.renderer;
    LaunchOptions options = Options();
    // The dash makes Run() take commands from the stream it is given.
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
    // Three frames at the fixed step of 1/60 s make 0.05 s, while the fake window's clock moved on
    // by 0.15 s.
    EXPECT_EQ(answer["time"], 0.05) << "scripted frames keep the fixed step whatever the window's clock says";
    EXPECT_TRUE(app.Engine().GetInput().PointerHeld()) << "the window's own input still reaches the game";
}

// A test that only looks at a few pictures steps the frames in between without drawing them: each is
// still run and built, the window neither draws nor shows it, and a screenshot draws the last one.
TEST_F(ApplicationWindowTest, FramesSteppedWithoutDrawingRunButAreNeitherDrawnNorShown)
{
    auto window = std::make_unique<FakeWindow>();
    FakeWindow& fake = *window;
    Backends devices;
    devices.window = std::move(window);
    auto backend = std::make_unique<PictureBackend>();
    PictureBackend& drawn = *backend;
    devices.renderer = std::make_unique<SceneRenderer>(std::move(backend));
    SceneRenderer& renderer = *devices.renderer;
    LaunchOptions options = Options();
    options.script = "-";
    Application app(options, std::move(devices));

    std::string shot = profile + "/undrawn.png";
    // Two drawn frames, then 3 without drawing, then 0.05 s at 1/60 s a frame, which is 3 more: 8
    // polls but 2 presents. The step with a number for "draw" is refused and runs no frame.
    std::istringstream script("{\"op\":\"step\",\"frames\":2}\n"
                              "{\"op\":\"step\",\"frames\":3,\"draw\":false}\n"
                              "{\"op\":\"wait\",\"seconds\":0.05,\"draw\":false}\n"
                              "{\"op\":\"step\",\"frames\":1,\"draw\":0}\n"
                              "{\"op\":\"screenshot\",\"file\":\"" +
                              shot + "\"}\n");
    std::ostringstream out, err;
    EXPECT_EQ(app.Run(script, out, err), 0) << err.str();
    std::vector<nlohmann::json> answers;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        answers.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(answers.size(), 5u) << out.str();
    EXPECT_EQ(answers[1]["frames"], 3);
    EXPECT_EQ(answers[2]["frames"], 3);
    EXPECT_EQ(answers[2]["frame"], 8) << "frames not drawn still run";
    EXPECT_EQ(answers[3]["error"], "step: \"draw\" must be true or false");
    EXPECT_EQ(fake.polls, 8) << "their input is read";
    EXPECT_EQ(fake.presents, 2);
    EXPECT_EQ(drawn.executed, 2);
    EXPECT_EQ(renderer.Stats().frameCount, 2u) << "only drawn frames count as drawn";
    EXPECT_EQ(answers[4]["ok"], true) << answers[4].dump();
    // The picture is made on request, once, although the last six frames were not drawn.
    EXPECT_EQ(drawn.captured, 1);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(ApplicationWindowTest, ClosingTheWindowEndsAFreeRunningGame)
{
    auto window = std::make_unique<FakeWindow>();
    FakeWindow& fake = *window;
    fake.closeAfter = 5;
    Backends devices = Devices(std::move(window));
    Application app(Options(), std::move(devices));
    // No script option is set, so this empty stream must not end the run; the window does that
    // after five frames.
    std::istringstream none;
    std::ostringstream out, err;
    EXPECT_EQ(app.Run(none, out, err), 0) << err.str();
    EXPECT_EQ(fake.presents, 5);
    EXPECT_TRUE(out.str().empty());
}

TEST_F(ApplicationWindowTest, ALoopDrivenFromOutsideStepsOneFrameATurnOnTheWindowsClock)
{
    // A browser calls the frame step from its own callback and reads the game through the commands.
    auto window = std::make_unique<FakeWindow>();
    FakeWindow& fake = *window;
    fake.closeAfter = 4;
    Application app(Options(), Devices(std::move(window)));
    std::ostringstream err;
    // The loop is driven by hand in a fixed order: Begin(), whose empty result means the game has
    // started, then one FrameLoopStep() a turn until it returns false, then Finish() for the exit
    // status.
    ASSERT_FALSE(app.Begin(err).has_value()) << err.str();
    AutomationDriver& commands = app.CommandDriver();
    for (int turn = 1; turn <= 3; ++turn)
    {
        ASSERT_TRUE(app.FrameLoopStep());
        EXPECT_EQ(fake.presents, turn) << "one frame a turn";
    }
    // A step of 0 frames runs nothing and just reports where the game stands.
    nlohmann::json answer = nlohmann::json::parse(*commands.ExecuteLine(R"({"op":"step","frames":0})"));
    EXPECT_EQ(answer["frame"], 3);
    // Three polls move the window's clock by 0.15 s, while three fixed steps would give 0.05 s, so
    // the bound of 0.1 tells the two apart.
    EXPECT_GT(answer["time"].get<double>(), 0.1) << "commands from a page leave the game on real time";
    nlohmann::json state = nlohmann::json::parse(*commands.ExecuteLine(R"({"op":"state"})"));
    EXPECT_EQ(state["gameState"], "MainMenu");
    EXPECT_TRUE(app.FrameLoopStep());
    // The fourth step still returns true, although the window wants to close from then on. The
    // next call notices that and returns false without another frame, so the count stays at 4.
    EXPECT_FALSE(app.FrameLoopStep()) << "the window was closed after the fourth frame";
    EXPECT_EQ(fake.presents, 4);
    EXPECT_EQ(app.Finish(), 0);
}

TEST_F(ApplicationWindowTest, EscapeQuitsAtTheEndOfTheFrameUnlessTheInterfaceVetoes)
{
    for (bool veto : {false, true})
    {
        SCOPED_TRACE(veto ? "veto" : "no veto");
        auto window = PressingWindow(Key::Escape, {3});
        FakeWindow& fake = *window;
        // Ends the run when the veto keeps the game open; without a veto the key ends it at frame
        // 3, well before this.
        fake.closeAfter = 10;
        Backends devices = Devices(std::move(window));
        Application app(Options(), std::move(devices));
        int asked = 0;
        // The game's interface sets its veto as it starts; here the test replaces it after that (the frame
        // of the key asks it before the scene's step) by one that refuses, or by none.
        fake.onPoll = [inner = fake.onPoll, veto, &asked](int poll, Input& input)
        {
            // Returning true refuses the quit. The counter shows that the game really asked, and
            // did so once for the one press.
            if (poll == 3 && veto)
                AppLifecycle::SetQuitVeto(
                    [&asked]
                    {
                        ++asked;
                        return true;
                    });
            else if (poll == 3)
                AppLifecycle::SetQuitVeto(nullptr);
            // `inner` is the key-pressing callback, copied before the assignment replaced it. It
            // runs last, so the veto is in place by the time the key is queued.
            inner(poll, input);
        };
        std::istringstream none;
        std::ostringstream out, err;
        EXPECT_EQ(app.Run(none, out, err), 0) << err.str();
        EXPECT_EQ(fake.presents, veto ? 10 : 3) << "the frame with the key still ends and is shown";
        EXPECT_EQ(asked, veto ? 1 : 0);
        // The veto is set outside any Application object and refers to the local `asked`, so one
        // left behind would reach into the next round.
        EXPECT_FALSE(AppLifecycle::HasQuitVeto()) << "shut-down drops the interface's veto";
    }
}

TEST_F(ApplicationWindowTest, F12SavesEachFrameAsTheNextScreenshotInTheProfileFolder)
{
    auto window = PressingWindow(Key::F12, {2, 4});
    window->closeAfter = 6;
    Backends devices;
    devices.window = std::move(window);
    devices.renderer = std::make_unique<SceneRenderer>(std::make_unique<PictureBackend>());
    LaunchOptions options = Options();
    // The folder does not exist yet, so the files can only appear if it is made along the way.
    options.profile = profile + "/not-yet-made";
    Application app(options, std::move(devices));
    std::istringstream none;
    std::ostringstream out, err;
    ASSERT_EQ(app.Run(none, out, err), 0) << err.str();
    // Files are numbered by screenshot, not by frame: the presses on polls 2 and 4 give 1 and 2.
    for (const char* name : {"swirl-1.png", "swirl-2.png"})
        EXPECT_TRUE(std::filesystem::exists(options.profile / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(options.profile / "swirl-3.png"));
    int lines = 0;
    for (const std::string& line : logLines)
        if (line.find("Screenshot saved to ") != std::string::npos)
        {
            ++lines;
            EXPECT_NE(line.find((options.profile / "swirl-").string()), std::string::npos) << line;
        }
    EXPECT_EQ(lines, 2);
}

TEST_F(ApplicationWindowTest, F12WithoutAPictureSaysWhyInOneLine)
{
    auto window = PressingWindow(Key::F12, {2});
    window->closeAfter = 3;
    Backends devices = Devices(std::move(window)); // draws nothing
    Application app(Options(), std::move(devices));
    std::istringstream none;
    std::ostringstream out, err;
    ASSERT_EQ(app.Run(none, out, err), 0) << err.str();
    std::vector<std::string> shots;
    // The search minds case, so it finds the failure text and not the "Screenshot saved to" line
    // of a success.
    for (const std::string& line : logLines)
        if (line.find("screenshot") != std::string::npos)
            shots.push_back(line);
    // Three frames run but the key is pressed in one, so the reason must be logged once and not
    // repeated.
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NE(shots[0].find("F12: no screenshot: screenshots need a window"), std::string::npos) << shots[0];
    EXPECT_FALSE(std::filesystem::exists(profile + "/swirl-1.png"));
}
} // namespace
} // namespace swirl

namespace swirl
{
namespace
{
// The window waits for the display as the player chose (on unless told otherwise; a script's frames run
// free), from the first frame to the last, whatever the game itself asks for.
TEST_F(ApplicationWindowTest, TheWindowWaitsForTheDisplayAsThePlayerChose)
{
    struct Case
    {
        // No value means the flag was not given, which is different from a flag that says off.
        std::optional<bool> flag;
        bool script;
        bool expected;
    };
    // Without a flag a free run waits for the display and a script does not. A flag decides in
    // either kind of run, as the last case shows by turning waiting on for a script.
    for (const Case& c : {Case{std::nullopt, false, true}, Case{false, false, false}, Case{true, false, true},
                          Case{std::nullopt, true, false}, Case{true, true, true}})
    {
        auto window = std::make_unique<FakeWindow>();
        FakeWindow& fake = *window;
        // Both kinds of run show four frames: the script by its step command, the free run because
        // the window closes.
        fake.closeAfter = 4;
        Backends devices = Devices(std::move(window));
        LaunchOptions options = Options();
        options.vsync = c.flag;
        std::istringstream script("{\"op\":\"step\",\"frames\":4}\n");
        if (c.script)
            options.script = "-";
        Application app(options, std::move(devices));
        std::ostringstream out, err;
        ASSERT_EQ(app.Run(script, out, err), 0) << err.str();
        std::string label = (c.flag ? (*c.flag ? "--vsync on" : "--vsync off") : "no flag") +
                            std::string(c.script ? ", script" : "");
        EXPECT_EQ(fake.opened.vsync, c.expected) << label;
        // The number is checked first because the loop below would pass on an empty list.
        ASSERT_EQ(fake.presentedVSync.size(), 4u) << label;
        for (bool shown : fake.presentedVSync)
            EXPECT_EQ(shown, c.expected) << label;
    }
}
} // namespace
} // namespace swirl
