#include "world/EyeBlink.h"

#include "platform/core/Random.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace swirl
{
namespace
{

struct Face
{
    GameObject* left;
    GameObject* right;
    EyeBlink* blink;
};

Face MakeFace(Scene& scene, const char* name, Vector3 at = {})
{
    GameObject& head = scene.CreateGameObject(name);
    head.GetTransform().SetPosition(at);
    Face f{&scene.CreateGameObject("EyeL", &head.GetTransform()),
           &scene.CreateGameObject("EyeR", &head.GetTransform()), &head.AddComponent<EyeBlink>()};
    f.blink->eye1 = *f.left;
    f.blink->eye2 = *f.right;
    return f;
}

// Both eyes squash to a sliver and open again in 0.4 s; the first blink comes after a second.
TEST(EyeBlink, ClosesBothEyesAndOpensThemAgain)
{
    Scene scene;
    Face f = MakeFace(scene, "Head");
    for (int i = 0; i < 45; ++i) // 0.9 s: still open
        scene.Step(0.02f);
    EXPECT_EQ(f.blink->Blinks(), 0);
    EXPECT_FLOAT_EQ(f.left->GetTransform().GetLocalScale().y, 1.0f);
    for (int i = 0; i < 15; ++i) // past 1.2 s: closed
        scene.Step(0.02f);
    EXPECT_EQ(f.blink->Blinks(), 1);
    EXPECT_LT(f.left->GetTransform().GetLocalScale().y, 0.1f);
    EXPECT_LT(f.right->GetTransform().GetLocalScale().y, 0.1f);
    EXPECT_FLOAT_EQ(f.left->GetTransform().GetLocalScale().x, 1.0f) << "only the height squashes";
    for (int i = 0; i < 12; ++i) // past 1.4 s: open again, and no second blink can have started
        scene.Step(0.02f);
    EXPECT_NEAR(f.left->GetTransform().GetLocalScale().y, 1.0f, 1e-4f);
    EXPECT_NEAR(f.right->GetTransform().GetLocalScale().y, 1.0f, 1e-4f);
}

// Two faces started together (at their own places) blink together at one second, then their pauses
// part ways; the pauses are whole seconds from 1 to 4 and never draw from the game's random source.
TEST(EyeBlink, TwoFacesStartTogetherThenDriftApart)
{
    Scene scene;
    Face a = MakeFace(scene, "A", {2, 0, 8});
    Face b = MakeFace(scene, "B", {-2, 0, 8});
    std::vector<int> blinksA, blinksB;          // frame of each blink
    for (int frame = 1; frame <= 1500; ++frame) // 30 s
    {
        int beforeA = a.blink->Blinks(), beforeB = b.blink->Blinks();
        scene.Step(0.02f);
        if (a.blink->Blinks() != beforeA)
            blinksA.push_back(frame);
        if (b.blink->Blinks() != beforeB)
            blinksB.push_back(frame);
    }
    ASSERT_GE(blinksA.size(), 6u);
    ASSERT_GE(blinksB.size(), 6u);
    EXPECT_NEAR(blinksA[0], 51, 1) << "a second after the start (made before the first frame)";
    EXPECT_EQ(blinksA[0], blinksB[0]);
    EXPECT_NE(blinksA, blinksB) << "the two faces never drifted apart";
    for (const std::vector<int>* list : {&blinksA, &blinksB})
        for (std::size_t i = 1; i < list->size(); ++i)
        {
            int gap = (*list)[i] - (*list)[i - 1];
            int seconds = (gap + 25) / 50;
            EXPECT_TRUE(seconds >= 1 && seconds <= 4 && std::abs(gap - seconds * 50) <= 1)
                << "gap of " << gap << " frames";
        }
    EXPECT_EQ(scene.Engine().GetRandom().DrawCount(), 0u);
}

// The rhythm follows from where and when the face appears, not from what the run made before it: a
// relaunch (more objects made first) blinks the same.
TEST(EyeBlink, TheSameFaceBlinksAlikeInEveryRun)
{
    Scene first, second;
    for (int i = 0; i < 9; ++i)
        second.CreateGameObject("Other");
    Face a = MakeFace(first, "A", {2, 0, 8});
    Face b = MakeFace(second, "A", {2, 0, 8});
    for (int frame = 0; frame < 750; ++frame)
    {
        first.Step(0.02f);
        second.Step(0.02f);
        ASSERT_EQ(a.blink->Blinks(), b.blink->Blinks()) << "at frame " << frame;
    }
    EXPECT_GE(a.blink->Blinks(), 4);
}

// An eye destroyed mid-run is skipped; the other still blinks.
TEST(EyeBlink, AGoneEyeIsSkipped)
{
    Scene scene;
    Face f = MakeFace(scene, "Head");
    scene.Destroy(f.left);
    for (int i = 0; i < 56; ++i)
        scene.Step(0.02f);
    EXPECT_EQ(f.blink->Blinks(), 1);
    EXPECT_LT(f.right->GetTransform().GetLocalScale().y, 0.5f);
}

} // namespace
} // namespace swirl
