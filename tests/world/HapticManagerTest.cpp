/*
 * Checks that the saved haptic flag, read on the first scene step, decides whether Haptic calls
 * reach the backend. Each test saves the flag, makes the manager, steps once and looks at what the
 * null backend recorded. The flag runs opposite to isHapticsEnabled: saved true leaves it false,
 * saved false turns it on.
 */
#include "world/HapticManager.h"

#include "core/PlayerPreferences.h"
#include "core/RootManager.h"
#include "platform/haptics/HapticSystem.h"
#include "platform/haptics/NullHapticBackend.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameSandbox.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{
class HapticManagerTest : public ::testing::Test
{
protected:
    HapticManagerTest()
    {
        auto backend = std::make_unique<NullHapticBackend>();
        // Taken before the move, which hands ownership over and leaves the local pointer null.
        vibrations = backend.get();
        HapticSystem::Install(scene, std::move(backend));
    }
    // The preferences are a singleton that outlives the fixture, so the muted state is put back
    // whichever value a test saved.
    ~HapticManagerTest() override { PlayerPreferences::Instance().SaveHapticState(true); }
    HapticManager& Make() { return scene.CreateGameObject("HapticManager").AddComponent<HapticManager>(); }

    // Must stay declared above scene, whose initialiser calls into it.
    swirl::testing::GameSandbox sandbox;
    Scene& scene = sandbox.GetScene();
    NullHapticBackend* vibrations = nullptr;
};

TEST_F(HapticManagerTest, MutedAtStartNothingVibratesUntilTheSwitchEnablesIt)
{
    PlayerPreferences::Instance().SaveHapticState(true);
    HapticManager& haptics = Make();
    EXPECT_EQ(RootManager::hapticManager.Get(), &haptics);
    scene.Step(0.02f);
    EXPECT_FALSE(haptics.isHapticsEnabled);
    haptics.Haptic(HapticType::MediumImpact);
    EXPECT_TRUE(vibrations->Played().empty());
    haptics.isHapticsEnabled = true; // what the settings panel does when vibration is switched on
    // The same call as before now plays exactly once, so the muted one was dropped, not queued.
    haptics.Haptic(HapticType::MediumImpact);
    EXPECT_EQ(vibrations->Played(), std::vector<HapticType>{HapticType::MediumImpact});
}

TEST_F(HapticManagerTest, OnAtStartTheSavedSettingIsReadInTheFirstFrame)
{
    PlayerPreferences::Instance().SaveHapticState(false);
    HapticManager& haptics = Make();
    EXPECT_FALSE(haptics.isHapticsEnabled); // not before its start step
    scene.Step(0.02f);
    EXPECT_TRUE(haptics.isHapticsEnabled);
    haptics.Haptic(HapticType::MediumImpact);
    EXPECT_EQ(vibrations->Played().size(), 1u);
}

} // namespace
} // namespace swirl
