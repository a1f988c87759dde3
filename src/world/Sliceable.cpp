/*
 * Cuts a prop's mesh in two along a blade's path and turns the halves into props that can be cut
 * again. GetSlicedBy starts SliceRoutine, which waits a frame, builds the cutting plane and calls
 * Slice; Slice turns away repeats and gives the mesh cutter the plane in the mesh's own frame.
 * After a successful cut, OnSliceFinished builds both halves and destroys this prop, while the
 * negative half runs Separate to throw the pair apart and start each one's Vanish. The halves
 * inherit the slice id, the cut time and a raised cut count, which limit further cutting.
 */
#include "world/Sliceable.h"

#include "platform/core/Random.h"
#include "platform/engine/EngineContext.h"
#include "platform/geometry/MeshVolume.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "world/SliceLedger.h"
#include "world/Slicer.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
// The lightest a half's body gets, so a sliver of a piece still tumbles instead of shooting off.
constexpr float MIN_PIECE_MASS = 0.05f;
// How long a piece lies about before it shrinks away, and how long the shrinking takes.
constexpr float VANISH_AFTER_MIN = 4.5f;
constexpr float VANISH_AFTER_MAX = 6.5f;
constexpr float VANISH_DURATION = 0.3f;
} // namespace

void Sliceable::Inspect(nlohmann::json& out) const
{
    out["sliceCount"] = sliceCount;
    out["volume"] = volume;
    out["sliceId"] = sliceId;
    out["isNextSliceForced"] = isNextSliceForced;
}

// This is the mesh that gets cut, held apart from what the renderer draws; without it Slice
// reports an invalid mesh.
void Sliceable::SetShape(std::shared_ptr<const Mesh> mesh, std::vector<std::uint32_t> triangleMaterials)
{
    shape = std::move(mesh);
    shapeMaterials = std::move(triangleMaterials);
}

// A volume of -1 means not measured and passes the size test. With maxSliceCount at 2, a fresh
// prop and its halves (count 1) can be cut, but not the halves' halves (count 2).
bool Sliceable::CanBeSliced() const
{
    return sliceCount < maxSliceCount && (volume == -1 || volume > minSliceVolume);
}

void Sliceable::GetSlicedBy(Slicer& slicer)
{
    // The count and volume limits are checked here only; a direct call to Slice bypasses them.
    if (!CanBeSliced())
        return;
    StartRoutine(SliceRoutine(Ref<Slicer>(slicer)));
}

Routine Sliceable::SliceRoutine(Ref<Slicer> blade)
{
    // A frame for the blade to have moved on: its direction of travel is what the cut follows.
    co_await NextFrame{};
    // The blade may have been destroyed during the wait, so it is looked up again through the
    // reference.
    Slicer* slicer = blade.Get();
    if (!slicer)
        co_return;
    Vector3 origin = slicer->GetOrigin();
    Vector3 edge = slicer->GetDirection();
    Vector3 point = origin;
    float edgeLength2 = edge.SqrMagnitude();
    // Moves the point along the blade's line to where it is nearest the prop. With the origin at
    // zero, edge (0, 0, 2) and the prop at (1, 0, 3), the factor is 6 / 4 = 1.5 and the point is
    // (0, 0, 3). A zero edge keeps the origin and avoids dividing by zero.
    if (edgeLength2 > 0)
        point = origin + edge * (Vector3::Dot(GetTransform().GetPosition() - origin, edge) / edgeLength2);
    // The normal is at right angles to both the motion and the edge, so the plane is the sheet the
    // blade sweeps through.
    Plane plane = Plane::FromPointNormal(point, Vector3::Cross(slicer->GetMoveDirection(), edge));
    sliceQuaternion = slicer->GetTransform().GetRotation();
    Slice(plane, slicer->GetNextSliceId());
}

// Returns whether the attempt was accepted, not whether it cut: a miss also returns true, and
// callBack receives the real outcome. A refused attempt doesn't call callBack.
bool Sliceable::Slice(const Plane& plane, int id, const std::function<void(bool)>& callBack)
{
    double now = GetScene().Time().Time();
    // Refuses the same swing, a cut too soon after the last, or one during a cut; a forced slice
    // skips all three tests. With a delay of 1 s and the last attempt at 10.0, one at 10.4 is
    // refused.
    if (!isNextSliceForced &&
        (id == sliceId || now - lastSliceTime < static_cast<double>(delayBetweenSlices) || slicing))
        return false;
    lastSliceTime = now;
    sliceId = id;
    SliceResult result;
    if (!shape)
    {
        result.status = SliceStatus::InvalidMesh;
        result.message = "the prop has no shape to cut";
    }
    else
    {
        slicing = true;
        SliceOptions options;
        options.minVolume = MIN_PIECE_VOLUME;
        options.capMaterial = static_cast<int>(CAP_MATERIAL);
        // Each half's mesh is centred on its own centroid, which is why MakeHalf places the piece
        // there.
        options.recenter = true;
        result = MeshSlicer::Slice(*shape, PrepareData(plane), options, shapeMaterials);
        slicing = false;
    }
    // Read first, because OnSliceFinished moves the meshes out of the result.
    bool cut = result.IsCut();
    OnSliceFinished(result);
    if (callBack)
        callBack(cut);
    return true;
}

