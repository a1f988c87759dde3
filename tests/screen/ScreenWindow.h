#pragma once

#include "platform/render/GlRenderBackend.h"
#include "platform/render/SceneRenderer.h"
#include "platform/window/SdlWindow.h"
#include "screen/VirtualDisplay.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace swirl::test
{

// One private X server and a window on it, for a suite that renders in its own process. `ready` is false
// (and `error` says why) when the display is missing or the window would not open.
struct ScreenWindow
{
    VirtualDisplay display;
    SdlWindow window;
    std::string error;
    bool ready = false;

    ScreenWindow()
    {
        if (!display.Available())
        {
            error = display.Why();
            return;
        }
        WindowOptions options;
        options.vsync = false;
        ready = window.Open(options, error);
    }
};

// A suite that draws scenes in its own window: one window for the whole suite, a fresh renderer on it
// for each test. A test fails when no display can be started.
class WindowRenderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { screen = new ScreenWindow(); }
    static void TearDownTestSuite()
    {
        delete screen;
        screen = nullptr;
    }

    void SetUp() override
    {
        if (!screen->display.Available())
            GTEST_FAIL() << "no virtual display: " << screen->error;
        ASSERT_TRUE(screen->ready) << screen->error;
        auto gl = std::make_unique<GlRenderBackend>(screen->window.IsGles());
        std::string error;
        ASSERT_TRUE(gl->Initialize(error)) << error;
        renderer = std::make_unique<SceneRenderer>(std::move(gl));
    }

    /// The window's drawable size in pixels, and its pixel count.
    int Width() const { return screen->window.DrawableWidth(); }
    int Height() const { return screen->window.DrawableHeight(); }
    std::int64_t Pixels() const { return static_cast<std::int64_t>(Width()) * Height(); }

    inline static ScreenWindow* screen = nullptr;
    std::unique_ptr<SceneRenderer> renderer;
};

} // namespace swirl::test
