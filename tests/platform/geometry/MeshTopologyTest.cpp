/*
 * Builds meshes, damages some on purpose and checks what the closure search says of them.
 * FindClosureFault returns an empty string for a closed mesh and otherwise a text that names the
 * fault. It takes raw positions or the ids Weld returns, so corners that differ by a rounding step
 * are welded first.
 */
#include "platform/geometry/MeshTopology.h"

#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

using namespace swirl;

namespace
{

TEST(MeshTopologyTest, WeldJoinsCornersWithinTheTolerance)
{
    auto box = Mesh::Box();
    EXPECT_EQ(MeshTopology::FindClosureFault(box->positions, box->indices), "");
    // One copy of a corner a float step away: closed only when welded with a tolerance.
    box->positions[0].x += 1e-6f;
    EXPECT_NE(MeshTopology::FindClosureFault(box->positions, box->indices), "");
    std::vector<std::uint32_t> ids = MeshTopology::Weld(box->positions, 1e-5f);
    EXPECT_EQ(MeshTopology::FindClosureFault(ids, box->indices), "");
    // An id is at most its own corner's index, so corners sharing an id are named by an index no
    // later than the first of them.
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_LE(ids[i], i);
}

TEST(MeshTopologyTest, NamesTheFaultyEdge)
{
    auto box = Mesh::Box();
    auto open = box->indices;
    // Three indices are one triangle, so its neighbours' edges lose their partner.
    open.resize(open.size() - 3);
    EXPECT_NE(MeshTopology::FindClosureFault(box->positions, open).find("no triangle on its other side"),
              std::string::npos);
    auto doubled = box->indices;
    // The first triangle listed twice runs its edges twice in one direction.
    doubled.insert(doubled.end(), box->indices.begin(), box->indices.begin() + 3);
    EXPECT_NE(MeshTopology::FindClosureFault(box->positions, doubled).find("run the same way"),
              std::string::npos);
    auto pastEnd = box->indices;
    pastEnd[0] = 1000;
    EXPECT_NE(MeshTopology::FindClosureFault(box->positions, pastEnd).find("points past"), std::string::npos);
}

TEST(MeshTopologyTest, MeshesBuiltByTheEngineAreClosed)
{
    for (const auto& mesh : {Mesh::Sphere(0.5f, 24, 14), Mesh::Torus(), Mesh::Cylinder(), Mesh::Capsule()})
    {
        std::vector<std::uint32_t> ids = MeshTopology::Weld(mesh->positions, 1e-6f);
        EXPECT_EQ(MeshTopology::FindClosureFault(ids, mesh->indices), "");
    }
}

} // namespace
