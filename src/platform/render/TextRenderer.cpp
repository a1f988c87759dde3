/*
 * Lays text out at a fixed pixel size and scales the resulting box to local units. SetText and a
 * write to fontSize lay nothing out; Layout and TextBounds compare both with the values of the
 * last layout and call ForceMeshUpdate on a mismatch, so several changes in a row cost one layout.
 */
#include "platform/render/TextRenderer.h"

#include "platform/engine/EngineContext.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextEngine.h"

#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
// Layout runs in pixels at this size; the result is scaled down to the world.
constexpr float LAYOUT_PIXELS = 32.0f;
} // namespace

void TextRenderer::SetText(std::string value)
{
    text = std::move(value);
}

void TextRenderer::ForceMeshUpdate()
{
    laidOutText = text;
    laidOutSize = fontSize;
    float scale = LayoutScale();
    TextLayoutSettings settings;
    settings.fontSize = LAYOUT_PIXELS;
    settings.horizontal = HorizontalAlignment::Center;
    settings.vertical = VerticalAlignment::Middle;
    Rect laid;
    bool measured = false;
    // Cleared first, so without a font the quads of an earlier text don't linger.
    layout = TextLayout{};
    TextEngine& engine = GetScene().Engine().GetTextEngine();
    if (engine.Fonts().FaceCount() > 0)
    {
        layout = engine.Layout(text, settings);
        laid = layout.bounds;
        measured = true;
    }
    if (!measured)
    {
        // No font on this machine: half an em per character keeps tags and flags placed sensibly.
        float width = static_cast<float>(text.size()) * LAYOUT_PIXELS * 0.5f;
        // Four bytes of text give 4 * 32 * 0.5 = 64 pixels, so x runs from -32 to 32; markup
        // counts too.
        laid = Rect{-width / 2, -LAYOUT_PIXELS / 2, width, LAYOUT_PIXELS};
    }
    bounds = Rect{laid.x * scale, laid.y * scale, laid.width * scale, laid.height * scale};
}

float TextRenderer::LayoutScale() const
{
    // At size 3 this is 3 * 0.25 / 32, about 0.0234, so a 32-pixel em becomes 0.75 units.
    return fontSize * WORLD_UNITS_PER_SIZE / LAYOUT_PIXELS;
}

const TextLayout& TextRenderer::Layout()
{
    if (laidOutText != text || laidOutSize != fontSize)
        ForceMeshUpdate();
    return layout;
}

Rect TextRenderer::TextBounds()
{
    if (laidOutText != text || laidOutSize != fontSize)
        ForceMeshUpdate();
    return bounds;
}

void TextRenderer::Inspect(nlohmann::json& out) const
{
    out["text"] = text;
    out["fontSize"] = fontSize;
    out["color"] = {color.r, color.g, color.b, color.a};
    out["alpha"] = color.a;
    out["outlineColor"] = {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a};
    out["faceCamera"] = faceCamera;
}

} // namespace swirl
