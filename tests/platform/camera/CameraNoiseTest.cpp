/*
 * Checks the noise function itself and then the camera shake built on it. The first test samples
 * PerlinNoise directly; the others set gains on a camera's CameraNoise, run frames through the rig
 * and compare the main camera or the camera's State() with the expected pose. Shake is added on
 * top of the pose, so the virtual camera's own transform has to stay as it was set.
 */
#include "CameraRigFixture.h"
#include "platform/camera/PerlinNoise.h"

#include <cmath>

namespace swirl
{
namespace
{

TEST(PerlinNoiseTest, BoundedSmoothRepeatableAndZeroOnTheLattice)
{
    float low = 0, high = 0;
    float previous = PerlinNoise::Sample(-50.0, 7);
    for (int i = 1; i <= 20000; ++i)
    {
        // Covers -50 to 50 with 200 samples per unit. Computing x from i keeps rounding errors
        // from adding up over the 20000 steps.
        double x = -50.0 + i * 0.005;
        float v = PerlinNoise::Sample(x, 7);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        // 0.03 over a step of 0.005 allows a slope of up to 6 per unit.
        ASSERT_LT(std::fabs(v - previous), 0.03f) << "jump at " << x;
        ASSERT_EQ(v, PerlinNoise::Sample(x, 7));
        low = std::min(low, v);
        high = std::max(high, v);
        previous = v;
    }
    // It does swing both ways, not just hover near zero.
    EXPECT_LT(low, -0.5f);
    EXPECT_GT(high, 0.5f);
    for (double x : {-3.0, 0.0, 1.0, 12345.0})
        EXPECT_EQ(PerlinNoise::Sample(x, 7), 0.0f);
    // Compared halfway between whole numbers, because at a whole number both would be 0.
    EXPECT_NE(PerlinNoise::Sample(0.5, 7), PerlinNoise::Sample(0.5, 8));
    // NaN and infinity give 0, so a bad time can't spread into a camera pose.
    EXPECT_EQ(PerlinNoise::Sample(std::nan(""), 7), 0.0f);
    EXPECT_EQ(PerlinNoise::Sample(INFINITY, 7), 0.0f);
}

using CameraNoiseTest = CameraRigFixture;

TEST_F(CameraNoiseTest, ZeroGainsLeaveThePoseUntouched)
{
    VirtualCamera& camera = AddCamera("A", 1, {1, 2, 3}, {10, 20, 0});
    CameraNoise& noise = *camera.Noise();
    // Amplitude is 0 in all three pairs: whatever the frequency, that alone must stop the shake.
    for (auto [amplitude, frequency] : {std::pair{0.0f, 0.0f}, {0.0f, 5.0f}, {0.0f, 0.06f}})
    {
        noise.amplitudeGain = amplitude;
        noise.frequencyGain = frequency;
        for (int i = 0; i < 20; ++i)
        {
            Frames(1);
            EXPECT_EQ(MainTransform().GetPosition(), (Vector3{1, 2, 3})) << amplitude << " " << frequency;
            EXPECT_LT(Quaternion::Angle(MainTransform().GetRotation(), Quaternion::Euler(10, 20, 0)), 1e-3f);
        }
    }
}

TEST_F(CameraNoiseTest, ShakeStaysWithinTheScaledProfileAndKeepsTheCameraItself)
{
    VirtualCamera& camera = AddCamera("A", 1, {0, 5, -10});
    CameraNoise& noise = *camera.Noise();
    noise.profile = NoiseProfile::HandheldShake();
    noise.amplitudeGain = 2.0f;
    noise.frequencyGain = 0.06f;
    // The gain multiplies the profile's amplitude on each axis, so a gain of 2 doubles the allowed
    // range.
    Vector3 bound = noise.profile.positionAmplitude * 2.0f;
    Vector3 turnBound = noise.profile.rotationAmplitude * 2.0f;
    float farthest = 0;
    for (int i = 0; i < 400; ++i)
    {
        Frames(1);
        Vector3 move = noise.PositionOffset(), turn = noise.RotationOffset();
        for (int axis = 0; axis < 3; ++axis)
        {
            ASSERT_LE(std::fabs(move[axis]), bound[axis] + 1e-6f);
            ASSERT_LE(std::fabs(turn[axis]), turnBound[axis] + 1e-6f);
        }
        // The rotation here is the identity, so the camera's axes are the world's.
        ExpectNear(MainTransform().GetPosition(), Vector3{0, 5, -10} + move, 1e-4f);
        farthest = std::max(farthest, Vector3::Distance(MainTransform().GetPosition(), {0, 5, -10}));
        // The noise shakes what is shown, never the virtual camera's own pose.
        ASSERT_EQ(camera.GetTransform().GetPosition(), (Vector3{0, 5, -10}));
    }
    // Guards against passing the limits above by not moving at all.
    EXPECT_GT(farthest, 0.05f); // a visible shake at the game's shake speed
    // Noise time advances by frame time times frequencyGain, so a low gain slows the shake without
    // shrinking it.
    EXPECT_NEAR(noise.NoiseTime(), 400 * FRAME * 0.06, 1e-4);
}

TEST_F(CameraNoiseTest, SameSeedShakesTheSameWay)
{
    VirtualCamera& a = AddCamera("A", 1);
    VirtualCamera& b = AddCamera("B", 0);
    VirtualCamera& c = AddCamera("C", 0);
    for (VirtualCamera* camera : {&a, &b, &c})
    {
        camera->Noise()->amplitudeGain = 1.0f;
        camera->Noise()->frequencyGain = 0.1f;
    }
    // The other two keep the default seed and so must match in every frame; this one need differ
    // only once.
    c.Noise()->seed = 99;
    bool differs = false;
    for (int i = 0; i < 50; ++i)
    {
        Frames(1);
        ASSERT_EQ(a.State().position, b.State().position);
        differs = differs || !(a.State().position == c.State().position);
    }
    EXPECT_TRUE(differs);
}

} // namespace
} // namespace swirl
