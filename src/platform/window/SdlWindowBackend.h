#pragma once

#include "platform/window/SdlWindow.h"
#include "platform/window/WindowBackend.h"
#include "platform/window/WindowEvents.h"

namespace swirl
{

class Input;
class Screen;

// The game's window on the desktop: an SdlWindow whose mouse, touch and keys go into Input, whose drawable
// size is the Screen's size (kept current when the window is resized or turned), and which presents the
// frames the renderer draws into its graphics context.
class SdlWindowBackend : public WindowBackend
{
public:
    /// Keeps `screen` (which must outlive the backend) the window's drawable; `base` carries what
    /// WindowSettings does not say (multisampling, OpenGL ES first).
    explicit SdlWindowBackend(Screen& screen, WindowOptions base = {});

    void Open(const WindowSettings& settings) override;
    void Poll(Input& input) override;
    bool CloseRequested() const override { return closeRequested; }
    void Present() override { window.Present(); }
    void SetVSync(bool enabled) override { window.SetVSync(enabled); }
    double Now() const override;

    SdlWindow& Window() { return window; }

    /// Hands the events of one poll to the input service, in the order they happened. The input service
    /// changes each control at most once a frame, so a tap that went down and up between two polls is a
    /// press in this frame and a release in the next.
    static void QueueEvents(const WindowEvents& events, Input& input);
    /// Makes the screen the window's drawable: its size in pixels and its pixels per window point.
    static void UpdateScreen(const SdlWindow& window, Screen& screen);

private:
    Screen& screen;
    WindowOptions base;
    SdlWindow window;
    WindowEvents events;
    bool closeRequested = false;
};

} // namespace swirl
