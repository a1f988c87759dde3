#include "CameraRigFixture.h"
#include "platform/scene/Transform.h"

namespace swirl
{
namespace
{

using CameraBrainTest = CameraRigFixture;

TEST_F(CameraBrainTest, CutsToTheFirstCameraAndBlendsToAHigherPriorityOneOverHalfASecond)
{
    VirtualCamera& a = AddCamera("A", 1, {0, 0, 0}, {0, 0, 0}, 40.0f);
    VirtualCamera& b = AddCamera("B", 0, {10, 0, 0}, {0, 90, 0}, 80.0f);

    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &a);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(MainTransform().GetPosition(), {0, 0, 0});
    EXPECT_FLOAT_EQ(lens->fieldOfView, 40.0f);

    b.priority = 2;
    Frames(5); // 0.25 s: halfway through an ease that is symmetric in time
    EXPECT_EQ(brain->LiveCamera(), &b);
    EXPECT_TRUE(brain->IsBlending());
    ExpectNear(MainTransform().GetPosition(), {5, 0, 0}, 1e-3f);
    EXPECT_NEAR(lens->fieldOfView, 60.0f, 1e-2f);
    EXPECT_NEAR(MainTransform().GetEulerAngles().y, 45.0f, 0.05f);

    Frames(4); // 0.45 s: nearly there, not yet
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_GT(MainTransform().GetPosition().x, 9.5f);
    EXPECT_LT(MainTransform().GetPosition().x, 10.0f);

    Frames(1); // 0.5 s: exactly the new camera
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(MainTransform().GetPosition(), (Vector3{10, 0, 0}));
    EXPECT_FLOAT_EQ(lens->fieldOfView, 80.0f);
    EXPECT_LT(Quaternion::Angle(MainTransform().GetRotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
}

TEST_F(CameraBrainTest, BlendRunsOnGameTime)
{
    AddCamera("A", 1, {0, 0, 0});
    VirtualCamera& b = AddCamera("B", 0, {10, 0, 0});
    Frames(1);
    b.priority = 2;

    scene.Time().SetTimeScale(0.0f);
    Frames(10);
    ExpectNear(MainTransform().GetPosition(), {0, 0, 0});

    scene.Time().SetTimeScale(0.5f);
    Frames(10); // 0.25 s of game time
    ExpectNear(MainTransform().GetPosition(), {5, 0, 0}, 1e-3f);
}

TEST_F(CameraBrainTest, ChangingCameraMidBlendStartsFromWhatIsOnScreen)
{
    VirtualCamera& a = AddCamera("A", 1, {0, 0, 0});
    VirtualCamera& b = AddCamera("B", 0, {10, 0, 0});
    Frames(1);
    b.priority = 2;
    Frames(5);
    Vector3 onScreen = MainTransform().GetPosition();
    ASSERT_NEAR(onScreen.x, 5.0f, 1e-3f);

    // Back to A: no jump to either camera, a fresh half-second blend from the mixed view.
    a.priority = 3;
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &a);
    EXPECT_NEAR(MainTransform().GetPosition().x, onScreen.x, 0.2f);
    Frames(8);
    EXPECT_TRUE(brain->IsBlending());
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(MainTransform().GetPosition(), (Vector3{0, 0, 0}));
}

TEST_F(CameraBrainTest, TiesKeepTheLiveCameraElseTheMostRecentlyEnabled)
{
    VirtualCamera& a = AddCamera("A", 0, {1, 0, 0});
    VirtualCamera& b = AddCamera("B", 0, {2, 0, 0});
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &b);

    // A newer camera of equal priority does not take over from the live one.
    VirtualCamera& c = AddCamera("C", 0, {3, 0, 0});
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &b);

    // The live camera goes: of the rest, the most recently enabled.
    b.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &c);

    // Re-enabling makes A the most recent, but C is live and holds.
    a.GetGameObject().SetActive(false);
    a.GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &c);
    c.SetEnabled(false);
    b.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &b);
}

