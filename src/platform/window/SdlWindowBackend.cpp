/*
 * Connects an SdlWindow to the game's input and screen services. Open lays the caller's settings
 * over the base options and publishes the real drawable size; after that each Poll gathers events,
 * notes a close request, refreshes the screen on a resize and queues the input. The event record
 * is a member because the pointer's held state and position carry over from poll to poll.
 */
#include "platform/window/SdlWindowBackend.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/window/Screen.h"

#include <chrono>
#include <stdexcept>

namespace swirl
{

SdlWindowBackend::SdlWindowBackend(Screen& screen, WindowOptions options)
    : screen(screen), base(std::move(options))
{
}

void SdlWindowBackend::Open(const WindowSettings& settings)
{
    WindowOptions options = base;
    options.title = settings.title;
    options.width = settings.width;
    options.height = settings.height;
    options.fullscreen = settings.fullscreen;
    options.vsync = settings.vsync;
    std::string error;
    if (!window.Open(options, error))
        throw std::runtime_error(
            Str("can't open the game window: ", error, "; run with --headless to play without a window"));
    closeRequested = false;
    // The drawable can differ from the size asked for (fullscreen, high DPI), so the screen takes
    // it before the first poll.
    UpdateScreen(window, screen);
}

void SdlWindowBackend::Poll(Input& input)
{
    window.PollEvents(events);
    // PollEvents clears quitRequested each time, so the request is held here until the next Open.
    if (events.quitRequested)
        closeRequested = true;
    if (events.resized)
        UpdateScreen(window, screen);
    QueueEvents(events, input);
}

double SdlWindowBackend::Now() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SdlWindowBackend::QueueEvents(const WindowEvents& events, Input& input)
{
    for (const PointerEvent& e : events.pointerEvents)
    {
        switch (e.kind)
        {
        case PointerEvent::Kind::Down:
            input.QueuePointerDown(e.position);
            break;
        case PointerEvent::Kind::Move:
            input.QueuePointerMove(e.position);
            break;
        case PointerEvent::Kind::Up:
            input.QueuePointerUp(e.position);
            break;
        }
    }
    // Keys are queued after all pointer events: order is kept within each list, not between them.
    for (const KeyEvent& k : events.keyEvents)
    {
        if (k.down)
            input.QueueKeyDown(k.key);
        else
            input.QueueKeyUp(k.key);
    }
    // Typed letters go to the focused text field (the player's name); Backspace and Return reach it as
    // keys above.
    if (!events.text.empty())
        input.QueueText(events.text);
}

void SdlWindowBackend::UpdateScreen(const SdlWindow& window, Screen& screen)
{
    if (window.DrawableWidth() <= 0 || window.DrawableHeight() <= 0)
        return; // minimised: keep the last size rather than draw into nothing
    screen.SetSize(window.DrawableWidth(), window.DrawableHeight());
    screen.SetDpiScale(window.PixelScale());
}

} // namespace swirl
