/*
 * Checks that a haptic request made through a scene passes silently when there is nothing to
 * vibrate, and reaches a backend once one is installed. The SDL test needs a machine without a
 * device and skips itself elsewhere.
 */
#include "platform/haptics/HapticSystem.h"

#include "platform/core/Log.h"
#include "platform/haptics/NullHapticBackend.h"
#include "platform/haptics/SdlHapticBackend.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace swirl
{
namespace
{
TEST(HapticSystemTest, WithNothingToVibrateARequestDoesNothingAndWritesNothing)
{
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    ::testing::internal::CaptureStderr();
    {
        // The scene has its own block so that whatever is written while it is torn down is
        // captured too.
        Scene scene;
        HapticSystem& haptics = HapticSystem::Of(scene);
        for (int i = 0; i < 100; ++i)
            haptics.Play(HapticType::MediumImpact);
    }
    std::string stderrText = ::testing::internal::GetCapturedStderr();
    // The sink refers to the local list, so it is taken out before that list goes.
    Log::SetSink({});
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_EQ(stderrText, "");
}

TEST(HapticSystemTest, SdlBackendFindsNoDeviceOnAMachineWithoutOne)
{
    auto sdl = SdlHapticBackend::Open();
    if (!sdl)
        GTEST_SKIP() << "SDL's haptic layer is not available here";
    sdl->Play(HapticType::MediumImpact);
    if (sdl->HasDevice())
        GTEST_SKIP() << "this machine has a controller or haptic device";
    sdl->Play(HapticType::HeavyImpact);
    EXPECT_FALSE(sdl->HasDevice());
}

TEST(HapticSystemTest, AnInstalledBackendReceivesEveryRequest)
{
    Scene scene;
    auto backend = std::make_unique<NullHapticBackend>();
    // Taken before the move, which leaves the unique_ptr empty.
    NullHapticBackend* log = backend.get();
    HapticSystem::Install(scene, std::move(backend));
    HapticSystem::Of(scene).Play(HapticType::MediumImpact);
    EXPECT_EQ(log->Played(), std::vector<HapticType>{HapticType::MediumImpact});
    EXPECT_GT(RumbleFor(HapticType::MediumImpact).strength, 0);
    EXPECT_LE(RumbleFor(HapticType::MediumImpact).milliseconds, 100);
}

} // namespace
} // namespace swirl
