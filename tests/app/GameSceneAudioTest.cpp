/*
 * Builds the whole game scene on null audio and haptic backends, then checks that both managers
 * are registered with RootManager, that sound clips are loaded, and that play requests travel from
 * AudioManager to the backend, which counts them by clip name.
 */
#include "app/GameScene.h"
#include "core/PlayerPreferences.h"
#include "core/RootManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/haptics/HapticSystem.h"
#include "platform/haptics/NullHapticBackend.h"
#include "platform/scene/Scene.h"
#include "support/GameSandbox.h"
#include "support/LiveObject.h"
#include "world/AudioManager.h"
#include "world/HapticManager.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{
TEST(GameSceneAudioTest, TheComposedSceneHasBothManagersWithTheShippedSounds)
{
    swirl::testing::GameSandbox sandbox;
    Scene& scene = sandbox.GetScene();
    auto audio = std::make_unique<NullAudioBackend>();
    // The raw pointer is taken before the move gives up ownership, so the play counts can still be
    // read afterwards.
    NullAudioBackend* output = audio.get();
    AudioSystem::Install(scene, std::move(audio));
    HapticSystem::Install(scene, std::make_unique<NullHapticBackend>());
    BuildGameScene(scene);
    auto* sounds = scene.FindObjectOfType<AudioManager>();
    auto* haptics = scene.FindObjectOfType<HapticManager>();
    ASSERT_TRUE(sounds && haptics);
    EXPECT_EQ(RootManager::audioManager.Get(), sounds);
    EXPECT_EQ(RootManager::hapticManager.Get(), haptics);
    EXPECT_EQ(sounds->SfxSources.count("Break5"), 1u);
    ASSERT_TRUE(LiveObject(sounds->footStepSource).GetClip());
    EXPECT_EQ(LiveObject(sounds->footStepSource).GetClip()->Name(), "Footsteps");

    // Saving false does not silence anything here: the button sound and the music are both
    // expected to play once.
    PlayerPreferences::Instance().SaveSoundState(false);
    PlayerPreferences::Instance().SaveMusicState(false);
    sounds->PlaySfx("Button", 0.5f);
    sounds->OnMainMenu();
    EXPECT_EQ(output->PlayCount("Button"), 1);
    EXPECT_EQ(output->PlayCount("Music-1"), 1);
    EXPECT_TRUE(LiveObject(sounds->mainMusicSource).IsPlaying());
}

} // namespace
} // namespace swirl
