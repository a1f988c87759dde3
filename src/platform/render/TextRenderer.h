#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextLayout.h"

#include <string>

namespace swirl
{

// A line of rich text in the world (floating texts, name tags, the health bar's number), in its object's
// local x-y plane, centred on the object and optionally turned to the camera. One font-size unit is
// WORLD_UNITS_PER_SIZE world units of em height. The scene renderer draws it after the scene's
// transparent things, tested against depth: filled from the glyphs' distance fields, with an outline
// band when outlineColor is not clear, markup colours per letter and <bounce> letters hopping in game
// time.
class TextRenderer : public Renderer
{
public:
    static constexpr float WORLD_UNITS_PER_SIZE = 0.25f;

    const char* TypeName() const override { return "TextRenderer"; }
    void Inspect(nlohmann::json& out) const override;

    void SetText(std::string value);
    const std::string& GetText() const { return text; }
    float fontSize = 3.0f;
    Color color = Color::White();
    /// Drawn around the glyphs; clear draws none.
    Color outlineColor = Color::Clear();
    /// Outline thickness in ems of the letters' size (the atlas keeps distance for about 0.15 em).
    float outlineWidth = 0.12f;
    bool faceCamera = true;

    /// The laid-out box of the text in local units, centred on the object (rebuilt when text or size
    /// changed). Without a usable font the box is estimated from the character count.
    Rect TextBounds();
    /// Lays the text out again at once (after a change), so that TextBounds is current.
    void ForceMeshUpdate();
    /// The glyph quads of the text in layout pixels, centred on the object (current after a change);
    /// LayoutScale() turns them into local units. Empty without a usable font.
    const TextLayout& Layout();
    /// Local units per layout pixel at the current font size.
    float LayoutScale() const;

    TextRenderer() : Renderer(RendererKind::Text) { castsOutline = false; }

private:
    std::string text;
    Rect bounds;
    TextLayout layout;
    std::string laidOutText;
    float laidOutSize = -1;
};

} // namespace swirl
