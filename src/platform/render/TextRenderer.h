#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/Renderer.h"

#include <string>

namespace swirl
{

// A line of rich text in the world (floating texts, name tags, the health bar's number), in its object's
// local x-y plane, centred on the object and optionally turned to the camera. One font-size unit is
// WORLD_UNITS_PER_SIZE world units of em height.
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
    bool faceCamera = true;

    /// The laid-out box of the text in local units, centred on the object (rebuilt when text or size
    /// changed). Without a usable font the box is estimated from the character count.
    Rect TextBounds();
    /// Lays the text out again at once (after a change), so that TextBounds is current.
    void ForceMeshUpdate();

    TextRenderer() { castsOutline = false; }

private:
    std::string text;
    Rect bounds;
    std::string laidOutText;
    float laidOutSize = -1;
};

} // namespace swirl
