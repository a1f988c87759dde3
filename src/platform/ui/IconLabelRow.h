#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"

#include <string>

namespace swirl
{

class Label;
class RectTransform;

// An icon and a caption side by side, centred as a pair on the row's own rectangle: the caption takes the
// width its text needs, the icon keeps its size and sits left of it, a gap between them. A caption too
// wide for the row with its icon is set smaller (never below minFontSize) so the pair fits; a hidden icon
// leaves the caption centred alone. The pair is laid out again after every frame's updates, so a text
// written or switched to another language during the frame, or a caption its screen moved back, is in
// place before the frame is drawn.
class IconLabelRow : public Behaviour
{
public:
    const char* TypeName() const override { return "IconLabelRow"; }
    void Inspect(nlohmann::json& out) const override;
    void LateUpdate() override;

    /// Places icon and caption now (the row's rectangle, the caption's text and the icon's being shown
    /// as they are at this moment).
    void Layout();

    /// The picture left of the caption; none lays out the caption alone.
    Ref<RectTransform> icon;
    /// The caption; its font size when the row first lays it out is the size it is shown at when it fits.
    Ref<Label> label;
    /// Space between the icon's right edge and the caption's first letter, in canvas units.
    float gap = 10;
    /// Room kept free at each end of the row, in canvas units.
    float padding = 0;
    /// The smallest font a caption too long for the row is shrunk to.
    float minFontSize = 16;

private:
    float designFontSize = 0;
    // What the last layout was made for, so an unchanged row costs no text measuring.
    std::string laidText;
    bool laidWithIcon = false;
    float laidWidth = -1;
};

} // namespace swirl
