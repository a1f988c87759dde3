#include "platform/render/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace swirl
{

void UiDrawList::PackColor(Color c, std::uint8_t out[4])
{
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
    for (std::size_t i = 0; i < indexCount; ++i)
        indices.push_back(
            base + std::min<std::uint32_t>(localIndices[i], static_cast<std::uint32_t>(vertexCount - 1)));
    if (!commands.empty() && commands.back().texture == texture && commands.back().clip == clip &&
        commands.back().mode == mode && commands.back().firstIndex + commands.back().indexCount == first)
        commands.back().indexCount += static_cast<std::uint32_t>(indexCount);
    else
        commands.push_back({texture, first, static_cast<std::uint32_t>(indexCount), clip, mode});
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
