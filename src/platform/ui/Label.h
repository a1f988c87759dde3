#pragma once

#include "platform/math/Rect.h"
#include "platform/text/RichTextParser.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace swirl
{

// A rich-text label: markup (<size>, <color>, <b>, <bounce>) laid out in its rectangle by the shared
// text engine and drawn from the glyph atlas, with an outline colour and the alpha fades animate.
// Layout runs when the text, the size or the rectangle changed and something asks for it (drawing,
// GetLayout, GetTextBounds), so several changes in one frame cost one layout.
class Label : public Graphic
{
public:
    const char* TypeName() const override { return "Label"; }
    void Inspect(nlohmann::json& out) const override;
    void Populate(CanvasPaint& paint) const override;

    const std::string& GetText() const { return text; }
    void SetText(std::string value);

    float GetFontSize() const { return fontSize; }
    void SetFontSize(float value);
    HorizontalAlignment GetHorizontalAlignment() const { return horizontal; }
    VerticalAlignment GetVerticalAlignment() const { return vertical; }
    void SetAlignment(HorizontalAlignment h, VerticalAlignment v);
    bool GetWrap() const { return wrap; }
    void SetWrap(bool value);
    /// Shrinks (or grows) the font between the two sizes to fit the rectangle.
    void SetAutoSize(bool enabled, float minSize = 10, float maxSize = 72);
    void SetLineSpacing(float value);

    Color GetOutlineColor() const { return outlineColor; }
    void SetOutlineColor(Color value) { outlineColor = value; }
    /// Outline thickness in ems of each letter (0: none; about 0.15 at most).
    float GetOutlineWidth() const { return outlineWidth; }
    void SetOutlineWidth(float value) { outlineWidth = value; }

    /// The laid-out text (up to date with the current text and rectangle).
    const TextLayout& GetLayout() const;
    /// Lays the text out now, even if nothing seems to have changed.
    void ForceLayout() const;
    /// The text's box in the label's own space (relative to its pivot), after layout.
    Rect GetTextBounds() const { return GetLayout().bounds; }
    /// Width and height the text needs without wrapping.
    Vector2 GetPreferredSize() const;

private:
    TextLayoutSettings Settings() const;
    void MarkDirty() { dirty = true; }

    std::string text;
    float fontSize = 36;
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Middle;
    bool wrap = false;
    bool autoSize = false;
    float minFontSize = 10, maxFontSize = 72;
    float lineSpacing = 1;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;

    mutable RichText parsed;
    mutable bool parsedValid = false;
    mutable TextLayout layout;
    mutable bool dirty = true;
    mutable Rect layoutRect;
};

} // namespace swirl