Plane Sliceable::PrepareData(const Plane& worldPlane) const
{
    // n . x = d in the world, with x = R (S p) + t, is (S R^-1 n) . p = d - n . t in the mesh's frame.
    const Transform& t = GetTransform();
    // With no rotation, scale (2, 1, 1) and the prop at x = 10, the world plane x = 14 gives
    // normal (2, 0, 0) and distance 4, which normalise to x = 2 in the mesh; 2 * 2 + 10 is 14
    // again.
    Vector3 normal = Vector3::Scale(t.InverseTransformDirection(worldPlane.normal), t.GetLossyScale());
    float distance = worldPlane.distance - Vector3::Dot(worldPlane.normal, t.GetPosition());
    float length = normal.Magnitude();
    // Written as a negated test so that NaN fails too; a prop scaled flat along the normal also
    // ends here, with a zero plane.
    if (!(length > 1e-6f) || !std::isfinite(length))
        return {{0, 0, 0}, 0};
    return {normal / length, distance / length};
}

void Sliceable::OnSliceFinished(SliceResult& result)
{
    if (!result.IsCut())
    {
        // A blade that grazed or missed must not lock the prop out for the delay: the next one cuts.
        isNextSliceForced = true;
        return;
    }
    isNextSliceForced = false;
    // Both halves are built while this prop still exists, since MakeHalf reads its transform, look
    // and limits.
    GameObject& negative = MakeHalf(result.negative, "_Neg");
    GameObject& positive = MakeHalf(result.positive, "_Pos");
    SliceLedger::For(GetScene()).CountCut();
    // The halves part on their own: this prop is gone at the end of the frame.
    Sliceable* first = negative.GetComponent<Sliceable>();
    first->StartRoutine(
        first->Separate(Ref<GameObject>(negative), Ref<GameObject>(positive), sliceQuaternion));
    GetScene().Destroy(&GetGameObject());
}

// Uses up the half: its hull points, mesh and triangle materials are moved into the new piece.
GameObject& Sliceable::MakeHalf(SliceHalf& half, const char* suffix)
{
    GameObject& prop = GetGameObject();
    Transform& pt = GetTransform();
    Scene& scene = GetScene();
    GameObject& piece = scene.CreateGameObject(prop.Name() + suffix, pt.GetParent());
    piece.SetTag(prop.Tag());
    piece.SetLayer(prop.Layer());
    Transform& t = piece.GetTransform();
    t.SetPosition(pt.TransformPoint(half.centroid));
    t.SetRotation(pt.GetRotation());
    // The piece has the same parent as the prop, so the same local scale keeps its size in the
    // world.
    t.SetLocalScale(pt.GetLocalScale());

    const Renderer* look = prop.GetComponent<Renderer>();
    if (!look)
        look = prop.GetComponentInChildren<Renderer>(true);
    std::shared_ptr<Material> body = look ? look->GetSharedMaterial() : nullptr;
    // Without a material for the cut face, it takes the body's.
    std::shared_ptr<Material> cap = capMaterial ? capMaterial : body;
    for (std::size_t i = 0; i < half.subMeshes.size(); ++i)
    {
        if (half.subMeshes[i].indexCount == 0)
            continue;
        bool isCap = half.subMeshes[i].material == CAP_MATERIAL;
        GameObject& holder = isCap ? scene.CreateGameObject("CutFace", &t) : piece;
        auto& renderer = holder.AddComponent<MeshRenderer>();
        renderer.SetMesh(MeshSlicer::ExtractSubMesh(half, i));
        renderer.SetSharedMaterial(isCap ? cap : body);
    }
    piece.AddComponent<ConvexHullCollider>(std::move(half.hullPoints));

    Vector3 s = pt.GetLossyScale();
    auto& next = piece.AddComponent<Sliceable>();
    next.delayBetweenSlices = delayBetweenSlices;
    next.maxSliceCount = maxSliceCount;
    next.minSliceVolume = minSliceVolume;
    next.capMaterial = capMaterial;
    next.density = density;
    next.sliceCount = sliceCount + 1;
    // Mesh volume times the scale factors gives world volume: 0.5 at scale (2, 2, 2) becomes 4.
    // The absolute value keeps a mirrored prop's volume positive.
    next.volume = static_cast<float>(MeshVolume::Of(*half.mesh) * std::fabs(s.x * s.y * s.z));
    // The time and id carry over so that the swing that made this half doesn't cut it again.
    next.lastSliceTime = lastSliceTime;
    next.sliceId = sliceId;
    next.sliceQuaternion = sliceQuaternion;
    // Comes last because the volume above is still read from half.mesh.
    next.SetShape(std::move(half.mesh), std::move(half.triangleMaterials));
    return piece;
}

