#pragma once

#include "platform/math/Color.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace swirl
{

// Which texture a canvas command samples. The renderer keeps one GPU texture per page:
//  - Sprite: page `page` of SpriteAtlas::Shared() (RGBA8, straight alpha);
//  - Glyph: page `page` of TextEngine::Shared().Atlas() (8-bit distance field);
//  - None: plain colour (sample an opaque white texel).
// Both atlases store rows top to bottom and are uploaded as they are: texture coordinate (0, 0) is the
// first row in memory, the top-left of every picture, and v grows downwards.
enum class CanvasTextureKind : std::uint8_t
{
    None,
    Sprite,
    Glyph,
};

struct CanvasTexture
{
    CanvasTextureKind kind = CanvasTextureKind::None;
    int page = 0;
    constexpr bool operator==(const CanvasTexture&) const = default;
};

// How the fragment colour is made from the texel t and the vertex colour c:
//  - Normal: c * t.
//  - Silhouette: the picture's shape in the vertex colour: (c.rgb, c.a * t.a).
//  - Greyscale: (c.rgb * luma(t.rgb), c.a * t.a), luma = 0.299 r + 0.587 g + 0.114 b.
//  - Text: t.r is a glyph distance (0.5 on the edge). fill = smoothstep(0.5 - s, 0.5 + s, t.r) with
//    s = the vertex's softness; when the vertex's outlineEdge is below 0.5 the outline covers
//    line = smoothstep(outlineEdge - s, outlineEdge + s, t.r) in the vertex's outline colour o:
//    rgb = mix(o.rgb, c.rgb, fill), a = max(c.a * fill, o.a * line). Without outline: (c.rgb, c.a * fill).
enum class CanvasShading : std::uint8_t
{
    Normal,
    Silhouette,
    Greyscale,
    Text,
};

// A scissor rectangle in screen pixels, origin bottom-left; w == 0 means no clipping.
struct CanvasClip
{
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool Enabled() const { return w > 0; }
    constexpr bool operator==(const CanvasClip&) const = default;
};

struct CanvasVertex
{
    float x = 0, y = 0;           ///< screen pixels, origin bottom-left
    float u = 0, v = 0;           ///< texture coordinates, (0, 0) = top-left of the page
    std::uint8_t rgba[4] = {};    ///< straight alpha
    std::uint8_t outline[4] = {}; ///< Text shading: outline colour
    float outlineEdge = 0.5f;     ///< Text shading: distance value where the outline ends
    float softness = 0;           ///< Text shading: half-width of the edge's smoothing band
};

struct CanvasDrawCommand
{
    CanvasTexture texture;
    CanvasShading shading = CanvasShading::Normal;
    CanvasClip clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// What the interface hands the renderer each frame: indexed triangles in screen pixels, in draw order
// (sibling order, canvases by sorting order), to be drawn over the 3D picture with alpha blending
// (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) and no depth test. Consecutive triangles with the same texture,
// shading and clip share one command, so one draw call each.
class CanvasDrawList
{
public:
    std::vector<CanvasVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<CanvasDrawCommand> commands;

    void Clear()
    {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    bool Empty() const { return commands.empty(); }

    /// Appends a triangle list (indices relative to `verts`), joining the last command when texture,
    /// shading and clip match.
    void AddTriangles(const CanvasVertex* verts, std::size_t vertexCount, const std::uint32_t* localIndices,
                      std::size_t indexCount, CanvasTexture texture, CanvasShading shading, CanvasClip clip);
    /// A quad from four vertices in order around it (two triangles 0-1-2, 0-2-3).
    void AddQuad(const CanvasVertex (&quad)[4], CanvasTexture texture, CanvasShading shading,
                 CanvasClip clip);

    static void PackColor(Color c, std::uint8_t out[4]);
};

} // namespace swirl
