#pragma once

#include "platform/render/Mesh.h"

#include <array>
#include <memory>
#include <utility>

namespace swirl
{

/// A solid of unit cubes, one for each cell of [0, size) on every axis that `filled(x, y, z)` picks:
/// a face wherever a filled cell meets an empty one, wound outwards, with its own normal and UVs.
/// Concave shapes, rings and islands come out with exact corners and faces lying in axis planes.
/// Null when no cell is filled.
template <class Filled> std::shared_ptr<Mesh> VoxelSolid(int size, Filled filled)
{
    auto inside = [&](int x, int y, int z)
    { return x >= 0 && y >= 0 && z >= 0 && x < size && y < size && z < size && filled(x, y, z); };
    auto mesh = std::make_shared<Mesh>();
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            for (int z = 0; z < size; ++z)
            {
                if (!inside(x, y, z))
                    continue;
                for (int axis = 0; axis < 3; ++axis)
                    for (int sign : {-1, 1})
                    {
                        std::array<int, 3> n = {x, y, z};
                        n[static_cast<std::size_t>(axis)] += sign;
                        if (inside(n[0], n[1], n[2]))
                            continue;
                        Vector3 base{float(x), float(y), float(z)}, eb{}, ec{}, normal{};
                        if (sign > 0)
                            base[axis] += 1;
                        eb[(axis + 1) % 3] = 1;
                        ec[(axis + 2) % 3] = 1;
                        normal[axis] = float(sign);
                        std::array<Vector3, 4> c = {base, base + eb, base + eb + ec, base + ec};
                        if (sign < 0)
                            std::swap(c[1], c[3]);
                        auto first = static_cast<std::uint32_t>(mesh->positions.size());
                        for (Vector3 p : c)
                        {
                            mesh->positions.push_back(p);
                            mesh->normals.push_back(normal);
                            mesh->uvs.push_back({p[(axis + 1) % 3], p[(axis + 2) % 3]});
                        }
                        mesh->indices.insert(mesh->indices.end(),
                                             {first, first + 1, first + 2, first, first + 2, first + 3});
                    }
            }
    if (mesh->indices.empty())
        return nullptr;
    mesh->MarkChanged();
    return mesh;
}

} // namespace swirl
