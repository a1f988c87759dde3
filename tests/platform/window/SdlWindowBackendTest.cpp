/*
 * Checks how the pointer and key events gathered in one poll are played out to Input over the
 * following frames, and how opening a window fails without a display. The event tests fill a
 * WindowEvents by hand and pass it to the static QueueEvents, so they need no window. Each
 * BeginFrame then lets queued changes through up to the first that has to wait for a later frame.
 */
#include "platform/window/SdlWindowBackend.h"

#include "platform/input/Input.h"
#include "platform/window/Screen.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace swirl
{
namespace
{
using Kind = PointerEvent::Kind;

// The pointer of each of the next frames as "P" pressed, "H" held, "R" released, then the position.
std::vector<std::string> Frames(Input& input, int count)
{
    // Each BeginFrame takes the next queued changes, so a call here uses up the input it records;
    // positions are cut to whole numbers.
    std::vector<std::string> frames;
    for (int i = 0; i < count; ++i)
    {
        input.BeginFrame();
        std::string s;
        s += input.PointerPressed() ? 'P' : '-';
        s += input.PointerHeld() ? 'H' : '-';
        s += input.PointerReleased() ? 'R' : '-';
        Vector2 p = input.PointerPosition();
        frames.push_back(s + " " + std::to_string(static_cast<int>(p.x)) + "," +
                         std::to_string(static_cast<int>(p.y)));
    }
    return frames;
}

TEST(SdlWindowBackendTest, EventsOfOnePollReachInputInTheirOrderOneChangeAFrame)
{
    struct Case
    {
        const char* what;
        bool heldBefore;
        std::vector<PointerEvent> events;
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {"a tap between two polls",
         false,
         {{Kind::Down, {10, 20}}, {Kind::Up, {11, 21}}},
         {"PH- 10,20", "--R 11,21", "--- 11,21"}},
        // A summary of the poll (pressed, released, held) could not tell this from a tap.
        {"let go and pressed again",
         true,
         {{Kind::Up, {5, 5}}, {Kind::Down, {40, 50}}},
         {"--R 5,5", "PH- 40,50", "-H- 40,50"}},
        {"two taps",
         false,
         {{Kind::Down, {1, 1}}, {Kind::Up, {1, 1}}, {Kind::Down, {2, 2}}, {Kind::Up, {2, 2}}},
         {"PH- 1,1", "--R 1,1", "PH- 2,2", "--R 2,2"}},
        {"moves, then a press where the pointer came to",
         false,
         {{Kind::Move, {3, 3}}, {Kind::Move, {30, 60}}, {Kind::Down, {30, 60}}},
         {"PH- 30,60", "-H- 30,60"}},
        {"a drag", true, {{Kind::Move, {7, 8}}, {Kind::Move, {9, 10}}}, {"-H- 9,10", "-H- 9,10"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Input input;
        if (c.heldBefore)
        {
            // This press is used up by its own frame, so the recorded frames start with the
            // pointer held and no P left over.
            input.QueuePointerDown({0, 0});
            input.BeginFrame();
        }
        WindowEvents events;
        events.pointerEvents = c.events;
        SdlWindowBackend::QueueEvents(events, input);
        // The expected list also sets how many frames run. In the first case the third frame, "---
        // 11,21", shows that the release lasts one frame and the position stays.
        EXPECT_EQ(Frames(input, static_cast<int>(c.frames.size())), c.frames);
    }
}

TEST(SdlWindowBackendTest, KeyPressesAndReleasesOfOnePollAreSeenOverTwoFrames)
{
    Input input;
    WindowEvents events;
    // The F12 release can't share a frame with its press, so it waits for the second; Escape,
    // queued last, waits behind it and then shares that frame with the release.
    events.keyEvents = {{Key::F12, true}, {Key::F12, false}, {Key::Escape, true}};
    SdlWindowBackend::QueueEvents(events, input);
    input.BeginFrame();
    EXPECT_TRUE(input.KeyPressed(Key::F12));
    EXPECT_FALSE(input.KeyHeld(Key::Escape)) << "what came after the release waits behind it";
    input.BeginFrame();
    EXPECT_TRUE(input.KeyReleased(Key::F12));
    EXPECT_TRUE(input.KeyPressed(Key::Escape));
}

TEST(SdlWindowBackendTest, OpeningWithoutADisplayThrowsWithTheReasonAndTheWayOut)
{
    // Only meaningful where no display is reachable; a developer's desktop session skips it.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER"))
        GTEST_SKIP() << "a display is set";
    Screen screen;
    SdlWindowBackend window(screen);
    try
    {
        window.Open({});
        // Reached only if Open returns; FAIL records the failure and leaves the test.
        FAIL() << "opened a window without a display";
    }
    catch (const std::runtime_error& ex)
    {
        std::string what = ex.what();
        EXPECT_NE(what.find("no display"), std::string::npos) << what;
        EXPECT_NE(what.find("--headless"), std::string::npos) << what;
    }
}
} // namespace
} // namespace swirl
