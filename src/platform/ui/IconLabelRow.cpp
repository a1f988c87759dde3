#include "platform/ui/IconLabelRow.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
// A little room either side of the measured text, so rounding never clips or wraps the last letter.
constexpr float TEXT_SLACK = 4;

// Puts a child's pivot at x of its parent's local space, keeping its height and depth.
void PlaceAt(RectTransform& child, float x)
{
    Vector3 p = child.GetLocalPosition();
    child.SetLocalPosition({x, p.y, p.z});
}
} // namespace

void IconLabelRow::Inspect(nlohmann::json& out) const
{
    out["gap"] = gap;
    out["padding"] = padding;
    out["minFontSize"] = minFontSize;
}

void IconLabelRow::LateUpdate()
{
    Layout();
}

void IconLabelRow::Layout()
{
    RectTransform* row = RectTransform::Of(GetGameObject());
    Label* text = label.Get();
    RectTransform* textRect = text ? RectTransform::Of(text->GetGameObject()) : nullptr;
    if (!row || !textRect)
        return;
    if (designFontSize <= 0)
        designFontSize = text->GetFontSize();
    RectTransform* picture = icon.Get();
    const bool withIcon = picture && picture->GetGameObject().ActiveSelf();
    const float iconWidth = withIcon ? picture->GetSize().x * std::fabs(picture->GetLocalScale().x) : 0;
    const float iconPart = withIcon ? iconWidth + gap : 0;
    const float rowWidth = row->GetSize().x;

    if (text->GetText() != laidText || withIcon != laidWithIcon || rowWidth != laidWidth)
    {
        laidText = text->GetText();
        laidWithIcon = withIcon;
        laidWidth = rowWidth;
        text->SetFontSize(designFontSize);
        float need = text->GetPreferredSize().x;
        const float room = rowWidth - 2 * padding - iconPart - TEXT_SLACK;
        if (need > room && need > 0)
        {
            // English runs wider than Chinese: a caption that would push past the row's ends is set
            // smaller rather than let its icon cover its first letters.
            text->SetFontSize(std::max(minFontSize, designFontSize * std::max(room, 0.0f) / need));
            need = text->GetPreferredSize().x;
        }
        textRect->SetSize({need + TEXT_SLACK, textRect->GetSize().y});
    }

    const float textWidth = textRect->GetSize().x;
    const float left = row->GetRect().Center().x - (iconPart + textWidth) / 2;
    if (withIcon)
        PlaceAt(*picture, left + iconWidth * picture->GetPivot().x);
    PlaceAt(*textRect, left + iconPart + textWidth * textRect->GetPivot().x);
}

} // namespace swirl
