#include "platform/window/SdlWindow.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <charconv>
#include <epoxy/gl.h>
#include <vector>

namespace swirl
{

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

bool SdlWindow::Open(const WindowOptions& options, std::string& error)
{
    Close();
    // Touches and the mouse are read separately; SDL must not fake one from the other, or a tap would
    // arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        error = Str("can't start the video system: ", SDL_GetError());
        return false;
    }
    sdlStarted = true;

    std::string reasons;
    if (options.msaaSamples == WindowOptions::AUTO_MSAA)
    {
        // Plain first; a graphics card then gets a multisampled window instead.
        if (Create(options, 0, reasons))
        {
            std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            bool software = renderer.find("llvmpipe") != std::string::npos ||
                            renderer.find("softpipe") != std::string::npos ||
                            renderer.find("Software") != std::string::npos ||
                            renderer.find("swrast") != std::string::npos;
            if (!software)
            {
                // The pixel format is fixed at creation: a multisampled window is a new window.
                SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
                SDL_DestroyWindow(window);
                context = nullptr;
                window = nullptr;
                std::string ignored;
                if (!Create(options, 4, ignored))
                    Create(options, 0, reasons);
            }
        }
    }
    else
    {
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
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    description = Str(gles ? "OpenGL ES " : "OpenGL ", epoxy_gl_version() / 10, ".", epoxy_gl_version() % 10,
                      " (", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ")",
                      msaa ? Str(", ", msaa, "x MSAA") : "");
    RefreshSize();
    Log::Info(Str("Window ", drawableWidth, "x", drawableHeight, " pixels, ", description));
    return true;
}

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
            SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got);
            msaa = samples > 0 ? got : 0;
            return true;
        }
        reasons += Str(" [", what, samples ? Str(" ", samples, "x MSAA") : "", ": ", SDL_GetError(), "]");
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    return false;
}

void SdlWindow::Close()
{
    if (context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    context = nullptr;
    if (window)
        SDL_DestroyWindow(window);
    window = nullptr;
    if (sdlStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlStarted = false;
    pointerSource = Source::None;
}

void SdlWindow::RefreshSize()
{
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    pixelScale = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
}

Vector2 SdlWindow::FromWindowPoint(float x, float y) const
{
    // Window points, origin top-left, to drawable pixels, origin bottom-left.
    return {x * pixelScale, static_cast<float>(drawableHeight) - y * pixelScale};
}

void SdlWindow::PollEvents(WindowEvents& events)
{
    events.BeginFrame();
    if (!window)
        return;
    PointerFrame& p = events.pointer;
    SDL_Event e;
    while (SDL_PollEvent(&e))
    {
        switch (e.type)
        {
        case SDL_QUIT:
            events.quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
            {
                RefreshSize();
                events.resized = true;
            }
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && p.held)
            {
                // A press that never sees its release would stick.
                p.held = false;
                p.released = true;
                pointerSource = Source::None;
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat)
            {
                if (e.key.keysym.sym == SDLK_BACKSPACE)
                    events.backspacePressed = true;
                break;
            }
            switch (e.key.keysym.sym)
            {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK:
                events.escapePressed = true;
                break;
            case SDLK_F12:
                events.screenshotPressed = true;
                break;
            case SDLK_BACKSPACE:
                events.backspacePressed = true;
                break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                events.enterPressed = true;
                break;
            default:
                break;
            }
            break;
        case SDL_TEXTINPUT:
            events.text += e.text.text;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                pointerSource == Source::Touch)
                break;
            pointerSource = Source::Mouse;
            p.pressed = p.held = true;
            p.position = FromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                pointerSource != Source::Mouse)
                break;
            pointerSource = Source::None;
            p.held = false;
            p.released = true;
            p.position = FromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || pointerSource == Source::Touch)
                break;
            p.position = FromWindowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_FINGERDOWN:
            if (pointerSource != Source::None)
                break; // a second finger, or a finger while the mouse is held
            pointerSource = Source::Touch;
            fingerId = e.tfinger.fingerId;
            p.pressed = p.held = true;
            p.position = {e.tfinger.x * static_cast<float>(drawableWidth),
                          (1.0f - e.tfinger.y) * static_cast<float>(drawableHeight)};
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (pointerSource != Source::Touch || e.tfinger.fingerId != fingerId)
                break;
            p.position = {e.tfinger.x * static_cast<float>(drawableWidth),
                          (1.0f - e.tfinger.y) * static_cast<float>(drawableHeight)};
            if (e.type == SDL_FINGERUP)
            {
                pointerSource = Source::None;
                p.held = false;
                p.released = true;
            }
            break;
        default:
            break;
        }
    }
}

void SdlWindow::MakeCurrent()
{
    if (window && context)
        SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
}

void SdlWindow::Present()
{
    if (window)
        SDL_GL_SwapWindow(window);
}

} // namespace swirl