TEST_F(CameraBrainTest, WithoutEnabledCamerasTheMainCameraStaysAndADestroyedLiveCameraIsBlendedAway)
{
    MainTransform().SetPosition({7, 7, 7});
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), nullptr);
    EXPECT_EQ(MainTransform().GetPosition(), (Vector3{7, 7, 7}));

    VirtualCamera& a = AddCamera("A", 1, {0, 0, 0});
    AddCamera("B", 0, {10, 0, 0});
    Frames(1);
    ExpectNear(MainTransform().GetPosition(), {0, 0, 0});

    scene.Destroy(&a.GetGameObject());
    Frames(1);
    EXPECT_EQ(brain->LiveCamera()->Name(), "B");
    EXPECT_TRUE(brain->IsBlending());
    Frames(10);
    EXPECT_EQ(MainTransform().GetPosition(), (Vector3{10, 0, 0}));
}

TEST_F(CameraBrainTest, FollowsItsTargetAndAimsAtTheLookPoint)
{
    VirtualCamera& camera = AddCamera("A", 1);
    camera.GetComponent<CameraFollow>()->followOffset = {0, 8, -10};
    camera.lookOffset = {0, 0, 5};
    Transform& target = AddTarget({2, 0, 3});
    camera.SetFollow(&target);

    Frames(1);
    ExpectNear(MainTransform().GetPosition(), {2, 8, -7});
    ExpectNear(MainTransform().Forward(), (Vector3{0, -8, 15}).Normalized());

    target.SetPosition({-1, 0, 20});
    Frames(1);
    ExpectNear(MainTransform().GetPosition(), {-1, 8, 10});
    ExpectNear(MainTransform().Forward(), (Vector3{0, -8, 15}).Normalized());
}

TEST_F(CameraBrainTest, LosingTheTargetHoldsTheLastPoseAndANewTargetIsCutTo)
{
    VirtualCamera& camera = AddCamera("A", 1);
    auto& follow = *camera.GetComponent<CameraFollow>();
    follow.followOffset = {0, 8, -10};
    follow.damping = {1, 1, 1};
    Transform& target = AddTarget({0, 0, 0});
    camera.SetFollow(&target);
    Frames(1);
    target.SetPosition({0, 0, 4});
    Frames(3);
    Vector3 held = MainTransform().GetPosition();
    Quaternion heldRotation = MainTransform().GetRotation();
    ASSERT_GT(held.z, -10.0f);
    ASSERT_LT(held.z, -6.0f);

    scene.Destroy(&target.GetGameObject());
    Frames(5);
    EXPECT_EQ(camera.GetFollow(), nullptr);
    EXPECT_EQ(MainTransform().GetPosition(), held);
    EXPECT_EQ(MainTransform().GetRotation(), heldRotation);

    // A new target is not damped toward: the camera is placed on it at once.
    Transform& next = AddTarget({30, 0, 30});
    camera.SetFollow(&next);
    Frames(1);
    ExpectNear(MainTransform().GetPosition(), {30, 8, 20});
}

// A tilt turns the offset's axes about world x: straight back along -z becomes up a slope behind the
// target, and x stays put.
TEST(CameraFollowTest, TheTiltLiftsAnOffsetOntoASlopeBehindTheTarget)
{
    CameraFollow follow;
    follow.followOffset = {1, 0, -10};
    EXPECT_EQ(follow.WorldOffset(), (Vector3{1, 0, -10})) << "no tilt, world axes";
    follow.tilt = 30;
    ExpectNear(follow.WorldOffset(), {1, 5, -8.660254f});
    follow.tilt = 90;
    ExpectNear(follow.WorldOffset(), {1, 10, 0});
}

TEST(CameraFollowTest, DampingDoesNotDependOnTheFrameRate)
{
    CameraFollow follow;
    follow.damping = {1.0f, 0.5f, 0.0f};
    Vector3 fine{}, coarse{};
    const Vector3 desired{10, 10, 10};
    for (int i = 0; i < 100; ++i)
        fine = follow.Damp(fine, desired, 0.01f);
    for (int i = 0; i < 25; ++i)
        coarse = follow.Damp(coarse, desired, 0.04f);
    ExpectNear(fine, coarse, 1e-3f);
    // After one damping time 1% of the gap is left (after two, 1% of that); no damping is rigid; no time,
    // no movement.
    EXPECT_NEAR(fine.x, 9.9f, 1e-3f);
    EXPECT_NEAR(fine.y, 9.999f, 1e-4f);
    EXPECT_EQ(fine.z, 10.0f);
    EXPECT_EQ(follow.Damp({1, 2, 3}, desired, 0.0f), (Vector3{1, 2, 3}));
}

} // namespace
} // namespace swirl
