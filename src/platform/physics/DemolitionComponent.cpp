/*
 * Breaks a wall into convex fragments that take over its look, tag, layer, mass and motion.
 * Prepare does the costly part ahead: it cuts the box and builds a pooled object for each
 * fragment. Demolish then uses that cut if it still fits the wall, or makes a new one on the spot,
 * places the fragments, announces them and destroys the wall. The demolished flag lets this happen
 * once, and the prepared cut holds the handles to the pooled objects, so they must be freed before
 * it is replaced.
 */
#include "platform/physics/DemolitionComponent.h"

#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/VoronoiFracture.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{

// Fragments are made at world scale 1 whatever the wall's scale: the cut is in world units.
constexpr Vector3 FRAGMENT_SCALE{1, 1, 1};

} // namespace

DemolitionComponent::DemolitionComponent() = default;
DemolitionComponent::DemolitionComponent(int fragmentCount, std::uint64_t seed)
    : fragmentCount(fragmentCount), seed(seed)
{
}
DemolitionComponent::~DemolitionComponent() = default;

void DemolitionComponent::Inspect(nlohmann::json& out) const
{
    out["fragmentCount"] = fragmentCount;
    out["seed"] = seed;
    out["demolished"] = demolished;
}

// Without a BoxCollider the wall counts as a unit cube around its origin. The size comes back in
// world units, while the centre stays in the wall's local space.
void DemolitionComponent::BoxOf(Vector3& worldSize, Vector3& center) const
{
    const GameObject& wall = GetGameObject();
    Vector3 boxSize{1, 1, 1};
    center = {};
    if (auto* box = wall.GetComponent<BoxCollider>())
    {
        center = box->GetCenter();
        boxSize = box->GetSize();
    }
    Vector3 scale = wall.GetTransform().GetLossyScale();
    worldSize = {std::fabs(boxSize.x * scale.x), std::fabs(boxSize.y * scale.y),
                 std::fabs(boxSize.z * scale.z)};
}

// Uses nothing but its arguments, so the cut depends on size, count and seed; these are stored in
// it for IsPrepared to compare later.
DemolitionComponent::Cut DemolitionComponent::MakeCut(const std::string& wallName, Vector3 worldSize,
                                                      int count, std::uint64_t seed)
{
    Cut cut{wallName, worldSize, count, seed, {}};
    std::vector<VoronoiFracture::Cell> cells = VoronoiFracture::FractureBox(worldSize, count, seed);
    cut.fragments.reserve(cells.size());
    for (VoronoiFracture::Cell& cell : cells)
    {
        auto geometry = std::make_shared<const ConvexGeometry>(std::move(cell.geometry));
        auto mesh = std::make_shared<Mesh>();
        mesh->positions = geometry->positions;
        mesh->normals = geometry->normals;
        mesh->indices = geometry->indices;
        mesh->MarkChanged();
        auto shape = ConvexHullCollider::BuildShape(geometry->corners, FRAGMENT_SCALE);
        std::string name = Str(wallName, "_Fragment", cut.fragments.size());
        cut.fragments.push_back({std::move(name),
                                 std::move(geometry),
                                 std::move(mesh),
                                 std::move(shape),
                                 cell.centroid,
                                 cell.volume,
                                 {}});
    }
    return cut;
}

