/*
 * Keeps a drawing size of at least one pixel per side and cuts the insets down to fit it.
 */
#include "platform/window/Screen.h"

#include <algorithm>

namespace swirl
{

void Screen::SetSize(int widthPixels, int heightPixels)
{
    width = std::max(1, widthPixels);
    height = std::max(1, heightPixels);
}

Rect Screen::SafeArea() const
{
    int left = std::clamp(insets.left, 0, width);
    // Left wins over right: with width 100, insets of 80 and 50 become 80 and 20, leaving width 0.
    int right = std::clamp(insets.right, 0, width - left);
    int bottom = std::clamp(insets.bottom, 0, height);
    int top = std::clamp(insets.top, 0, height - bottom);
    return Rect(static_cast<float>(left), static_cast<float>(bottom),
                static_cast<float>(width - left - right), static_cast<float>(height - bottom - top));
}

} // namespace swirl
