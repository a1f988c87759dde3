/*
 * Runs transform tweens inside a real scene: Frames steps the scene, the scene advances its own
 * manager, and the tests read the transforms back in world or local space. With linear easing and
 * quarter-second frames, halfway values can be worked out by hand. The last test also relies on
 * update order within a frame to destroy an object under its running tweens.
 */
#include "platform/tween/TransformTweens.h"

#include "TweenFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Sequence.h"

#include <cmath>

namespace swirl
{
namespace
{
// A scene whose frame drives its own tween manager, as in the game.
class TransformTweensTest : public TweenFixture
{
protected:
    // The base fixture reaches its manager through this override, so its KillAll and final count
    // in TearDown act on the scene's tweens.
    TweenManager& Manager() override { return scene.Tweens(); }
    void SetUp() override
    {
        TweenFixture::SetUp();
        Manager().SetDefaultEase(Ease::Linear);
    }
    void TearDown() override
    {
        // Objects go first, while the scene and its manager still exist; the base then kills what
        // is left and expects a count of zero.
        scene.Clear();
        TweenFixture::TearDown();
    }
    void Frames(int n)
    {
        // 0.25 has an exact binary form, so four frames add up to exactly one second.
        for (int i = 0; i < n; ++i)
            scene.Step(0.25f);
    }