Routine Sliceable::Separate(Ref<GameObject> negativeRef, Ref<GameObject> positiveRef, Quaternion blade)
{
    // By the next frame the original prop is gone, and only the halves remain to be thrown.
    co_await NextFrame{};
    GameObject* negative = negativeRef.Get();
    GameObject* positive = positiveRef.Get();
    if (!negative || !positive)
        co_return;
    RigidBody* bodies[2] = {};
    GameObject* halves[2] = {negative, positive};
    for (int i = 0; i < 2; ++i)
    {
        GameObject& half = *halves[i];
        // Loose pieces are no longer what the prop was tagged as (no trap, no target).
        half.SetTag("Untagged");
        RigidBody* body = half.GetComponent<RigidBody>();
        if (!body)
        {
            // At density 1, a half of volume 0.02 would weigh 0.02 and is raised to 0.05.
            float mass = half.GetComponent<Sliceable>()->volume * density;
            body = &half.AddComponent<RigidBody>(std::max(MIN_PIECE_MASS, mass));
        }
        body->SetUseGravity(true);
        body->SetKinematic(false);
        body->SetConstraints(RigidBodyConstraints::None);
        bodies[i] = body;
    }

    Random& random = GetScene().Engine().GetRandom();
    Vector3 right = blade * Vector3::Right(), up = blade * Vector3::Up(),
            forward = blade * Vector3::Forward();
    float a1 = random.Range(1.5f, 3.5f), a2 = random.Range(1.5f, 3.5f);
    float b1 = random.Range(0.4f, 0.8f), b2 = random.Range(0.4f, 0.8f);
    float c1 = random.Range(0.4f, 0.8f), c2 = random.Range(0.4f, 0.8f);
    // The halves go opposite ways along the blade's right axis but share the upward and forward
    // directions, so they part sideways while flying the same general way.
    Vector3 pushNegative = right * a1 + up * b1 + forward * c1;
    Vector3 pushPositive = up * b2 - right * a2 + forward * c2;
    // Thrown twice over: one push alone barely parts two heavy halves before they settle.
    for (int twice = 0; twice < 2; ++twice)
    {
        bodies[0]->AddForce(pushNegative, ForceMode::VelocityChange);
        bodies[1]->AddForce(pushPositive, ForceMode::VelocityChange);
    }
    float t1 = random.Range(0.3f, 0.6f), t2 = random.Range(0.3f, 0.6f);
    float w1 = random.Range(0.8f, 1.2f), w2 = random.Range(0.8f, 1.2f);
    // The spins about the forward axis have opposite signs, so the halves roll away from each
    // other.
    bodies[0]->AddTorque(right * t1 - forward * w1, ForceMode::VelocityChange);
    bodies[1]->AddTorque(right * t2 + forward * w2, ForceMode::VelocityChange);

    for (GameObject* half : halves)
    {
        // Ends any tween still running on the half, so none competes with the shrinking.
        GetScene().Tweens().KillByTarget(&half->GetTransform());
        Sliceable* piece = half->GetComponent<Sliceable>();
        // Each half draws its own delay, so the two needn't disappear together.
        piece->StartRoutine(piece->Vanish(random.Range(VANISH_AFTER_MIN, VANISH_AFTER_MAX)));
    }
}

Routine Sliceable::Vanish(float delay)
{
    co_await WaitSeconds{delay};
    // The piece may be destroyed before the tween ends, so the callback checks a reference instead
    // of relying on this object.
    Ref<GameObject> self(GetGameObject());
    TransformTweens::Scale(GetTransform(), 0.0f, VANISH_DURATION)
        .OnComplete(
            [self]
            {
                if (GameObject* piece = self.Get())
                    piece->GetScene().Destroy(piece);
            });
}

} // namespace swirl
