/*
 * Gives tests a sandboxed scene in which characters can be built, stepped through time in fixed
 * frames and inspected through their skeletal Animator; SetUp has to run before MakeCharacter,
 * since it registers the templates and fixes the random sequence.
 */
#pragma once

#include "content/looks/CharacterModel.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/engine/EngineContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "support/GameSandbox.h"
#include "world/AnimationEventController.h"
#include "world/CharActor.h"
#include "world/CharAnimator.h"

#include <gtest/gtest.h>

namespace swirl::test
{

// A scene with tweens running and one freshly built character, seeded so its variants are known.
class CharacterFixture : public ::testing::Test
{
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override
    {
        RegisterCharacterTemplates(scene.Engine().GetResources());
        scene.Engine().GetRandom().Seed(7);
    }
    void TearDown() override {}

    GameObject& MakeCharacter(const CharacterLook& look = {}, Vector3 at = {})
    {
        GameObject& root = scene.CreateGameObject("Character");
        root.GetTransform().SetPosition(at);
        BuildCharacter(root, look);
        return root;
    }

    void Run(float seconds)
    {
        // The margin absorbs float error in the sum: six frames make 0.1 s, and a sum just below
        // 0.1 would otherwise add a seventh.
        for (float t = 0; t < seconds - 1e-4f; t += FRAME)
            scene.Step(FRAME);
    }

    static Animator& SkeletalOf(GameObject& character)
    {
        return *character.GetComponentInChildren<Animator>();
    }

    // Declared before scene, which refers into it: members are initialised in this order.
    swirl::testing::GameSandbox sandbox;
    Scene& scene = sandbox.GetScene();
};

} // namespace swirl::test
