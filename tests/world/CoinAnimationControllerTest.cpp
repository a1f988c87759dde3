#include "world/CoinAnimationController.h"

#include "platform/core/Random.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "world/Rotate.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace swirl
{
namespace
{

GameObject& MakeCoin(Scene& scene, Vector3 at)
{
    GameObject& spin = scene.CreateGameObject("Spin");
    spin.GetTransform().SetPosition(at);
    spin.AddComponent<Rotate>(1.0f, Vector3{0, 180, 0});
    spin.AddComponent<CoinAnimationController>();
    return spin;
}

// A line of coins starts spread over the turn, each from its own phase, and then spins on at the
// Rotate's rate; the game's random sequence is left where it was.
TEST(CoinAnimationController, CoinsStartAtSpreadRandomTurns)
{
    Scene scene;
    std::vector<GameObject*> coins;
    for (int i = 0; i < 10; ++i)
    {
        coins.push_back(&MakeCoin(scene, {2.2f, 0.8f, 4.0f + 2.0f * static_cast<float>(i)}));
    }
    scene.Step(0.02f);
    std::vector<float> phases;
    for (GameObject* coin : coins)
    {
        float phase = coin->GetComponent<CoinAnimationController>()->StartPhase();
        ASSERT_GE(phase, 0.0f);
        ASSERT_LE(phase, 1.0f);
        phases.push_back(phase);
        // Its phase of a whole turn, plus the first frame's spin (180 degrees a second).
        Quaternion expected = Quaternion::Euler(0, phase * 360.0f + 180.0f * 0.02f, 0);
        EXPECT_LT(Quaternion::Angle(coin->GetTransform().GetLocalRotation(), expected), 0.5f);
    }
    auto [low, high] = std::minmax_element(phases.begin(), phases.end());
    EXPECT_GT(*high - *low, 0.5f) << "the coins start in step";
    std::sort(phases.begin(), phases.end());
    EXPECT_EQ(std::adjacent_find(phases.begin(), phases.end()), phases.end()) << "two coins share a phase";
    EXPECT_EQ(scene.Engine().GetRandom().DrawCount(), 0u);
}

// A coin's phase follows from where it stands, not from what the run made before it: a second run of
// the level with more objects ahead of the coins (an overlay, a restarted scene) turns them alike.
TEST(CoinAnimationController, TheSameCoinStartsAtTheSameTurnInEveryRun)
{
    Scene first, second;
    for (int i = 0; i < 7; ++i)
        second.CreateGameObject("Other").AddComponent<Rotate>();
    GameObject& a = MakeCoin(first, {-2.2f, 0.8f, 48});
    GameObject& b = MakeCoin(second, {-2.2f, 0.8f, 48});
    first.Step(0.02f);
    second.Step(0.02f);
    EXPECT_EQ(a.GetComponent<CoinAnimationController>()->StartPhase(),
              b.GetComponent<CoinAnimationController>()->StartPhase());
}

// A controller with no spin beside it, or a spin that stands still, leaves the object's turn alone.
TEST(CoinAnimationController, LeavesAStillObjectAlone)
{
    Scene scene;
    GameObject& bare = scene.CreateGameObject("Bare");
    bare.AddComponent<CoinAnimationController>();
    GameObject& still = scene.CreateGameObject("Still");
    still.AddComponent<Rotate>(0.0f, Vector3{0, 180, 0});
    still.AddComponent<CoinAnimationController>();
    scene.Step(0.02f);
    for (GameObject* go : {&bare, &still})
        EXPECT_LT(Quaternion::Angle(go->GetTransform().GetLocalRotation(), Quaternion::Identity()), 1e-3f);
}

} // namespace
} // namespace swirl
