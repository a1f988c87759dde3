#pragma once

#include "platform/geometry/MeshSlicer.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Behaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace swirl
{

class GameObject;
class Material;
class Mesh;
class Slicer;

// A prop a blade can cut in two. The cut is real: the prop's mesh is split along the blade's plane, each
// half gets its own mesh (the cut face in `capMaterial`), a hull collider and a rigid body, and the
// halves are thrown apart. Halves can be cut again while they are big enough and young enough (a few
// cuts at most), and shrink away a few seconds later.
class Sliceable : public Behaviour
{
public:
    const char* TypeName() const override { return "Sliceable"; }
    void Inspect(nlohmann::json& out) const override;

    /// A blade's trigger met the prop: unless the prop is spent (cut too often, or too small), cuts it a
    /// frame later along the blade's swept plane.
    void GetSlicedBy(Slicer& slicer);
    /// Asks for a cut along a world plane. Refused (false) when the id was applied already, the last
    /// cut is under `delayBetweenSlices` old or a cut is running, unless the last attempt failed. The
    /// callback (when given) hears whether the prop was cut.
    bool Slice(const Plane& plane, int sliceId, const std::function<void(bool)>& callBack = {});
    /// The end of a cut: two halves replace the prop, or a refused cut makes the next request go
    /// through whatever its id and timing.
    void OnSliceFinished(SliceResult& result);
    /// The world plane in the frame of the prop's mesh, ready for the mesh slicer.
    Plane PrepareData(const Plane& worldPlane) const;

    /// The closed mesh that is cut, in the object's own space, with each triangle's material (0 the
    /// prop's own look, 1 the cut face; empty means all 0).
    void SetShape(std::shared_ptr<const Mesh> mesh, std::vector<std::uint32_t> triangleMaterials = {});
    const std::shared_ptr<const Mesh>& GetShape() const { return shape; }

    /// Whether a blade would start a cut now: fewer than `maxSliceCount` cuts and not measured at or
    /// under `minSliceVolume`.
    bool CanBeSliced() const;
    int SliceCount() const { return sliceCount; }
    /// The measured volume, or -1 for a prop that was never cut.
    float Volume() const { return volume; }
    int SliceId() const { return sliceId; }
    double LastSliceTime() const { return lastSliceTime; }
    bool IsNextSliceForced() const { return isNextSliceForced; }
    /// The blade's rotation at the last cut: the halves are thrown along its axes.
    Quaternion SliceQuaternion() const { return sliceQuaternion; }

    float delayBetweenSlices = 0.5f;
    int maxSliceCount = 3;
    float minSliceVolume = 0.2f;
    /// The cut face's look (the prop's own renderer material when null).
    std::shared_ptr<Material> capMaterial;
    /// Mass per cubic unit of the halves' bodies.
    float density = 1.0f;

    /// A half thinner than this is a sliver: the cut is refused and the prop stays whole.
    static constexpr double MIN_PIECE_VOLUME = 0.002;
    /// The cut face's material index in a half's mesh.
    static constexpr std::uint32_t CAP_MATERIAL = 1;

private:
    Routine SliceRoutine(Ref<Slicer> blade);
    Routine Separate(Ref<GameObject> negative, Ref<GameObject> positive, Quaternion bladeRotation);
    Routine Vanish(float delay);
    GameObject& MakeHalf(SliceHalf& half, const char* suffix);

    std::shared_ptr<const Mesh> shape;
    std::vector<std::uint32_t> shapeMaterials;
    int sliceId = 0;
    double lastSliceTime = -1e9;
    Quaternion sliceQuaternion = Quaternion::Identity();
    bool isNextSliceForced = false;
    bool slicing = false;
    float volume = -1;
    int sliceCount = 0;
};

} // namespace swirl