// Collects what the fragments inherit. It runs once when the pool is made and again at the break,
// because material, mass and parent may have changed in between.
DemolitionComponent::Bequest DemolitionComponent::BequestOf(const Cut& cut) const
{
    const GameObject& wall = GetGameObject();
    Bequest b;
    Renderer* look = wall.GetComponent<Renderer>();
    if (!look)
        look = wall.GetComponentInChildren<Renderer>(true);
    b.material = look ? look->GetSharedMaterial() : nullptr;
    b.body = wall.GetComponent<RigidBody>();
    for (const Fragment& c : cut.fragments)
        b.totalVolume += c.volume;
    // A wall with a body passes on that body's mass; one without gets density times the summed
    // fragment volume.
    b.totalMass = b.body ? b.body->GetMass() : density * b.totalVolume;
    Transform* parent = wall.GetTransform().GetParent();
    Vector3 parentScale = parent ? parent->GetLossyScale() : Vector3::One();
    // Cancels the parent's scale so that fragments end up at world scale 1: a parent scale of (2,
    // 1, 4) gives (0.5, 1, 0.25). A zero axis has no inverse and uses 1.
    auto inverse = [](float s) { return s != 0 ? 1.0f / s : 1.0f; };
    b.unitScale = {inverse(parentScale.x), inverse(parentScale.y), inverse(parentScale.z)};
    return b;
}

// Moves the mesh, geometry and shape out of the cell, so a cell can furnish one object only. Name,
// centroid and volume stay behind for the break.
void DemolitionComponent::Furnish(GameObject& f, Fragment& cell, const Bequest& bequest)
{
    Renderer& renderer = f.AddComponent<Renderer>();
    renderer.SetSharedMaterial(bequest.material);
    renderer.tuckOutline = true;
    renderer.SetMesh(std::move(cell.mesh));
    auto& hull = f.AddComponent<ConvexHullCollider>(std::move(cell.geometry));
    // Must follow the line above, as giving the collider its geometry clears any prepared shape.
    hull.SetPreparedShape(std::move(cell.shape), FRAGMENT_SCALE);
    // Mass is shared by volume: with a total mass of 10, a fragment holding 2 of 8 volume units
    // weighs 2.5.
    f.AddComponent<RigidBody>(static_cast<float>(bequest.totalMass * cell.volume / bequest.totalVolume));
}

void DemolitionComponent::MakePool()
{
    GameObject& wall = GetGameObject();
    Scene& scene = wall.GetScene();
    Bequest bequest = BequestOf(prepared);
    for (Fragment& cell : prepared.fragments)
    {
        GameObject& f = scene.CreatePooled(cell.name, wall);
        f.SetTag(wall.Tag());
        f.SetLayer(wall.Layer());
        Furnish(f, cell, bequest);
        cell.pooled = f;
    }
}

void DemolitionComponent::DropPool()
{
    // A handle whose object is already gone gives null and is skipped.
    for (Fragment& cell : prepared.fragments)
        if (GameObject* f = cell.pooled.Get())
            GetScene().FreePooled(*f);
}

bool DemolitionComponent::Prepare()
{
    if (demolished)
        return false;
    if (!IsPrepared())
    {
        // The old cut holds the handles to the old pool, so the pool has to be freed before the
        // cut is overwritten.
        DropPool();
        Vector3 size, center;
        BoxOf(size, center);
        prepared = MakeCut(GetGameObject().Name(), size, fragmentCount, seed);
        MakePool();
    }
    // A cut that produced no fragments is kept as well, so asking again with the same wall doesn't
    // repeat the work.
    return !prepared.fragments.empty();
}

bool DemolitionComponent::IsPrepared() const
{
    // A count of 0 stands for no cut at all.
    if (demolished || prepared.count == 0 || prepared.count != fragmentCount || prepared.seed != seed)
        return false;
    Vector3 size, center;
    BoxOf(size, center);
    // The sizes must match exactly, as the fragments were cut for that box. Position, rotation and
    // box centre aren't compared because Demolish reads them afresh.
    return size.x == prepared.size.x && size.y == prepared.size.y && size.z == prepared.size.z;
}

std::vector<Ref<GameObject>> DemolitionComponent::PooledFragments() const
{
    std::vector<Ref<GameObject>> out;
    if (!IsPrepared())
        return out;
    for (const Fragment& cell : prepared.fragments)
        if (GameObject* f = cell.pooled.Get(); f && f->IsPooled())
            out.emplace_back(*f);
    return out;
}

