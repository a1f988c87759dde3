/*
 * Dresses a level with one slab of land below the course and rows of decorative pieces beside its
 * floors. Build lays the slab, calls Place to choose the spots, then has AddPiece write every
 * piece's primitives into two shared meshes, one per colour, and hangs the results under one
 * object. Place gets its variety from Jitter, a hash of floor, side and slot numbers, and drops
 * candidates that come too near a course area or an accepted piece. Heights count from the land at
 * -GROUND_DEPTH, so a piece's height includes the whole rise to floor level.
 */
#include "content/templates/SceneryBuilder.h"

#include "content/templates/LevelBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace swirl
{
namespace SceneryBuilder
{

namespace
{
// How much ground a piece of each kind covers and how far its top rises over the floors, at scale 1:
// enough to be seen beside the course from the chase camera, low enough never to wall it in.
struct KindSize
{
    // Used for spacing only. AddPiece draws from its own numbers, so keep them in step: a Rock's
    // cap is 3.4 wide, 1.7 from its middle, within 1.8.
    float radius;
    float top;
};
KindSize SizeOf(SceneryKind kind)
{
    switch (kind)
    {
    case SceneryKind::Tree:
        return {1.6f, 3.5f};
    case SceneryKind::Rock:
        return {1.8f, 1.2f};
    case SceneryKind::Cactus:
        return {1.2f, 3.0f};
    case SceneryKind::IceSpike:
        return {1.4f, 4.0f};
    case SceneryKind::LavaRock:
        return {1.8f, 1.6f};
    case SceneryKind::Building:
        return {2.4f, 6.0f};
    }
    // Catches a kind without a case above. AddPiece has no such fallback and draws nothing for it,
    // so a new kind needs a case in both switches.
    return {1.5f, 2.0f};
}

// Beyond the course the land stretches this far, so its edge is lost in the haze.
constexpr float GROUND_MARGIN_X = 70.0f;
constexpr float GROUND_MARGIN_BEHIND = 40.0f;
constexpr float GROUND_MARGIN_AHEAD = 90.0f;

// A number in [0, 1) fixed by a piece's place, so the scenery is the same on every build and never draws
// on the game's random source.
float Jitter(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    // Each argument has its own multiplier, so the same numbers in another order give another
    // result. The offsets on b and c keep three zeros from hashing to zero.
    std::uint32_t h =
        (a * 0x9E3779B1u) ^ ((b + 0x7F4A7C15u) * 0x85EBCA77u) ^ ((c + 0x165667B1u) * 0xC2B2AE3Du);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Keeps the top 24 bits, which a float holds exactly. Converting all 32 could round the
    // largest values up to 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

struct Area
{
    float minX, maxX, minZ, maxZ;
    bool Near(float x, float z, float reach) const
    {
        // Tests a square of half-side `reach`, not a circle, so it is slightly stricter at
        // corners. Merely touching does not count as near.
        return x + reach > minX && x - reach < maxX && z + reach > minZ && z - reach < maxZ;
    }
};

// Everything a runner may stand on or the camera must see: floors, tile fields, hover platforms.
std::vector<Area> CourseAreas(const LevelData& level)
{
    std::vector<Area> areas;
    // A floor is centred on x but starts at z and runs forward by its length; fields and platforms
    // are centred on both axes.
    for (const FloorData& f : level.floors)
        areas.push_back({f.x - f.width / 2, f.x + f.width / 2, f.z, f.z + f.length});
    for (const HexagonFieldData& h : level.hexagonFields)
    {
        float half = static_cast<float>(h.fieldSize) * h.hexagonSize * 0.5f;
        areas.push_back({h.position.x - half, h.position.x + half, h.position.z - half, h.position.z + half});
    }
    for (const HoverPlatformData& p : level.hoverPlatforms)
        areas.push_back({p.position.x - p.size.x / 2, p.position.x + p.size.x / 2,
                         p.position.z - p.size.z / 2, p.position.z + p.size.z / 2});
    const FinishData& f = level.finish;
    areas.push_back({f.x - f.width / 2 - 1, f.x + f.width / 2 + 1, f.z - 1, f.z + 1});
    return areas;
}

// Appends a primitive to a merged mesh, turned, stretched and moved into the level's space.
void Append(Mesh& out, const Mesh& part, Vector3 position, Vector3 scale,
            Quaternion rotation = Quaternion::Identity())
{
    // The part's indices count from its own first vertex, so they shift by what the mesh already
    // holds: after 24 vertices, index 3 becomes 27.
    auto base = static_cast<std::uint32_t>(out.positions.size());
    for (std::size_t i = 0; i < part.positions.size(); ++i)
    {
        out.positions.push_back(position + rotation * Vector3::Scale(part.positions[i], scale));
        Vector3 n = part.normals[i];
        // Normals are divided by the scale, not multiplied, to stay perpendicular to a stretched
        // surface. No component of the scale may therefore be zero.
        out.normals.push_back((rotation * Vector3{n.x / scale.x, n.y / scale.y, n.z / scale.z}).Normalized());
        out.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vector2{});
    }
    for (std::uint32_t index : part.indices)
        out.indices.push_back(base + index);
}

// The round shapes have radius 0.5 and height 1, so the scale given to Append or Column reads
// directly as width, height and depth.
struct Primitives
{
    std::shared_ptr<Mesh> box = Mesh::Box();
    std::shared_ptr<Mesh> cylinder = Mesh::Cylinder(0.5f, 1.0f, 10);
    std::shared_ptr<Mesh> facetedCylinder = Mesh::Cylinder(0.5f, 1.0f, 6);
    std::shared_ptr<Mesh> cone = Mesh::Cone(0.5f, 1.0f, 8);
    std::shared_ptr<Mesh> sphere = Mesh::Sphere(0.5f, 10, 7);
};
const Primitives& Shapes()
{
    static const Primitives shapes;
    return shapes;
}

// A column of a primitive standing on `foot` (the primitives are centred on their middle).
void Column(Mesh& out, const Mesh& shape, Vector3 foot, float width, float height, float depth)
{
    Append(out, shape, foot + Vector3{0, height / 2, 0}, {width, height, depth});
}

// One piece: its main shape into `body`, its second colour into `accent`. Heights run from the land up.
void AddPiece(Mesh& body, Mesh& accent, SceneryKind kind, const Piece& p, float turn)
{
    const Primitives& s = Shapes();
    const float k = p.scale, h = p.height;
    const Vector3 at = p.position;
    // Swings the off-centre parts around the foot. Rock and Building have none, so `turn` leaves
    // them unchanged.
    Quaternion yaw = Quaternion::Euler(0, turn, 0);
    switch (kind)
    {
    case SceneryKind::Tree:
        Column(body, *s.cylinder, at, 0.6f * k, h - 2.0f * k, 0.6f * k);
        // The crown hides the trunk's end: at scale 1 and height 17 the trunk stops at 15 and this
        // sphere spans 13.9 to 17.1.
        Append(accent, *s.sphere, at + Vector3{0, h - 1.5f * k, 0}, Vector3::One() * (3.2f * k));
        Append(accent, *s.sphere, at + yaw * Vector3{0.9f * k, h - 2.6f * k, 0.3f * k},
               Vector3::One() * (2.0f * k));
        break;
    case SceneryKind::Rock:
        Column(body, *s.facetedCylinder, at, 3.0f * k, h - 0.4f * k, 3.0f * k);
        // The cap starts 0.1 * k below the body's top, so the two overlap without a gap, and it
        // ends exactly at h.
        Column(accent, *s.facetedCylinder, at + Vector3{0, h - 0.5f * k, 0}, 3.4f * k, 0.5f * k, 3.4f * k);
        break;
    case SceneryKind::Cactus:
    {
        Column(body, *s.cylinder, at, 0.9f * k, h - 0.45f * k, 0.9f * k);
        Append(body, *s.sphere, at + Vector3{0, h - 0.45f * k, 0}, Vector3::One() * (0.9f * k));
        for (float side : {-1.0f, 1.0f})
        {
            float armY = h - (side < 0 ? 2.2f : 1.6f) * k;
            // The cylinder is tipped onto its side first and then yawed, so it points along its
            // own offset. It runs from 0.15 * k to 1.05 * k, joining the trunk to the upright arm.
            Append(body, *s.cylinder, at + yaw * Vector3{side * 0.6f * k, armY, 0},
                   {0.5f * k, 0.9f * k, 0.5f * k}, yaw * Quaternion::Euler(0, 0, 90));
            Column(body, *s.cylinder, at + yaw * Vector3{side * 1.0f * k, armY, 0}, 0.5f * k, 1.1f * k,
                   0.5f * k);
        }
        Append(accent, *s.sphere, at + Vector3{0, h, 0}, Vector3::One() * (0.45f * k));
        break;
    }
    case SceneryKind::IceSpike:
        Column(body, *s.facetedCylinder, at, 1.6f * k, h - 3.0f * k, 1.6f * k);
        Column(accent, *s.cone, at + Vector3{0, h - 3.0f * k, 0}, 1.6f * k, 3.0f * k, 1.6f * k);
        // The subtraction stays positive because h includes GROUND_DEPTH: the lowest spike at
        // scale 1 is 14 + 4 * 0.75 = 17 high, which leaves this column 12.4.
        Column(body, *s.facetedCylinder, at + yaw * Vector3{1.3f * k, 0, 0.4f * k}, 1.0f * k, h - 4.6f * k,
               1.0f * k);
        Column(accent, *s.cone, at + yaw * Vector3{1.3f * k, h - 4.6f * k, 0.4f * k}, 1.0f * k, 2.2f * k,
               1.0f * k);
        break;
    case SceneryKind::LavaRock:
        Column(body, *s.facetedCylinder, at, 3.2f * k, h - 1.6f * k, 3.2f * k);
        Column(body, *s.cone, at + Vector3{0, h - 1.6f * k, 0}, 3.2f * k, 1.8f * k, 3.2f * k);
        Column(accent, *s.facetedCylinder, at + yaw * Vector3{1.6f * k, 0, -0.8f * k}, 1.4f * k, h - 2.6f * k,
               1.4f * k);
        break;
    case SceneryKind::Building:
        Column(body, *s.box, at, 4.2f * k, h - 0.4f * k, 4.2f * k);
        Column(accent, *s.box, at + Vector3{0, h - 0.4f * k, 0}, 4.5f * k, 0.4f * k, 4.5f * k);
        // The mast rises 1.6 * k above the piece's stated height, and its thickness does not grow
        // with the scale.
        Column(accent, *s.cylinder, at + Vector3{0, h, 0}, 0.15f, 1.6f * k, 0.15f);
        break;
    }
}

std::shared_ptr<Material> MaterialOf(Color colour, const std::optional<ThemePattern>& pattern)
{
    return pattern ? LevelBuilder::PatternedMaterialFor(colour, *pattern) : LevelBuilder::MaterialFor(colour);
}

GameObject& Part(GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh,
                 const std::shared_ptr<Material>& material, bool outline)
{
    GameObject& go = parent.GetScene().CreateGameObject(name, &parent.GetTransform());
    auto& renderer = go.AddComponent<MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterial(material);
    renderer.castsOutline = outline;
    return go;
}
} // namespace

std::vector<Piece> Place(const LevelData& level, const SceneryData& scenery)
{
    const KindSize size = SizeOf(scenery.kind);
    const std::vector<Area> course = CourseAreas(level);
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < level.floors.size(); ++i)
    {
        const FloorData& f = level.floors[i];
        // Even a floor shorter than the spacing gets one slot per side; length 20 at spacing 8
        // gives two. The spacing must be above zero.
        int count = std::max(1, static_cast<int>(std::floor(f.length / scenery.spacing)));
        for (int side : {-1, 1})
            for (int n = 0; n < count; ++n)
            {
                // Side becomes 0 or 2, avoiding a negative cast. Reordering these three numbers
                // gives each Jitter call below its own value.
                auto a = static_cast<std::uint32_t>(i), b = static_cast<std::uint32_t>(side + 1),
                     c = static_cast<std::uint32_t>(n);
                Piece p;
                p.scale = scenery.minScale + (scenery.maxScale - scenery.minScale) * Jitter(a, b, c);
                p.radius = size.radius * p.scale;
                // The piece's near rim stays at least `offset` from the floor's edge. With width
                // 10, offset 3, radius 2 and spacing 8, its centre lies 10 to 13.2 from the
                // floor's middle.
                float out =
                    f.width / 2 + scenery.offset + p.radius + Jitter(c, a, b) * scenery.spacing * 0.4f;
                // Each piece keeps to the middle half of its slot, so neighbours in a row are at
                // least half a spacing apart: at spacing 8, slots 0 and 1 give 2 to 6 and 10 to
                // 14.
                float z = f.z + scenery.spacing * (static_cast<float>(n) + 0.25f + 0.5f * Jitter(b, c, a));
                p.position = {f.x + static_cast<float>(side) * out, -GROUND_DEPTH, z};
                // The part above the floors varies from 0.75 to 1.25 of the kind's top; a Tree at
                // scale 1 is 16.625 to 18.375 high in all.
                p.height = GROUND_DEPTH + size.top * p.scale * (0.75f + 0.5f * Jitter(a + 7u, c, b));
                // Checks the whole course, since a spot beside one floor may lie on another. The
                // margin is under the full offset so that a piece's own floor does not reject it.
                bool crowds =
                    std::any_of(course.begin(), course.end(),
                                [&](const Area& area)
                                { return area.Near(p.position.x, z, p.radius + scenery.offset * 0.8f); });
                // Only accepted pieces count, so earlier floors win a contested spot. A rejected
                // candidate is not moved elsewhere; its slot stays empty.
                bool overlaps =
                    std::any_of(pieces.begin(), pieces.end(),
                                [&](const Piece& q)
                                {
                                    float dx = q.position.x - p.position.x, dz = q.position.z - z;
                                    return dx * dx + dz * dz < (q.radius + p.radius) * (q.radius + p.radius);
                                });
                if (!crowds && !overlaps)
                    pieces.push_back(p);
            }
    }
    return pieces;
}

void Build(GameObject& root, const LevelData& level, const ThemeData& theme)
{
    GameObject& scenery = root.GetScene().CreateGameObject("Scenery", &root.GetTransform());

    // Starting from zero and the finish gives the land a valid extent even when the level has no
    // floors.
    float minX = 0, maxX = 0, minZ = 0, maxZ = level.finish.z;
    for (const FloorData& f : level.floors)
    {
        minX = std::min(minX, f.x - f.width / 2);
        maxX = std::max(maxX, f.x + f.width / 2);
        minZ = std::min(minZ, f.z);
        maxZ = std::max(maxZ, f.z + f.length);
    }
    auto ground = std::make_shared<Mesh>();
    // The box is 1 thick and centred half a unit lower, so its top lies exactly where the pieces
    // stand. The z margins differ, which shifts the centre: a course from 0 to 200 gives land from
    // -40 to 290, centred on 125.
    Append(
        *ground, *Shapes().box,
        {(minX + maxX) / 2, -GROUND_DEPTH - 0.5f,
         (minZ - GROUND_MARGIN_BEHIND + maxZ + GROUND_MARGIN_AHEAD) / 2},
        {maxX - minX + 2 * GROUND_MARGIN_X, 1.0f, maxZ - minZ + GROUND_MARGIN_BEHIND + GROUND_MARGIN_AHEAD});
    ground->MarkChanged();
    Part(scenery, "Ground", ground, MaterialOf(theme.groundColor, theme.groundPattern), false);

    auto body = std::make_shared<Mesh>();
    auto accent = std::make_shared<Mesh>();
    std::vector<Piece> pieces = Place(level, theme.scenery);
    // The turn depends on the index among accepted pieces, so dropping one piece changes the turn
    // of those after it.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        AddPiece(*body, *accent, theme.scenery.kind, pieces[i],
                 360.0f * Jitter(static_cast<std::uint32_t>(i), 3u, 11u));
    body->MarkChanged();
    accent->MarkChanged();
    Part(scenery, "Pieces", body, MaterialOf(theme.scenery.color, theme.scenery.pattern), true);
    Part(scenery, "Accents", accent, LevelBuilder::MaterialFor(theme.scenery.accent), true);
}

} // namespace SceneryBuilder
} // namespace swirl
