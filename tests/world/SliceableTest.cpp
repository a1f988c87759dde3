#include "world/Sliceable.h"

#include "platform/geometry/MeshTopology.h"
#include "platform/geometry/MeshVolume.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "support/EngineSandbox.h"
#include "support/LiveObject.h"
#include "world/SliceLedger.h"
#include "world/Slicer.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{

constexpr float FRAME = 1.0f / 60.0f;

// A floor, a crate standing on it and a blade whose edge stands upright: the blade sweeps along +x
// through the crate, so its swept plane is z = the blade's z.
class SliceableTest : public ::testing::Test, protected testing::EngineSandbox
{
protected:
    SliceableTest()
    {
        GameObject& floor = scene.CreateGameObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.SetLayer(PhysicsLayers::GROUND);
        floor.AddComponent<BoxCollider>(Vector3{40, 1, 40});
    }

    Sliceable& MakeCrate(Vector3 size, Vector3 at = {0, 0, 0}, const char* name = "Crate")
    {
        GameObject& crate = scene.CreateGameObject(name);
        crate.GetTransform().SetPosition(at + Vector3{0, size.y / 2, 0});
        auto mesh = Mesh::Box(size);
        crate.AddComponent<MeshRenderer>().SetMesh(mesh);
        crate.AddComponent<BoxCollider>(size);
        crate.AddComponent<RigidBody>(1.0f).SetConstraints(RigidBodyConstraints::FreezeAll);
        auto& sliceable = crate.AddComponent<Sliceable>();
        sliceable.SetShape(mesh);
        return sliceable;
    }

    Slicer& MakeBlade(Vector3 at)
    {
        GameObject& blade = scene.CreateGameObject("Blade");
        blade.GetTransform().SetPosition(at);
        blade.AddComponent<BoxCollider>(Vector3{0.1f, 2.0f, 2.0f}).SetTrigger(true);
        blade.AddComponent<RigidBody>(1.0f).SetKinematic(true);
        return blade.AddComponent<Slicer>();
    }

    // Moves the blade along +x by `speed` per frame for `frames` frames.
    void Sweep(Slicer& blade, int frames, float speed = 0.1f)
    {
        for (int i = 0; i < frames; ++i)
        {
            Transform& t = blade.GetTransform();
            t.SetPosition(t.GetPosition() + Vector3{speed, 0, 0});
            scene.Step(FRAME);
        }
    }

    void Wait(float seconds)
    {
        for (float t = 0; t < seconds; t += FRAME)
            scene.Step(FRAME);
    }

    // The plane z = c facing +z.
    static Plane AcrossZ(float c) { return Plane::FromPointNormal({0, 0, c}, {0, 0, 1}); }

    int Cuts() { return SliceLedger::For(scene).CutsMade(); }
};

TEST_F(SliceableTest, BladeCutsPropIntoTwoClosedHalvesThatAddUpTumbleAndVanish)
{
    Ref<Sliceable> crate(MakeCrate({1, 1, 1}));
    Slicer& blade = MakeBlade({-2, 0.5f, 0.1f});
    Sweep(blade, 30);

    EXPECT_FALSE(crate.Get()) << "the whole prop is replaced by its halves";
    EXPECT_EQ(Cuts(), 1);
    Ref<GameObject> neg(scene.Find("Crate_Neg")), pos(scene.Find("Crate_Pos"));
    GameObject& a = LiveObject(neg);
    GameObject& b = LiveObject(pos);
    double total = 0;
    for (GameObject* half : {&a, &b})
    {
        Sliceable& piece = *half->GetComponent<Sliceable>();
        EXPECT_EQ(piece.SliceCount(), 1);
        const Mesh& mesh = *piece.GetShape();
        EXPECT_EQ(MeshTopology::FindClosureFault(MeshTopology::Weld(mesh.positions, 1e-5f), mesh.indices),
                  "");
        EXPECT_NEAR(piece.Volume(), MeshVolume::Of(mesh), 1e-5);
        total += piece.Volume();
        EXPECT_EQ(half->Tag(), "Untagged");
        ASSERT_NE(half->GetComponent<RigidBody>(), nullptr) << half->Name() << " gets a body to tumble with";
        // The cut face is drawn apart from the crate's sides.
        Transform* face = half->GetTransform().Find("CutFace");
        ASSERT_NE(face, nullptr);
        EXPECT_NE(face->GetGameObject().GetComponent<MeshRenderer>(), nullptr);
    }
    EXPECT_NEAR(total, 1.0, 1e-4);
    // The blade's plane z = 0.1 splits the unit crate 0.6 behind, 0.4 in front.
    EXPECT_NEAR(a.GetComponent<Sliceable>()->Volume(), 0.6, 1e-4);
    EXPECT_NEAR(b.GetComponent<Sliceable>()->Volume(), 0.4, 1e-4);

    Vector3 before = b.GetTransform().GetPosition() - a.GetTransform().GetPosition();
    Wait(0.3f);
    Vector3 after =
        LiveObject(pos).GetTransform().GetPosition() - LiveObject(neg).GetTransform().GetPosition();
    EXPECT_GT(after.Magnitude(), before.Magnitude() + 0.5f) << "the halves are thrown apart";

    Wait(4.0f);
    EXPECT_TRUE(neg.Get() && pos.Get()) << "pieces stay at least 4.5 s";
    Wait(3.0f);
    EXPECT_FALSE(neg.Get());
    EXPECT_FALSE(pos.Get());
}

