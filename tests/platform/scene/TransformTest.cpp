#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace swirl
{
namespace
{

class CountingWatcher : public TransformWatcher
{
public:
    void WorldPlacementChanged(Transform& /*t*/) override { ++heard; }
    int heard = 0;
};

bool SameMatrix(const Matrix4& a, const Matrix4& b)
{
    return std::memcmp(&a, &b, sizeof(Matrix4)) == 0;
}

// A parent moved again and again, its descendants read between some moves and not others: every one of
// them must end where the chain puts it, and a watcher that read its matrix must hear the next move.
TEST(TransformTest, DescendantsFollowEveryMoveOfAnAncestorWhetherOrNotTheyWereReadBetween)
{
    struct Case
    {
        const char* name;
        // Which of child, grandchild, sibling read their matrix between the first and second move.
        bool childReads, grandchildReads, siblingReads;
    };
    const std::vector<Case> cases = {
        {"nobody reads", false, false, false},
        {"the child reads", true, false, false},
        {"only the grandchild reads (its parent works its matrix out on the way)", false, true, false},
        {"one sibling reads, the other not", false, false, true},
        {"everybody reads", true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scene scene;
        Transform& parent = scene.CreateGameObject("Parent").GetTransform();
        Transform& child = scene.CreateGameObject("Child", &parent).GetTransform();
        Transform& grandchild = scene.CreateGameObject("Grandchild", &child).GetTransform();
        Transform& sibling = scene.CreateGameObject("Sibling", &parent).GetTransform();
        child.SetLocalPosition({1, 0, 0});
        grandchild.SetLocalPosition({0, 1, 0});
        sibling.SetLocalPosition({0, 0, 1});
        CountingWatcher childWatcher, grandchildWatcher;
        child.AddWatcher(childWatcher);
        grandchild.AddWatcher(grandchildWatcher);
        for (Transform* t : {&parent, &child, &grandchild, &sibling})
            t->LocalToWorld();

        parent.SetPosition({10, 0, 0}); // first move: every descendant is told
        if (c.childReads)
            child.LocalToWorld();
        if (c.grandchildReads)
            grandchild.LocalToWorld();
        if (c.siblingReads)
            sibling.LocalToWorld();
        parent.SetPositionAndRotation({20, 0, 0}, Quaternion::Euler(0, 90, 0)); // second move
        parent.SetPosition({30, 0, 0});                                         // third, before anybody reads

        EXPECT_EQ(childWatcher.heard, c.childReads || c.grandchildReads ? 2 : 1);
        EXPECT_EQ(grandchildWatcher.heard, c.grandchildReads ? 2 : 1);
        Quaternion turn = Quaternion::Euler(0, 90, 0);
        auto near = [](Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-5f; };
        EXPECT_TRUE(near(child.GetPosition(), Vector3{30, 0, 0} + turn * Vector3{1, 0, 0}));
        EXPECT_TRUE(near(grandchild.GetPosition(), Vector3{30, 0, 0} + turn * Vector3{1, 1, 0}));
        EXPECT_TRUE(near(sibling.GetPosition(), Vector3{30, 0, 0} + turn * Vector3{0, 0, 1}));
    }
}

TEST(TransformTest, ChildAttachedToAMovedParentFollowsItsNextMove)
{
    Scene scene;
    Transform& parent = scene.CreateGameObject("Parent").GetTransform();
    Transform& first = scene.CreateGameObject("First", &parent).GetTransform();
    first.LocalToWorld();
    parent.SetPosition({5, 0, 0}); // `first` now dirty, not yet read
    Transform& late = scene.CreateGameObject("Late").GetTransform();
    late.SetPosition({1, 0, 0});
    late.SetParent(&parent, false);
    EXPECT_EQ(late.GetPosition(), (Vector3{6, 0, 0}));
    parent.SetPosition({7, 0, 0});
    EXPECT_EQ(late.GetPosition(), (Vector3{8, 0, 0}));
    EXPECT_EQ(first.GetPosition(), (Vector3{7, 0, 0}));
}

// Setting both at once lands exactly where SetPosition then SetRotation would, under a turned, scaled and
// moved parent, and tells a watcher once.
TEST(TransformTest, SetPositionAndRotationMatchesTheTwoCallsInTurn)
{
    Scene scene;
    Transform& parent = scene.CreateGameObject("Parent").GetTransform();
    parent.SetPosition({1, 2, 3});
    parent.SetRotation(Quaternion::Euler(10, 35, -20));
    parent.SetLocalScale({2, 0.5f, 1.5f});
    Transform& a = scene.CreateGameObject("A", &parent).GetTransform();
    Transform& b = scene.CreateGameObject("B", &parent).GetTransform();
    CountingWatcher watcher;
    b.LocalToWorld();
    b.AddWatcher(watcher);

    Vector3 position{-4, 7, 0.25f};
    Quaternion rotation = Quaternion(0.3f, -0.2f, 0.1f, 0.9f); // not of unit length: stored normalized
    a.SetPosition(position);
    a.SetRotation(rotation);
    b.SetPositionAndRotation(position, rotation);

    EXPECT_TRUE(SameMatrix(a.LocalToWorld(), b.LocalToWorld()));
    EXPECT_EQ(watcher.heard, 1);
}

} // namespace
} // namespace swirl
