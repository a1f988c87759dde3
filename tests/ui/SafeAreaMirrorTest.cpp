/*
 * Checks that a frame carrying SafeAreaMirror, nested in a module of its own, takes on the screen
 * rectangle of the canvas's "SafeArea" child. Each test lays out the rectangles, runs a frame so
 * the mirror can act, then compares; changes to the source are picked up on a later frame too.
 */
#include "ui/SafeAreaMirror.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{

class SafeAreaMirrorTest : public UiFixture
{
protected:
    /// A module as the interface instantiates one: a plain root under the canvas root, its frame inside.
    RectTransform& Module()
    {
        GameObject& root = scene.CreateGameObject("Module", &canvas->Root());
        RectTransform& frame = RectTransform::Create(scene, "SafeArea", &root.GetTransform());
        // A small centred box, far from the safe area's shape, so a match afterwards can come only
        // from the mirror.
        frame.Place({0.5f, 0.5f}, {}, {100, 100});
        frame.GetGameObject().AddComponent<SafeAreaMirror>();
        return frame;
    }
    static void ExpectSameRect(const RectTransform& a, const RectTransform& b)
    {
        // Screen rectangles are compared because the two have different parents, so equal anchors
        // would not prove equal places.
        Rect ra = a.GetScreenRect(), rb = b.GetScreenRect();
        EXPECT_NEAR(ra.x, rb.x, 1e-3f);
        EXPECT_NEAR(ra.y, rb.y, 1e-3f);
        EXPECT_NEAR(ra.width, rb.width, 1e-3f);
        EXPECT_NEAR(ra.height, rb.height, 1e-3f);
    }
};

TEST_F(SafeAreaMirrorTest, FollowsTheCanvasSafeAreaAsItChanges)
{
    RectTransform& safe = RectTransform::Create(scene, "SafeArea", &canvas->Root());
    safe.SetAnchors({0, 0.04f}, {1, 0.92f});
    safe.SetOffsetMin({10, 0});
    safe.SetOffsetMax({-10, 0});
    RectTransform& frame = Module();
    Frame();
    ExpectSameRect(frame, safe);

    // A notch appears on the right (a turned phone).
    safe.SetAnchors({0, 0}, {0.9f, 1});
    Frame();
    ExpectSameRect(frame, safe);
    // The 10-pixel inset set earlier still applies: 720 * 0.9 = 648, less 10 gives a right edge at
    // 638.
    EXPECT_NEAR(frame.GetScreenRect().x + frame.GetScreenRect().width, 720 * 0.9f - 10, 1e-3f);
}

TEST_F(SafeAreaMirrorTest, WithoutASafeAreaTheFrameKeepsItsPlace)
{
    RectTransform& frame = Module();
    Frame();
    EXPECT_EQ(frame.GetSize(), (Vector2{100, 100}));
    EXPECT_EQ(frame.GetAnchorMin(), (Vector2{0.5f, 0.5f}));
}

} // namespace
} // namespace swirl
