/*
 * Gathers interface triangles into shared vertex and index arrays and splits them into commands by
 * texture, clip and mode. AddQuad builds a rectangle and passes it to AddTriangles, which extends
 * the last command or opens another. MarkCover must directly follow the adding of its quad,
 * because it records the current command count, and AddTriangles reads that count to keep later
 * triangles out of the cover's command.
 */
#include "platform/render/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace swirl
{

void UiDrawList::PackColor(Color c, std::uint8_t out[4])
{
    // Clamped first, so values above 1 don't wrap in a byte; 0.5 becomes 127.5 and rounds to 128.
    auto q = [](float v)
    { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    out[0] = q(c.r);
    out[1] = q(c.g);
    out[2] = q(c.b);
    out[3] = q(c.a);
}

void UiDrawList::AddTriangles(const Vertex* verts, std::size_t vertexCount, const std::uint32_t* localIndices,
                              std::size_t indexCount, const std::shared_ptr<Texture>& texture, ClipRect clip,
                              const UiTextureMode& mode)
{
    if (vertexCount == 0 || indexCount == 0)
        return;
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), verts, verts + vertexCount);
    auto first = static_cast<std::uint32_t>(indices.size());
    // Indices move from the caller's numbering to the shared array's: with base 8 and 4 vertices,
    // 2 becomes 10 and a stray 9 is held to 11.
    for (std::size_t i = 0; i < indexCount; ++i)
        indices.push_back(
            base + std::min<std::uint32_t>(localIndices[i], static_cast<std::uint32_t>(vertexCount - 1)));
    // A command is one unbroken run of indices, so joining also needs its end to meet `first`.
    if (!commands.empty() && cover.commands != commands.size() && commands.back().texture == texture &&
        commands.back().clip == clip && commands.back().mode == mode &&
        commands.back().firstIndex + commands.back().indexCount == first)
        commands.back().indexCount += static_cast<std::uint32_t>(indexCount);
    else
        commands.push_back({texture, first, static_cast<std::uint32_t>(indexCount), clip, mode});
}

void UiDrawList::MarkCover(const Vertex (&quad)[4])
{
    if (commands.empty())
        return;
    // Corners in order round the rectangle: 0-1 and 2-3 share a row, 1-2 and 3-0 a column.
    const bool upright =
        quad[0].y == quad[1].y && quad[2].y == quad[3].y && quad[1].x == quad[2].x && quad[3].x == quad[0].x;
    // A refused quad leaves an earlier cover in place.
    for (const Vertex& v : quad)
        if (!upright || !std::equal(v.rgba, v.rgba + 4, quad[0].rgba))
            return;
    cover.commands = static_cast<std::uint32_t>(commands.size());
    std::copy(quad[0].rgba, quad[0].rgba + 4, cover.rgba);
    cover.x0 = std::min(quad[0].x, quad[1].x);
    cover.x1 = std::max(quad[0].x, quad[1].x);
    cover.y0 = std::min(quad[0].y, quad[3].y);
    cover.y1 = std::max(quad[0].y, quad[3].y);
}

void UiDrawList::AddQuad(float x0, float y0, float x1, float y1, Color color,
                         const std::shared_ptr<Texture>& texture, float u0, float v0, float u1, float v1,
                         ClipRect clip)
{
    Vertex q[4] = {{x0, y0, u0, v0, {}}, {x1, y0, u1, v0, {}}, {x1, y1, u1, v1, {}}, {x0, y1, u0, v1, {}}};
    for (auto& v : q)
        PackColor(color, v.rgba);
    const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(q, 4, idx, 6, texture, clip);
}

} // namespace swirl
