/*
 * Opens an SDL window with an OpenGL context and turns SDL events into pointer, key and text
 * events. Open starts SDL video, lets Create try the context kinds, and on failure leaves what it
 * had begun to Close. PollEvents clears the last frame's edges and feeds each SDL event to
 * Translate, which remembers the pointer's source and the held keys between calls. The sizes
 * stored by RefreshSize drive the conversion of positions, so they must be renewed whenever the
 * window changes size.
 */
#include "platform/window/SdlWindow.h"

#include "platform/core/Log.h"
#include "platform/window/GlApi.h"

#include <SDL.h>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace swirl
{

// Splits at the first x and needs each half to be a number down to its last character, so "450x",
// "450x800px" and "4x5x6" all fail. The outputs are written only at the very end and keep their
// old values on an error.
bool WindowOptions::ParseSize(std::string_view text, int& width, int& height, std::string& error)
{
    auto x = text.find_first_of("xX");
    int w = 0, h = 0;
    auto parse = [](std::string_view s, int& out)
    {
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        return r.ec == std::errc() && r.ptr == s.data() + s.size();
    };
    if (x == std::string_view::npos || !parse(text.substr(0, x), w) || !parse(text.substr(x + 1), h))
    {
        error = Str("--size expects WIDTHxHEIGHT in pixels, like 450x800, not '", text, "'");
        return false;
    }
    if (w < 64 || h < 64 || w > 16384 || h > 16384)
    {
        error = Str("--size ", text, " is out of range: each side must be 64 to 16384 pixels");
        return false;
    }
    width = w;
    height = h;
    return true;
}

SdlWindow::~SdlWindow()
{
    Close();
}

// Closes any earlier window first, so it can be called again with other options. The order is
// fixed: hints, video system, window and context, then vsync and sizes, which need the window to
// exist.
bool SdlWindow::Open(const WindowOptions& options, std::string& error)
{
    Close();
    // Touches and the mouse are read separately; SDL must not fake one from the other, or a tap would
    // arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Together with SDL_WINDOW_ALLOW_HIGHDPI in Create this lets the drawable have more pixels
    // than the window has points.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Without a display SDL falls back to drawing off screen, which would be a game nobody can see.
    // Someone who wants that (or another driver) names it in SDL_VIDEODRIVER.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as no choice.
    bool driverChosen = chosen && *chosen;
    auto set = [](const char* name)
    {
        const char* v = std::getenv(name);
        return v && *v;
    };
#ifndef __EMSCRIPTEN__ // a page always has its canvas
    if (!driverChosen && !set("DISPLAY") && !set("WAYLAND_DISPLAY"))
    {
        error = "there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
#else
    (void)set;
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        error = Str("can't start the video system: ", SDL_GetError());
        return false;
    }
    // Set before the checks below, so that Close shuts the video system down again when one of
    // them fails.
    sdlStarted = true;
    // SDL returns null when no driver is running, and a std::string must not be built from null.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy"))
    {
        error = Str("the display can't be reached (only SDL's '", driver, "' video driver started)");
        Close();
        return false;
    }

    std::string reasons;
    if (options.msaaSamples == WindowOptions::AUTO_MSAA)
    {
        // Plain first; a graphics card then gets a multisampled window instead.
        if (Create(options, 0, reasons))
        {
            // SDL makes a new context current as it creates it, so the renderer's name can be read
            // before the MakeCurrent further down.
            std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            bool software = renderer.find("llvmpipe") != std::string::npos ||
                            renderer.find("softpipe") != std::string::npos ||
                            renderer.find("Software") != std::string::npos ||
                            renderer.find("swrast") != std::string::npos;
#ifdef __EMSCRIPTEN__
            software = true; // a page has one canvas: the window is never made a second time
#endif
            if (!software)
            {
                // The pixel format is fixed at creation: a multisampled window is a new window.
                SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
                SDL_DestroyWindow(window);
                // Create may fail before it assigns a new context; a stale pointer here would then
                // make Close delete the old context a second time.
                context = nullptr;
                window = nullptr;
                // A refused 4x window is no error, since the plain one is tried next; only the
                // plain attempts add to the reasons shown to the player.
                std::string ignored;
                if (!Create(options, 4, ignored))
                    Create(options, 0, reasons);
            }
        }
    }
    else
    {
        // 0 and 1 both mean a plain window. When N samples are refused the plain attempt follows,
        // and the reasons then list both rounds.
        if (options.msaaSamples > 1)
            Create(options, options.msaaSamples, reasons);
        if (!window)
            Create(options, 0, reasons);
    }
    if (!window)
    {
        error = Str("can't open a window with OpenGL ES 3.0 or OpenGL 3.3:", reasons);
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
    // The swap interval belongs to the current context, so this has to follow the call above.
    SetVSync(options.vsync);
#ifdef __EMSCRIPTEN__
    const int version = 30; // WebGL 2 is OpenGL ES 3.0
#else
    // epoxy packs the version as ten times the major number plus the minor: 32 is printed as
    // "3.2".
    const int version = epoxy_gl_version();
#endif
    description = Str(gles ? "OpenGL ES " : "OpenGL ", version / 10, ".", version % 10, " (",
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ")",
                      msaa ? Str(", ", msaa, "x MSAA") : "");
    RefreshSize();
    Log::Info(Str("Window ", drawableWidth, "x", drawableHeight, " pixels, ", description));
    return true;
}

// Tries the two context kinds in the preferred order and stops at the first that yields both a
// window and a context. On failure window is null and each refused kind has added a bracketed
// entry to reasons, which is appended to and never cleared here.
bool SdlWindow::Create(const WindowOptions& options, int samples, std::string& reasons)
{
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // OpenGL ES 3.0 first (what phones have), desktop 3.3 core where ES is not offered.
    for (bool es : {options.preferGles, !options.preferGles})
    {
        // Clears what the previous pass asked for. The attributes must all be set before
        // SDL_CreateWindow, because the window's pixel format is chosen from them.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        const char* what = es ? "ES 3.0" : "GL 3.3";
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
        if (!window)
        {
            reasons += Str(" [", what, samples ? Str(" ", samples, "x MSAA") : "", ": ", SDL_GetError(), "]");
            continue;
        }
        context = SDL_GL_CreateContext(window);
        if (context)
        {
            gles = es;
            int got = 0;
            // The driver may grant another sample count than the one asked for; msaa keeps the
            // granted one.
            SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got);
            msaa = samples > 0 ? got : 0;
            return true;
        }
        reasons += Str(" [", what, samples ? Str(" ", samples, "x MSAA") : "", ": ", SDL_GetError(), "]");
        // The next pass needs another profile and perhaps another pixel format, so this window
        // can't be reused.
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    return false;
}

// Takes things down in the reverse order of Open: context, window, video system. Each handle is
// cleared as it goes, so a second call, or a call after a half-finished Open, does nothing more.
void SdlWindow::Close()
{
    if (context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    context = nullptr;
    if (window)
        SDL_DestroyWindow(window);
    window = nullptr;
    // SDL counts the starts of a subsystem, so this gives back only this window's own start and
    // leaves other open windows running.
    if (sdlStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlStarted = false;
    // Forgets held input without reporting releases, so that a reopened window does not start with
    // a stuck pointer or key.
    pointerSource = Source::None;
    keysHeld = {};
}

void SdlWindow::RefreshSize()
{
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    // A drawable 900 wide in a window 450 wide gives 2. A zero width gives 1 instead of a division
    // by zero.
    pixelScale = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
}

// With a 900 x 1600 drawable and a scale of 2, the point (100, 50) becomes (200, 1500).
Vector2 SdlWindow::FromWindowPoint(float x, float y) const
{
    // Window points, origin top-left, to drawable pixels, origin bottom-left.
    return {x * pixelScale, static_cast<float>(drawableHeight) - y * pixelScale};
}

namespace
{
// The keys the game listens to, by SDL key code.
std::optional<Key> GameKey(SDL_Keycode code)
{
    switch (code)
    {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_F12:
        return Key::F12;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    // Translate ignores a key that has no entry here; a new one also needs a slot in the held-key
    // table, which is indexed by Key.
    default:
        return std::nullopt;
    }
}
} // namespace

void SdlWindow::PollEvents(WindowEvents& events)
{
    // Runs even without a window, so that the edges of the last frame are not seen again after
    // Close.
    events.BeginFrame();
    if (!window)
        return;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Translate(e, events);
}

void SdlWindow::Translate(const SDL_Event& e, WindowEvents& events)
{
    PointerFrame& p = events.pointer;
    // Records a change twice: in the frame's summary and in the ordered list. A down and an up in
    // one poll leave pressed and released both true and held false.
    auto pointer = [&](PointerEvent::Kind kind, Vector2 position)
    {
        p.position = position;
        if (kind == PointerEvent::Kind::Down)
            p.pressed = p.held = true;
        else if (kind == PointerEvent::Kind::Up)
        {
            p.held = false;
            p.released = true;
        }
        events.pointerEvents.push_back({kind, position});
    };
    // Reports a key only when its state really changes. Because keysHeld outlasts the poll, a
    // second down or an up without a down is dropped.
    auto key = [&](Key k, bool down)
    {
        auto index = static_cast<std::size_t>(k);
        if (keysHeld[index] == down)
            return;
        keysHeld[index] = down;
        events.keyEvents.push_back({k, down});
    };
    switch (e.type)
    {
    case SDL_QUIT:
        events.quitRequested = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
        {
            // SDL can send both of these events for one resize; reading the sizes twice does no
            // harm.
            RefreshSize();
            events.resized = true;
        }
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        {
            // A press or a key that never sees its release would stick.
            if (pointerSource != Source::None)
                pointer(PointerEvent::Kind::Up, p.position);
            // The real release may still arrive later; with no source set it is ignored and the
            // press does not end twice.
            pointerSource = Source::None;
            // Going through all keys is enough, because the helper skips those that are not held.
            for (std::size_t k = 0; k < KEY_COUNT; ++k)
                key(static_cast<Key>(k), false);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        bool down = e.type == SDL_KEYDOWN;
        // The up has to come first, since the helper would drop a down for a key it already holds.
        if (down && e.key.repeat && e.key.keysym.sym == SDLK_BACKSPACE)
        {
            // Holding Backspace keeps deleting: each repeat is a fresh press of the key.
            key(Key::Backspace, false);
            key(Key::Backspace, true);
            break;
        }
        // Must stay ahead of the flags below, or holding Escape or F12 would raise them again at
        // each repeat.
        if (e.key.repeat)
            break;
        std::optional<Key> k = GameKey(e.key.keysym.sym);
        if (!k)
            break;
        key(*k, down);
        if (down && *k == Key::Escape)
            events.escapePressed = true;
        else if (down && *k == Key::F12)
            events.screenshotPressed = true;
        break;
    }
    case SDL_TEXTINPUT:
        // Appended, because one poll can bring several text events.
        events.text += e.text.text;
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL makes out of touches are skipped here too, besides the hint set in
        // Open. A press also counts only while nothing else holds the pointer.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
            pointerSource != Source::None)
            break;
        pointerSource = Source::Mouse;
        pointer(PointerEvent::Kind::Down,
                FromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        // Ends only a press that the mouse began; after a focus loss or during a touch the release
        // is dropped.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
            pointerSource != Source::Mouse)
            break;
        pointerSource = Source::None;
        pointer(PointerEvent::Kind::Up,
                FromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_MOUSEMOTION:
        // Movement counts without a button held, so hovering updates the position, but a finger on
        // the screen takes precedence.
        if (e.motion.which == SDL_TOUCH_MOUSEID || pointerSource == Source::Touch)
            break;
        pointer(PointerEvent::Kind::Move,
                FromWindowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_FINGERDOWN:
        if (pointerSource != Source::None)
            break; // a second finger, or a finger while the mouse is held
        pointerSource = Source::Touch;
        fingerId = e.tfinger.fingerId;
        pointer(PointerEvent::Kind::Down, FromTouch(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // Only the finger that began the touch is followed. When it lifts, the others stay ignored
        // until a new finger goes down.
        if (pointerSource != Source::Touch || e.tfinger.fingerId != fingerId)
            break;
        if (e.type == SDL_FINGERUP)
            pointerSource = Source::None;
        pointer(e.type == SDL_FINGERUP ? PointerEvent::Kind::Up : PointerEvent::Kind::Move,
                FromTouch(e.tfinger.x, e.tfinger.y));
        break;
    default:
        break;
    }
}

// In a 900 x 1600 drawable the touch (0.5, 0.25) becomes (450, 1200). The fractions scale straight
// to drawable pixels, so pixelScale plays no part.
Vector2 SdlWindow::FromTouch(float x, float y) const
{
    // Touch positions are fractions of the window, origin top-left.
    return {x * static_cast<float>(drawableWidth), (1.0f - y) * static_cast<float>(drawableHeight)};
}

void SdlWindow::MakeCurrent()
{
    if (window && context)
        SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
}

bool SdlWindow::SetVSync(bool enabled)
{
    if (!window)
        return false;
    // With several windows another context may be current, and the interval would be set on that
    // one.
    MakeCurrent();
    if (SDL_GL_SetSwapInterval(enabled ? 1 : 0) == 0)
        return true;
    // Some drivers (a virtual X server's EGL) have no say over it; the frame cap still paces the game. Said
    // once a process, not at every window.
    static bool told = false;
    // The exchange returns the old value and leaves true behind, so only the first failure in the
    // process is logged.
    if (!std::exchange(told, true))
        Log::Info(Str("vertical sync can't be switched ", enabled ? "on" : "off", ": ", SDL_GetError()));
    return false;
}

bool SdlWindow::VSyncOn() const
{
    return window && SDL_GL_GetSwapInterval() != 0;
}

void SdlWindow::Present()
{
    if (window)
        SDL_GL_SwapWindow(window);
}

} // namespace swirl
