#include "ui/CoinPositioner.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"

namespace swirl
{

void CoinPositioner::Start()
{
    UpdatePos();
}

void CoinPositioner::UpdatePos()
{
    Label* label = snapToThis.Get();
    if (!label)
        return;
    const TextLayout& layout = label->GetLayout();
    if (layout.lines.empty() || layout.lines[0].charCount == 0)
        return;
    const TextChar& first = layout.chars[static_cast<std::size_t>(layout.lines[0].firstChar)];
    float x = first.TopLeft().x;
    // The offsets are reference pixels of the 720-wide canvas; under a canvas world space is screen
    // pixels, so they are scaled by the canvas's factor (1 on a 720-pixel-wide screen).
    float scale = 1;
    if (Canvas* canvas = label->GetGameObject().GetComponentInParent<Canvas>())
        scale = canvas->ScaleFactor();
    Vector3 labelPos = label->GetTransform().GetPosition();
    GetTransform().SetPosition({(x * 0.5f - 110.0f) * scale + labelPos.x, labelPos.y, 1});
}

} // namespace swirl
