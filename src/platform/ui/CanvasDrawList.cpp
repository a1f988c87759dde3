/*
 * Collects triangles into shared vertex and index arrays, with commands that each cover a run of
 * indices. AddQuad goes through AddTriangles, where runs are joined.
 */
#include "platform/ui/CanvasDrawList.h"

#include <algorithm>
#include <cmath>

namespace swirl
{

void CanvasDrawList::PackColor(Color c, std::uint8_t out[4])
{
    // NaN is replaced first because clamp would let it through to the rounding. A value of 0.5
    // gives 127.5, stored as 128.
    auto q = [](float v) {
        return static_cast<std::uint8_t>(
            std::lround(std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f) * 255.0f));
    };
    out[0] = q(c.r);
    out[1] = q(c.g);
    out[2] = q(c.b);
    out[3] = q(c.a);
}

void CanvasDrawList::AddTriangles(const CanvasVertex* verts, std::size_t vertexCount,
                                  const std::uint32_t* localIndices, std::size_t indexCount,
                                  CanvasTexture texture, CanvasShading shading, CanvasClip clip)
{
    // Also keeps vertexCount - 1 below from wrapping round.
    if (vertexCount == 0 || indexCount == 0)
        return;
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), verts, verts + vertexCount);
    auto first = static_cast<std::uint32_t>(indices.size());
    auto last = static_cast<std::uint32_t>(vertexCount - 1);
    // An index past the end is pulled back to this call's last vertex: with four vertices, 7
    // becomes 3.
    for (std::size_t i = 0; i < indexCount; ++i)
        indices.push_back(base + std::min(localIndices[i], last));
    if (!commands.empty())
    {
        // Only the last command may grow, since joining an earlier one would change the draw
        // order.
        CanvasDrawCommand& c = commands.back();
        if (c.texture == texture && c.shading == shading && c.clip == clip &&
            c.firstIndex + c.indexCount == first)
        {
            c.indexCount += static_cast<std::uint32_t>(indexCount);
            return;
        }
    }
    commands.push_back({texture, shading, clip, first, static_cast<std::uint32_t>(indexCount)});
}

void CanvasDrawList::AddQuad(const CanvasVertex (&quad)[4], CanvasTexture texture, CanvasShading shading,
                             CanvasClip clip)
{
    static constexpr std::uint32_t IDX[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(quad, 4, IDX, 6, texture, shading, clip);
}

} // namespace swirl
