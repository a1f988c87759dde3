/*
 * Compares two ways of working out a mesh's outline normals: searching for vertices that share a
 * position, and being told which ones do through a list of ids. Both must agree on the built-in
 * shapes, and a list that doesn't fit the mesh must not leave it without normals.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>
#include <map>
#include <tuple>

using namespace swirl;

namespace
{

// Ids that give each distinct position its own number.
std::vector<std::uint32_t> IdsByPosition(const Mesh& mesh)
{
    std::map<std::tuple<float, float, float>, std::uint32_t> seen;
    std::vector<std::uint32_t> ids;
    // The size is read before the insertion, so a new position gets the next free number, while a
    // repeated one keeps its first: positions A, B, A give 0, 1, 0.
    for (Vector3 p : mesh.positions)
        ids.push_back(seen.emplace(std::make_tuple(p.x, p.y, p.z), static_cast<std::uint32_t>(seen.size()))
                          .first->second);
    return ids;
}

TEST(MeshPositionIdsTest, KnownSharedPositionsGiveTheSameOutlineAsASearch)
{
    for (const auto& mesh : {Mesh::Box({1, 2, 3}), Mesh::Cylinder(), Mesh::HexagonalPrism()})
    {
        Mesh searched, told;
        for (Mesh* m : {&searched, &told})
        {
            // Only the source data is copied, so the outline normals and bounds have to come from
            // each mesh's own MarkChanged.
            m->positions = mesh->positions;
            m->normals = mesh->normals;
            m->uvs = mesh->uvs;
            m->indices = mesh->indices;
        }
        searched.MarkChanged();
        told.MarkChanged(IdsByPosition(*mesh));
        // Stops here on a mismatch, since the loop below indexes both arrays.
        ASSERT_EQ(told.outlineNormals.size(), searched.outlineNormals.size());
        for (std::size_t i = 0; i < told.outlineNormals.size(); ++i)
            EXPECT_NEAR((told.outlineNormals[i] - searched.outlineNormals[i]).Magnitude(), 0.0f, 1e-6f) << i;
        EXPECT_EQ(told.BoundsMin(), searched.BoundsMin());
        EXPECT_EQ(told.BoundingRadius(), searched.BoundingRadius());
        EXPECT_GT(told.Version(), 0u);
    }
}

TEST(MeshPositionIdsTest, IdsThatDoNotFitFallBackToTheSearch)
{
    auto box = Mesh::Box();
    Mesh m;
    m.positions = box->positions;
    m.indices = box->indices;
    m.MarkChanged(std::vector<std::uint32_t>(3, 0)); // too few ids, and no normals yet
    EXPECT_EQ(m.normals.size(), m.positions.size());
    EXPECT_EQ(m.outlineNormals.size(), m.positions.size());
}

} // namespace