TEST_F(SliceableTest, BladeStandingStillOrMissingLeavesThePropWholeAndForcesTheNextCut)
{
    Sliceable& crate = MakeCrate({1, 1, 1});
    // No motion: the swept plane has no normal.
    Slicer& still = MakeBlade({0, 0.5f, 0});
    Wait(0.2f);
    EXPECT_EQ(Cuts(), 0);
    EXPECT_TRUE(crate.IsNextSliceForced());
    EXPECT_NE(scene.Find("Crate"), nullptr);
    scene.Destroy(&still.GetGameObject());

    // Right after a failed attempt, with the very same id, a cut still goes through.
    EXPECT_TRUE(crate.Slice(AcrossZ(0), crate.SliceId()));
    EXPECT_EQ(Cuts(), 1);
}

TEST_F(SliceableTest, SecondCutWithinTheDelayIsRefusedAndTheSameIdIsAppliedOnce)
{
    Sliceable& crate = MakeCrate({2, 2, 2});
    ASSERT_TRUE(crate.Slice(AcrossZ(0), 7));
    Wait(0.05f);
    Sliceable& half = *LiveObject(Ref<GameObject>(scene.Find("Crate_Neg"))).GetComponent<Sliceable>();
    EXPECT_EQ(half.SliceId(), 7);

    // Through the half's middle, wherever it has been thrown to.
    auto across = [&half] { return Plane::FromPointNormal(half.GetTransform().GetPosition(), {1, 0, 0}); };
    EXPECT_FALSE(half.Slice(across(), 8)) << "a second blade 0.05 s after the first";
    Wait(0.5f);
    EXPECT_FALSE(half.Slice(across(), 7)) << "the id its parent was cut with";
    EXPECT_EQ(Cuts(), 1);
    EXPECT_TRUE(half.Slice(across(), 8));
    EXPECT_EQ(Cuts(), 2);
}

TEST_F(SliceableTest, PropCutThreeTimesOrTooSmallIgnoresBlades)
{
    // A 2 x 2 x 2 crate (volume 8) halved three times: eighths of volume 1, each cut three times.
    MakeCrate({2, 2, 2});
    const char* names[] = {"Crate", "Crate_Neg", "Crate_Neg_Neg", "Crate_Neg_Neg_Neg"};
    Vector3 normals[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int cut = 0; cut < 3; ++cut)
    {
        Sliceable& s = *LiveObject(Ref<GameObject>(scene.Find(names[cut]))).GetComponent<Sliceable>();
        ASSERT_TRUE(s.CanBeSliced());
        ASSERT_TRUE(s.Slice(Plane::FromPointNormal(s.GetTransform().GetPosition(), normals[cut]), 100 + cut));
        Wait(0.6f);
    }
    GameObject& spent = LiveObject(Ref<GameObject>(scene.Find(names[3])));
    Sliceable& eighth = *spent.GetComponent<Sliceable>();
    EXPECT_EQ(eighth.SliceCount(), 3);
    EXPECT_NEAR(eighth.Volume(), 1.0f, 1e-3f);
    EXPECT_FALSE(eighth.CanBeSliced());

    // A crate of 0.216 halves into pieces of 0.108: too small to cut again.
    MakeCrate({0.6f, 0.6f, 0.6f}, {5, 0, 0}, "Small");
    LiveObject(Ref<GameObject>(scene.Find("Small"))).GetComponent<Sliceable>()->Slice(AcrossZ(0), 200);
    Wait(0.6f);
    Sliceable& crumb = *LiveObject(Ref<GameObject>(scene.Find("Small_Neg"))).GetComponent<Sliceable>();
    EXPECT_NEAR(crumb.Volume(), 0.108f, 1e-3f);
    EXPECT_FALSE(crumb.CanBeSliced());

    // Blades sweeping through both spent pieces cut nothing. The other pieces are cleared away first, so
    // that no blade meets them.
    for (Transform* root : std::vector<Transform*>(scene.Roots()))
    {
        GameObject& go = root->GetGameObject();
        if (&go != &spent && &go != &crumb.GetGameObject() && go.Name() != "Floor")
            scene.Destroy(&go);
    }
    scene.Step(FRAME);
    Ref<Sliceable> spentRef(eighth), crumbRef(crumb);
    int before = Cuts();
    for (GameObject* piece : {&spent, &crumb.GetGameObject()})
    {
        auto* body = piece->GetComponent<RigidBody>();
        body->SetKinematic(true);
        Vector3 p = piece->GetTransform().GetPosition();
        Slicer& blade = MakeBlade(p - Vector3{1.5f, 0, 0});
        Sweep(blade, 30);
        scene.Destroy(&blade.GetGameObject());
    }
    EXPECT_EQ(Cuts(), before);
    EXPECT_TRUE(spentRef.Get() && crumbRef.Get()) << "a spent piece was cut";
}

} // namespace
} // namespace swirl
