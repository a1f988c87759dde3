/*
 * Checks when a transform tells its watchers that its world placement changed: one call, then
 * silence through further moves until the world matrix is read again. A recording watcher keeps
 * the transform passed to each call, so the count after a step shows whether it was heard.
 */
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>
#include <vector>

namespace swirl
{
namespace
{

class CountingWatcher : public TransformWatcher
{
public:
    void WorldPlacementChanged(Transform& t) override { heard.push_back(&t); }
    std::vector<Transform*> heard;
};

TEST(TransformWatcherTest, HearsOncePerChangeUntilTheMatrixIsReadAndAboutAncestorsAndReparenting)
{
    Scene scene;
    GameObject& parent = scene.CreateGameObject("Parent");
    GameObject& other = scene.CreateGameObject("Other");
    GameObject& child = scene.CreateGameObject("Child", &parent.GetTransform());
    Transform& t = child.GetTransform();
    CountingWatcher w;
    t.LocalToWorld();
    t.AddWatcher(w);
    t.AddWatcher(w); // once only

    t.SetLocalPosition({1, 0, 0});
    t.SetLocalRotation(Quaternion::Euler(0, 90, 0)); // same burst: not heard again
    EXPECT_EQ(w.heard.size(), 1u);
    t.LocalToWorld();
    // The read just above is what lets this move be heard; without it the child would still count
    // as changed and the total would stay at 1.
    parent.GetTransform().SetPosition({0, 5, 0}); // an ancestor moved
    EXPECT_EQ(w.heard.size(), 2u);
    EXPECT_EQ(t.GetPosition(), (Vector3{1, 5, 0}));
    t.SetParent(&other.GetTransform(), false); // re-parenting always tells
    EXPECT_EQ(w.heard.size(), 3u);
    t.LocalToWorld();
    t.RemoveWatcher(w);
    t.SetLocalPosition({2, 0, 0});
    EXPECT_EQ(w.heard.size(), 3u);
    EXPECT_EQ(w.heard.front(), &t);
}

} // namespace
} // namespace swirl