std::vector<Ref<GameObject>> DemolitionComponent::Demolish()
{
    std::vector<Ref<GameObject>> fragments;
    GameObject& wall = GetGameObject();
    if (demolished || wall.IsPendingDestroy())
        return fragments;
    Vector3 worldSize, boxCenter;
    BoxOf(worldSize, boxCenter);
    // The cut no longer fits, so its pooled objects are freed before the handles are lost.
    if (!IsPrepared())
        DropPool();
    Cut cut = IsPrepared() ? std::move(prepared) : MakeCut(wall.Name(), worldSize, fragmentCount, seed);
    // Moving would leave the old count, size and seed in place, so an empty cut replaces them.
    prepared = Cut{};
    // Has to come after the IsPrepared calls above, which return false once this is set.
    demolished = true;
    Scene& scene = wall.GetScene();
    Transform& wt = wall.GetTransform();
    if (cut.fragments.empty())
    {
        Log::Warning(Str("wall '", wall.Name(), "' can't be broken into ", fragmentCount,
                         " fragments (box size ", worldSize, ")"));
        // With nothing to break into, the wall stays standing and listeners get null instead of a
        // list. It still counts as demolished, so later calls return at once.
        GetScene().Engine().GetDemolitions().Announce(Ref<GameObject>(wall), nullptr);
        return fragments;
    }

    Quaternion rotation = wt.GetRotation();
    Vector3 origin = wt.TransformPoint(boxCenter);
    Bequest bequest = BequestOf(cut);
    Transform* parent = wt.GetParent();

    fragments.reserve(cut.fragments.size());
    for (std::size_t i = 0; i < cut.fragments.size(); ++i)
    {
        Fragment& cell = cut.fragments[i];
        auto place = [&](Transform& ft)
        {
            ft.SetLocalScale(bequest.unitScale);
            ft.SetRotation(rotation);
            // Centroids are offsets from the box centre in world units, so they are rotated but
            // not scaled: with the centre at (10, 0, 0) and no rotation, a centroid of (1, 0, 0)
            // lands at (11, 0, 0).
            ft.SetPosition(origin + rotation * cell.centroid);
        };
        // The fragments are named after the wall they broke from, even if it was renamed since the cut.
        bool renamed = cut.wallName != wall.Name();
        GameObject* f = cell.pooled.Get();
        if (f && f->IsPooled())
        {
            // Made at load: the break only hands it what may have changed since and puts it in the world.
            if (renamed)
                f->SetName(Str(wall.Name(), "_Fragment", i));
            if (f->Tag() != wall.Tag())
                f->SetTag(wall.Tag());
            f->SetLayer(wall.Layer());
            if (Renderer* renderer = f->GetComponent<Renderer>())
                renderer->SetSharedMaterial(bequest.material);
            // The mass set when the pool was made may be out of date, so the share is worked out
            // again from the present total.
            if (RigidBody* body = f->GetComponent<RigidBody>())
                body->SetMass(static_cast<float>(bequest.totalMass * cell.volume / bequest.totalVolume));
            scene.Unpool(*f, parent, place);
        }
        else
        {
            f = &scene.CreateGameObject(renamed ? Str(wall.Name(), "_Fragment", i) : std::move(cell.name),
                                        parent);
            f->SetTag(wall.Tag());
            f->SetLayer(wall.Layer());
            place(f->GetTransform());
            Furnish(*f, cell, bequest);
        }
        // A wall without a body has no motion to hand on.
        if (bequest.body)
            if (RigidBody* body = f->GetComponent<RigidBody>())
            {
                body->SetVelocity(bequest.body->GetVelocity());
                body->SetAngularVelocity(bequest.body->GetAngularVelocity());
            }
        fragments.emplace_back(*f);
    }
    GetScene().Engine().GetDemolitions().Announce(Ref<GameObject>(wall), &fragments);
    // Comes last, because the loop reads the wall's name, tag, layer and body, and the
    // announcement still refers to the wall.
    scene.Destroy(&wall);
    return fragments;
}

} // namespace swirl