    Scene scene;
};

TEST_F(TransformTweensTest, WorldAndLocalMovesAndPerAxisMoves)
{
    GameObject& parent = scene.CreateGameObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    Transform& child = scene.CreateGameObject("Child", &parent.GetTransform()).GetTransform();
    Transform& other = scene.CreateGameObject("Other").GetTransform();
    other.SetPosition({1, 2, 3});

    // Move takes a world position: the child starts at the parent's x = 10, so halfway it is at
    // world x = 11 and local x = 1.
    TransformTweens::Move(child, {12, 4, 0}, 1.0f);
    // Halfway, y is 2 + 4 / 2 = 4 and z is 3 - 4 / 2 = 1, while x keeps its 1.
    TransformTweens::MoveY(other, 6.0f, 1.0f);
    TransformTweens::LocalMoveZ(other, -1.0f, 1.0f); // both axes animate together
    Frames(2);
    EXPECT_EQ(child.GetPosition(), (Vector3{11, 2, 0}));
    EXPECT_EQ(child.GetLocalPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(other.GetPosition(), (Vector3{1, 4, 1}));
    Frames(2);
    EXPECT_EQ(other.GetPosition(), (Vector3{1, 6, -1}));

    TransformTweens::LocalMove(child, {0, 0, 0}, 0.5f);
    Frames(2);
    EXPECT_EQ(child.GetPosition(), (Vector3{10, 0, 0}));
}

TEST_F(TransformTweensTest, ScalesUniformVectorAndPerAxisFromZero)
{
    // A bot pops in: each axis from 0 to its size over its own time, with an out-bounce.
    Transform& bot = scene.CreateGameObject("Bot").GetTransform();
    TransformTweens::ScaleX(bot, 2.0f, 0.5f).SetEase(Ease::OutBounce).From(0.0f);
    TransformTweens::ScaleY(bot, 2.0f, 1.0f).SetEase(Ease::OutBounce).From(0.0f);
    TransformTweens::ScaleZ(bot, 2.0f, 0.25f).SetEase(Ease::OutBounce).From(0.0f);
    EXPECT_EQ(bot.GetLocalScale(), Vector3{}) << "each axis jumps to 0 at once";
    // At 0.25 s z has finished, x is halfway through its 0.5 s and y a quarter of the way through.
    Frames(1);
    EXPECT_NEAR(bot.GetLocalScale().x, 2.0f * EaseValue(Ease::OutBounce, 0.5f), 1e-5f);
    EXPECT_EQ(bot.GetLocalScale().z, 2.0f);
    Frames(3);
    EXPECT_EQ(bot.GetLocalScale(), (Vector3{2, 2, 2}));

    TransformTweens::Scale(bot, 1.0f, 0.5f);
    TransformTweens::Scale(bot, Vector3{1, 3, 1}, 0.5f); // the later tween wins on shared axes
    Frames(2);
    EXPECT_EQ(bot.GetLocalScale(), (Vector3{1, 3, 1}));
}

TEST_F(TransformTweensTest, RotationsWorldLocalEulerAndQuaternion)
{
    GameObject& parent = scene.CreateGameObject("Parent");
    parent.GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    Transform& shine = scene.CreateGameObject("ShineEffect", &parent.GetTransform()).GetTransform();

    // A turn of -360 ends where it starts, so the short way would be no turn at all; FastBeyond360
    // keeps the full circle. Halfway, -180 reads back as 180.
    TransformTweens::LocalRotate(shine, Vector3{0, 0, -360}, 1.0f, RotateMode::FastBeyond360).SetLoops(-1);
    Frames(2);
    EXPECT_NEAR(shine.GetLocalEulerAngles().z, 180.0f, 1e-3f);
    Frames(2);
    // q and -q are the same rotation, hence the absolute value of the dot product.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(shine.GetLocalRotation(), Quaternion::Identity())), 1.0f, 1e-5f);
    // The endless loop would go on writing this rotation alongside the next tweens, so it is
    // killed through its target, the transform.
    EXPECT_EQ(Manager().KillByTarget(&shine), 1);

    TransformTweens::Rotate(shine, Quaternion::Euler(0, 0, 0), 0.5f); // world: undo the parent's turn
    Frames(2);
    EXPECT_NEAR(std::fabs(Quaternion::Dot(shine.GetRotation(), Quaternion::Identity())), 1.0f, 1e-5f);
    TransformTweens::Rotate(shine, Vector3{0, 45, 0}, 0.5f);
    Frames(2);
    EXPECT_NEAR(shine.GetEulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(TransformTweensTest, ShakesReturnHomeAndPathsMoveInWorldOrLocalSpace)
{
    Transform& sign = scene.CreateGameObject("WarningSign").GetTransform();
    sign.SetLocalPosition({0, 1, 0});
    Transform& cell = scene.CreateGameObject("Cell").GetTransform();
    TransformTweens::ShakePosition(sign, 1.0f, 0.025f, 10, 90);
    TransformTweens::ShakeRotation(cell, 0.75f, 15.0f, 15, 90, true).SetId("resetError");
    Frames(1);
    EXPECT_NE(sign.GetLocalPosition(), (Vector3{0, 1, 0}));
    // Each axis may stray by 0.025, so the farthest corner is 0.025 * sqrt(3), about 0.043, from
    // home.
    EXPECT_LE(Vector3::Distance(sign.GetLocalPosition(), {0, 1, 0}), 0.025f * std::sqrt(3.0f) + 1e-6f);
    EXPECT_EQ(Manager().CompleteById("resetError"), 1);
    EXPECT_NEAR(std::fabs(Quaternion::Dot(cell.GetLocalRotation(), Quaternion::Identity())), 1.0f, 1e-6f);
    Frames(3);
    EXPECT_EQ(sign.GetLocalPosition(), (Vector3{0, 1, 0}));

    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.GetTransform().SetPosition({100, 0, 0});
    Transform& arrow = scene.CreateGameObject("Arrow", &canvas.GetTransform()).GetTransform();
    const Vector3 local[] = {{0, -45, 0}, {-168, -68, 0}};
    TransformTweens::LocalPath(arrow, local, 0.5f, {false, 10});
    Frames(2);
    EXPECT_EQ(arrow.GetLocalPosition(), local[1]);
    const Vector3 world[] = {{0, 0, 0}};
    // The arrow is now at world (100 - 168, -68, 0) = (-68, -68, 0). The single waypoint is the
    // world origin, which is x = -100 in the canvas's space.
    TransformTweens::Path(arrow, world, 0.5f);
    Frames(2);
    EXPECT_LT(arrow.GetPosition().Magnitude(), 1e-4f);
}

TEST_F(TransformTweensTest, DestroyingTheObjectSilencesItsTransformTweensAtOnce)
{
    GameObject& part = scene.CreateGameObject("Part");
    Transform& t = part.GetTransform();
    int completions = 0, scaleUpdates = 0, moveUpdates = 0;
    // The landing of a wall part: move in, then shrink.
    Sequence::Create(Manager())
        .Append(TransformTweens::LocalMove(t, {0, 0, 1}, 0.5f).OnComplete([&] { ++completions; }))
        .Append(TransformTweens::Scale(t, 0.25f, 0.5f).OnUpdate([&] { ++scaleUpdates; }))
        .OnComplete([&] { ++completions; });
    // Made later, so it updates after the sequence each frame: it destroys the part at 0.5 s.
    TransformTweens::MoveX(t, 5.0f, 2.0f)
        .OnUpdate(
            [&]
            {
                ++moveUpdates;
                // x is 5 * 0.25 / 2 = 0.625 after the first frame and 1.25 after the second, so
                // the limit is passed at 0.5 s, once the sequence has already run for that frame.
                if (t.GetPosition().x > 1.0f)
                    scene.Destroy(&part); // marked now, freed at the end of the frame
            });
    Frames(2);
    EXPECT_EQ(completions, 1) << "the move ended at 0.5 s";
    EXPECT_EQ(scaleUpdates, 1) << "the shrink started at 0.5 s, before the part was destroyed";
    EXPECT_EQ(moveUpdates, 2);
    Frames(4);
    EXPECT_EQ(scaleUpdates, 1) << "nothing runs on the destroyed part";
    EXPECT_EQ(moveUpdates, 2);
    EXPECT_EQ(completions, 2) << "the sequence itself has no target and finishes";
    EXPECT_EQ(Manager().ActiveCount(), 0u);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}
} // namespace
} // namespace swirl
