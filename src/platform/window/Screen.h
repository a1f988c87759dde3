#pragma once

#include "platform/math/Rect.h"

namespace swirl
{

enum class ScreenOrientation
{
    Portrait,
    Landscape,
};

/// How far the unobstructed part of the screen stays from each edge (notches, rounded corners), in pixels.
struct SafeAreaInsets
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    constexpr bool operator==(const SafeAreaInsets&) const = default;
};

// The screen the game draws on: its size in pixels, orientation, safe area and pixel density. The window
// backend keeps it up to date (resizes); headless runs use a phone-shaped 450 x 800 unless told otherwise.
class Screen
{
public:
    static constexpr int HEADLESS_WIDTH = 450;
    static constexpr int HEADLESS_HEIGHT = 800;

    int Width() const { return width; }
    int Height() const { return height; }
    /// Portrait when the screen is at least as tall as it is wide.
    ScreenOrientation Orientation() const
    {
        return height >= width ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
    }
    /// Physical pixels per layout pixel (1 headless).
    float DpiScale() const { return dpiScale; }
    const SafeAreaInsets& Insets() const { return insets; }
    /// The unobstructed rectangle in pixels, origin at the bottom-left; insets larger than the screen are
    /// clipped so the rectangle never has a negative size.
    Rect SafeArea() const;

    void SetSize(int widthPixels, int heightPixels);
    void SetDpiScale(float scale) { dpiScale = scale > 0 ? scale : 1.0f; }
    void SetSafeAreaInsets(SafeAreaInsets value) { insets = value; }
    /// Back to the headless defaults.
    void Reset() { *this = Screen(); }

private:
    int width = HEADLESS_WIDTH;
    int height = HEADLESS_HEIGHT;
    float dpiScale = 1.0f;
    SafeAreaInsets insets;
};

} // namespace swirl
