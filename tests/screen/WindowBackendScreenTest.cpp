// The window backend on a private X server: the screen follows the window's drawable, and mouse events
// reach the input service in order, one change a frame.
#include "platform/input/Input.h"
#include "platform/window/Screen.h"
#include "platform/window/SdlWindowBackend.h"
#include "screen/VirtualDisplay.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace swirl
{
namespace
{

class WindowBackendScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!display.Available())
            GTEST_FAIL() << "no virtual display: " << display.Why();
        shown.SetSafeAreaInsets({10, 44, 10, 34});
        window = std::make_unique<SdlWindowBackend>(shown);
        WindowSettings settings;
        settings.width = 400;
        settings.height = 700;
        settings.vsync = false;
        ASSERT_NO_THROW(window->Open(settings));
    }
    void TearDown() override { window.reset(); }

    // A mouse event as SDL reports it, in window points from the top-left.
    void PushMouse(Uint32 type, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION)
        {
            e.motion.windowID = SDL_GetWindowID(window->Window().Handle());
            e.motion.x = x;
            e.motion.y = y;
        }
        else
        {
            e.button.windowID = SDL_GetWindowID(window->Window().Handle());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }

    test::VirtualDisplay display{"450x800x24"};
    Screen shown; // the screen the game would read; outlives the window
    std::unique_ptr<SdlWindowBackend> window;
};

TEST_F(WindowBackendScreenTest, TheScreenIsTheDrawableAndFollowsAResizeKeepingTheSafeArea)
{
    const Screen& screen = shown;
    EXPECT_EQ(screen.Width(), window->Window().DrawableWidth());
    EXPECT_EQ(screen.Height(), window->Window().DrawableHeight());
    EXPECT_EQ(screen.Width(), 400);
    EXPECT_EQ(screen.Height(), 700);

    SDL_SetWindowSize(window->Window().Handle(), 300, 500);
    Input input;
    // The window manager-less X server applies the size at once; the event arrives with the next poll.
    for (int i = 0; i < 50 && screen.Width() != 300; ++i)
    {
        SDL_Delay(10);
        window->Poll(input);
    }
    EXPECT_EQ(screen.Width(), 300);
    EXPECT_EQ(screen.Height(), 500);
    EXPECT_EQ(screen.Insets(), (SafeAreaInsets{10, 44, 10, 34}));
    EXPECT_FALSE(window->CloseRequested());
}

TEST_F(WindowBackendScreenTest, AClickBetweenTwoPollsIsAPressThenAReleaseAtTheBottomLeftOrigin)
{
    Input input;
    window->Poll(input); // whatever the window said on opening
    input.BeginFrame();
    PushMouse(SDL_MOUSEMOTION, 100, 600);
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 600);
    PushMouse(SDL_MOUSEBUTTONUP, 102, 598);
    window->Poll(input);
    input.BeginFrame();
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_TRUE(input.PointerHeld());
    // Pixels from the bottom-left: 600 points down a 700-high window is 100 up.
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 100);
    EXPECT_FLOAT_EQ(input.PointerPosition().y, 100);
    window->Poll(input);
    input.BeginFrame();
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_FLOAT_EQ(input.PointerPosition().y, 102);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->Poll(input);
    EXPECT_TRUE(window->CloseRequested());
}

// What the player types in the window reaches the focused field: letters as text (any script), Backspace
// as a key, and a held Backspace as one press per repeat.
TEST_F(WindowBackendScreenTest, TypedTextAndBackspaceReachTheInput)
{
    Input input;
    window->Poll(input);
    input.BeginFrame();
    auto pushKey = [&](Uint32 type, SDL_Keycode code, Uint8 repeat)
    {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(window->Window().Handle());
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = code;
        SDL_PushEvent(&e);
    };
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = SDL_GetWindowID(window->Window().Handle());
    SDL_strlcpy(text.text.text, "Zo\xc3\xab", sizeof text.text.text);
    SDL_PushEvent(&text);
    pushKey(SDL_KEYDOWN, SDLK_BACKSPACE, 0);
    window->Poll(input);
    input.BeginFrame();
    EXPECT_EQ(input.TypedText(), "Zo\xc3\xab");
    EXPECT_TRUE(input.KeyPressed(Key::Backspace));

    pushKey(SDL_KEYDOWN, SDLK_BACKSPACE, 1);
    window->Poll(input);
    input.BeginFrame();
    EXPECT_EQ(input.TypedText(), "") << "typed text belongs to the frame it arrived in";
    EXPECT_TRUE(input.KeyReleased(Key::Backspace)) << "a repeat lets the key go...";
    input.BeginFrame();
    EXPECT_TRUE(input.KeyPressed(Key::Backspace)) << "...and presses it again in the next frame";
    pushKey(SDL_KEYUP, SDLK_BACKSPACE, 0);
    window->Poll(input);
    input.BeginFrame();
    EXPECT_TRUE(input.KeyReleased(Key::Backspace));
}

} // namespace
} // namespace swirl
