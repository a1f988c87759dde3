#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace swirl
{
namespace
{

std::vector<std::string> calls;

// Each pass calls only the behaviours with a step of their own; these cover the ways a step can be
// provided that the pass must not miss.
class LateInBase : public Behaviour
{
public:
    void LateUpdate() override { calls.push_back("base.LateUpdate"); }
};
class DerivedKeepsBaseStep : public LateInBase
{
public:
    void Update() override { calls.push_back("derived.Update"); }
};
class PrivateStep : public Behaviour
{
private:
    void FixedUpdate() override { calls.push_back("private.FixedUpdate"); }
};
class NoSteps : public Behaviour
{
};

TEST(SceneStepPasses, StepsInheritedOrPrivateOverridesInCreationOrder)
{
    calls.clear();
    Scene scene;
    scene.CreateGameObject("A").AddComponent<DerivedKeepsBaseStep>();
    scene.CreateGameObject("B").AddComponent<NoSteps>();
    scene.CreateGameObject("C").AddComponent<PrivateStep>();
    scene.CreateGameObject("D").AddComponent<LateInBase>();
    scene.Step(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"private.FixedUpdate", "derived.Update", "base.LateUpdate",
                                               "base.LateUpdate"}));

    // Deactivation and destruction still take a behaviour out of its passes.
    calls.clear();
    scene.Find("A")->SetActive(false);
    scene.Destroy(scene.Find("C"));
    scene.Step(0.02f);
    scene.Step(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"base.LateUpdate", "base.LateUpdate"}));
}

} // namespace
} // namespace swirl
