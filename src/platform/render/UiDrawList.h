#pragma once

#include "platform/math/Color.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swirl
{

// A scissor rectangle in pixels, origin bottom-left; w == 0 means no clipping.
struct UiClipRect
{
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const UiClipRect&) const = default;
};

// How a command's texture is read. Plain multiplies texture and vertex colour. DistanceField reads the
// texture's alpha as a signed distance field (0.5 on the shape's edge, as the glyph atlas writes it):
// the shape is filled in the vertex colour with `smoothing` field units of soft edge on each side, and
// when outlineEdge < 0.5 the band between outlineEdge and 0.5 is drawn in outlineColor. Silhouette draws
// a plain texture's alpha in the vertex colour.
struct UiTextureMode
{
    bool distanceField = false;
    /// Plain textures only: the picture's shape in the vertex colour (rgb from the vertex, alpha
    /// vertex alpha x texture alpha), an interface image's material override.
    bool silhouette = false;
    float smoothing = 0.05f;
    float outlineEdge = 0.5f;
    Color outlineColor = Color::Clear();
    bool operator==(const UiTextureMode&) const = default;
};

// A quad over the whole picture that hides nearly all of what is under it (a result screen's dimmer).
// What the frame draws up to and including it is one picture that can be kept and shown again while the
// cover stays as it is, rather than drawing the world behind it every frame.
struct UiCover
{
    /// The commands up to and including the cover's; 0: no cover this frame.
    std::uint32_t commands = 0;
    std::uint8_t rgba[4] = {};
    /// Its bounds in pixels, origin bottom-left.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// What the interface canvas hands the renderer each frame: triangles in screen pixels (origin at the
// bottom-left, as pointer positions), drawn in order over the 3D picture with alpha blending.
// Consecutive triangles with the same texture and clip share one command and so one draw call.
class UiDrawList
{
public:
    struct Vertex
    {
        float x, y;           // pixels, origin bottom-left
        float u, v;           // texture coordinates, v = 0 at the texture's bottom row
        std::uint8_t rgba[4]; // multiplies the texture
    };
    using ClipRect = UiClipRect;
    struct Command
    {
        std::shared_ptr<Texture> texture; // null draws plain colour
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        ClipRect clip;
        UiTextureMode mode;
    };

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Command> commands;
    /// The last cover marked this frame.
    UiCover cover;

    void Clear()
    {
        vertices.clear();
        indices.clear();
        commands.clear();
        cover = {};
    }
    bool Empty() const { return commands.empty(); }

    /// Appends a triangle list (indices relative to the given vertices), joining the last command when the
    /// texture, clip and mode match.
    void AddTriangles(const Vertex* verts, std::size_t vertexCount, const std::uint32_t* localIndices,
                      std::size_t indexCount, const std::shared_ptr<Texture>& texture, ClipRect clip = {},
                      const UiTextureMode& mode = {});
    /// An axis-aligned quad from (x0, y0) to (x1, y1) with texture coordinates (u0, v0) to (u1, v1).
    void AddQuad(float x0, float y0, float x1, float y1, Color color,
                 const std::shared_ptr<Texture>& texture = nullptr, float u0 = 0, float v0 = 0, float u1 = 1,
                 float v1 = 1, ClipRect clip = {});

    /// Marks the quad just added (its four corners) as a cover when it is an upright rectangle of one
    /// colour; what is added next starts a command of its own.
    void MarkCover(const Vertex (&quad)[4]);

    static void PackColor(Color c, std::uint8_t out[4]);
};

} // namespace swirl
