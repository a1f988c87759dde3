#pragma once

#include "platform/window/WindowEvents.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct SDL_Window;
union SDL_Event;

namespace swirl
{

struct WindowOptions
{
    int width = 450; // window size in screen points (pixels on a normal display)
    int height = 800;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    /// Multisampling: AUTO_MSAA asks for 4x on a graphics card and none on a software rasterizer (there it
    /// costs about a second full-screen pass per frame and 130 ms at start-up); 0 is off; N asks for N.
    /// The window falls back to none when the system can't.
    static constexpr int AUTO_MSAA = -1;
    int msaaSamples = AUTO_MSAA;
    std::string title = "Swirl";
    /// OpenGL ES 3.0 first (what phones run); false tries desktop OpenGL 3.3 core first.
    bool preferGles = true;

    /// Reads "WxH" (e.g. "450x800"); false with a reason for anything else.
    static bool ParseSize(std::string_view text, int& width, int& height, std::string& error);
};

// The desktop window: an SDL2 window with an OpenGL ES 3.0 context (desktop OpenGL 3.3 core where ES is
// not offered), high-DPI aware, and the source of pointer and key events. Screen pixels are the
// drawable's pixels, so on a high-DPI display they are finer than window points.
class SdlWindow
{
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Opens the window and makes its graphics context current; false with a reason when it can't.
    bool Open(const WindowOptions& options, std::string& error);
    void Close();
    bool IsOpen() const { return window != nullptr; }

    /// Reads every pending event into `events` (after clearing its per-frame edges).
    void PollEvents(WindowEvents& events);
    /// Adds one SDL event to `events` (what PollEvents does for each; tests feed made-up events).
    void Translate(const SDL_Event& event, WindowEvents& events);
    /// Shows the frame drawn since the last present.
    void Present();
    /// Waits for the display's refresh in Present (on) or not; false when the driver refuses.
    bool SetVSync(bool enabled);
    /// Whether Present waits for the display's refresh, as the driver reports it.
    bool VSyncOn() const;
    /// Makes this window's graphics context the current one (when a process has several windows).
    void MakeCurrent();

    int DrawableWidth() const { return drawableWidth; }
    int DrawableHeight() const { return drawableHeight; }
    /// Drawable pixels per window point (2 on a typical high-DPI screen).
    float PixelScale() const { return pixelScale; }
    /// True for an OpenGL ES context, false for desktop OpenGL.
    bool IsGles() const { return gles; }
    int MsaaSamples() const { return msaa; }
    /// "OpenGL ES 3.0 Mesa ... (llvmpipe)" and the like.
    const std::string& ContextDescription() const { return description; }
    SDL_Window* Handle() const { return window; }

private:
    bool Create(const WindowOptions& options, int samples, std::string& reasons);
    void RefreshSize();
    Vector2 FromWindowPoint(float x, float y) const;
    Vector2 FromTouch(float x, float y) const;

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool gles = true;
    int msaa = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    float pixelScale = 1;
    std::string description;
    // The pointer follows one source at a time: the first finger down, or the mouse.
    enum class Source
    {
        None,
        Mouse,
        Touch,
    };
    Source pointerSource = Source::None;
    std::int64_t fingerId = 0;
    std::array<bool, KEY_COUNT> keysHeld{};
    bool sdlStarted = false;
};

} // namespace swirl
